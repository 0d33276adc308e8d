// Drawing laid-out trees through the drawing walk into a 1000 x 1400 image (the Qt context):
// a 1,000-term sum of fractions and powers, and a 100 x 100 matrix. Boxes are placed by a
// simple line-filling rule here, as the layout would leave them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "qtdraw/qt_context.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int WIDTH = 1000, HEIGHT = 1400, LINE = 40;

tree* leaf(const char* text, int x, int y, int w) {
  tree* n = buyname(text);
  n->box = shpBox(x, y - 12, x + w, y + 4, x + w / 2, y);
  return n;
}

tree* node(uint32_t word, shpBox box, tree* l, tree* r) {
  tree* n = buynode(word);
  n->box = box;
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

// a1/b1 + x2^2 + ... : terms 30 wide, lines of 30 terms.
tree* long_sum(int terms) {
  tree* sum = nullptr;
  for (int k = 0; k < terms; ++k) {
    const int x = 10 + (k % 30) * 32, y = 30 + (k / 30) * LINE;
    tree* term = (k % 2) ? node(nw::DIVIDE, shpBox(x, y - 20, x + 14, y + 14, x + 7, y), leaf("a", x + 2, y - 6, 10),
                                 leaf("b", x + 2, y + 12, 10))
                         : node(nw::POWER, shpBox(x, y - 18, x + 20, y + 4, x + 10, y), leaf("x", x, y, 10),
                                leaf("2", x + 10, y - 8, 8));
    sum = sum ? node(nw::PLUS, shpBox(10, 10, x + 30, y + 14, x - 1, y), sum, term) : term;
  }
  return sum;
}

tree* matrix(int n) {
  tree* parens = node(CLOSED_PARENS, shpBox(0, 0, WIDTH, HEIGHT, WIDTH / 2, HEIGHT / 2), nullptr, nullptr);
  tree* prev = nullptr;
  for (int k = 0; k < n * n; ++k) {
    const int col = k / n, row = k % n;
    tree* cell = node(nw::INARRAY, parens->box, nullptr, leaf("1", 10 + col * 9, 12 + row * 13, 8));
    cell->count = n;
    set_matrix_columns(cell, n);
    if (prev) prev->hangLeft(cell); else parens->hangRight(cell);
    prev = cell;
  }
  return parens;
}

class Fixture {
 public:
  Fixture() : gc(winGraphicsContext::create_image_gc(WIDTH, HEIGHT)) {
    styles.init_ts_fonts();
    format.font_mapper = &styles;
    gc->set_display_format(&format, false);
    gc->dSetCurrentFont(FONT_VARIABLES);
    gc->dspSetTextAlign(TA_BASELINE);
    gc->dspSetBkMode(BK_TRANSPARENT);
  }
  font_style_list styles;
  DisplayFormat format;
  std::unique_ptr<winGraphicsContext> gc;
  PaintRegion region;
};

void draw(benchmark::State& state, tree* t) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(paint::dspdn(f.gc.get(), f.region, t));
  selltree(t);
}

void BM_ThousandTermSumIntoImage(benchmark::State& state) {
  draw(state, long_sum(1000));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandTermSumIntoImage)->Unit(benchmark::kMillisecond);

void BM_HundredByHundredMatrixIntoImage(benchmark::State& state) {
  draw(state, matrix(100));
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HundredByHundredMatrixIntoImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
