// Answers into display trees: a 100 x 100 matrix value and a symbolic sum of 10,000 terms
// as the engine sends it back, (-plus (-plus ... t2) t1).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_collector.h"
#include "display/numerical_format.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "values/views.h"

namespace {

Anyval* matrix_value(ItsAllocator* gc, int n) {
  aMatrix* m = aMatrix::mk(gc, n, n, nullptr, nullptr);
  for (int i = 0; i < n * n; ++i) m->data.rvp[i] = 0.5 * i;
  return reinterpret_cast<Anyval*>(m);
}

Anyval* symbolic_sum(ItsAllocator* gc, int terms) {
  Anyval* sum = reinterpret_cast<Anyval*>(aIdentifier::mk(gc, "t0"));
  for (int i = 1; i < terms; ++i) {
    const std::string name = "t" + std::to_string(i);
    Anyval* term = reinterpret_cast<Anyval*>(aIdentifier::mk(gc, name.c_str()));
    Cons* cells = Cons::mk(gc, reinterpret_cast<Anyval*>(aIdentifier::mk(gc, "-plus")),
                           Cons::mk(gc, sum, Cons::mk(gc, term, nullptr)));
    sum = reinterpret_cast<Anyval*>(aList::mk(gc, cells, 0));
  }
  return sum;
}

void translate(benchmark::State& state, Anyval* value) {
  NumericalFormat format;
  for (auto _ : state) {
    CellToTreeTranslator* t = CellToTreeTranslator::make(value, 4, bench_collector(), nullptr, nullptr);
    tree* out = t->GetTree(&format);
    benchmark::DoNotOptimize(out);
    t->Release();
    selltree(out);
  }
}

void BM_AnswerTreeMatrix100(benchmark::State& state) {
  static Anyval* const value = matrix_value(bench_collector(), 100);
  translate(state, value);
}
BENCHMARK(BM_AnswerTreeMatrix100)->Unit(benchmark::kMillisecond);

void BM_AnswerTreeSymbolicSum10000(benchmark::State& state) {
  static Anyval* const value = symbolic_sum(bench_collector(), 10000);
  translate(state, value);
}
BENCHMARK(BM_AnswerTreeSymbolicSum10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
