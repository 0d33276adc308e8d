// Layout of equations: a 1,000-term sum of fractions and powers, and a 100 x 100 matrix answer,
// on the fixed-metrics context (the layout rules alone) and on a Qt image context with the
// document fonts (with text measuring).
#include <benchmark/benchmark.h>

#include <memory>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw_testing/recording_context.h"
#include "qtdraw/qt_context.h"
#include "sheetmath/layout.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

tree* node(uint32_t word, tree* l, tree* r) {
  tree* n = buynode(word);
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

// x + 1/y^2 + 2/y^3 + ... (1,000 terms).
tree* long_sum() {
  tree* t = buyname("x");
  for (int k = 1; k < 1000; ++k) {
    tree* term = node(nw::DIVIDE, buyname("12"), node(nw::POWER, buyname("y"), buyname("2")));
    t = node(k % 2 ? nw::PLUS : nw::MINUS, t, term);
  }
  return node(CLOSED_EROOT, nullptr, t);
}

// COMPUTE(M, OVALUE(matrix of 100 x 100 numbers, units)).
tree* matrix_answer() {
  tree* parens = buynode(CLOSED_PARENS);
  tree* prev = nullptr;
  for (int k = 0; k < 100 * 100; ++k) {
    tree* cell = buynode(nw::INARRAY);
    cell->count = 100;
    set_matrix_columns(cell, 100);
    cell->hangRight(buyname(k % 3 ? "0.125" : "-42"));
    if (prev) prev->hangLeft(cell);
    else parens->hangRight(cell);
    prev = cell;
  }
  tree* answer = node(nw::OVALUE, parens, buyname("m"));
  return node(CLOSED_EROOT, nullptr, node(nw::COMPUTE, buyname("M"), answer));
}

struct Tree {
  tree* root;
  ~Tree() { selltree(root); }
};

void run(benchmark::State& state, dspIC* ic, tree* (*make)()) {
  Tree t{make()};
  LayoutHost host;
  for (auto _ : state) {
    layout_equation(ic, host, t.root);
    place_boxes(t.root, 0);
    benchmark::DoNotOptimize(t.root->box);
  }
  state.SetItemsProcessed(state.iterations() * tree_node_count(t.root));
}

void on_recording(benchmark::State& state, tree* (*make)()) {
  DisplayFormat format;
  RecordingContext gc;
  gc.set_display_format(&format, false);
  run(state, &gc, make);
}

void on_image(benchmark::State& state, tree* (*make)()) {
  ensure_qt_application();
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(1000, 1400));
  gc->set_display_format(new DisplayFormat, true);
  gc->dSetCurrentFont(FONT_VARIABLES);
  run(state, gc.get(), make);
}

void BM_LongSumFixedMetrics(benchmark::State& state) { on_recording(state, long_sum); }
void BM_MatrixAnswerFixedMetrics(benchmark::State& state) { on_recording(state, matrix_answer); }
void BM_LongSumQtImage(benchmark::State& state) { on_image(state, long_sum); }
void BM_MatrixAnswerQtImage(benchmark::State& state) { on_image(state, matrix_answer); }

BENCHMARK(BM_LongSumFixedMetrics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixAnswerFixedMetrics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongSumQtImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixAnswerQtImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
