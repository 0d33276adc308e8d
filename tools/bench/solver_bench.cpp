// Solve-block speed: a 200-variable linear program through the optimisation library, and a
// 50-unknown nonlinear system solved by least squares through "-Solve".
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench_collector.h"
#include "collector/garbage_collector.h"
#include "frontmip/frontmip.h"
#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "platform/unknown.h"
#include "solver/solver_entries.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/value_makers.h"
#include "values/solve_state.h"

// The collector module's class factory entry (linked directly).

namespace {

ItsAllocator* allocator() { return bench_collector(); }

// max c.x subject to A x <= b, x >= 0, with 200 variables and 100 dense constraints.
void BM_LinearProgram200(benchmark::State& state) {
  const int n = 200, m = 100;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0.1, 1.0);
  std::vector<double> c(n), b(m), a(static_cast<size_t>(n) * m), lo(n, 0.0), hi(n, 1e30);
  for (double& v : c) v = -unit(random);
  for (double& v : a) v = unit(random);
  for (double& v : b) v = 10 * unit(random) + 1;
  const std::string kinds(m, 'L');
  for (auto _ : state) {
    fm_handle p = fm_load_lp(n, m, 1, c.data(), b.data(), kinds.data(), nullptr, nullptr,
                             nullptr, a.data(), lo.data(), hi.data(), nullptr, nullptr, nullptr,
                             nullptr);
    fm_optimize(p);
    int32_t status = 0;
    fm_solution(p, &status, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (status != FM_OPTIMAL) state.SkipWithError("not optimal");
    fm_free_problem(&p);
  }
}
BENCHMARK(BM_LinearProgram200)->Unit(benchmark::kMillisecond);

// Broyden's tridiagonal system of 50 equations, (3 - 2 x_i) x_i - x_(i-1) - 2 x_(i+1) + 1 = 0,
// as a Find block solved by Levenberg-Marquardt.
void BM_LeastSquares50(benchmark::State& state) {
  const int n = 50;
  ItsAllocator* gc = allocator();
  ts::testing::LambdaEngine engine(gc);
  XfnCallContext ctx{gc, &engine};
  using Args = std::span<Anyval* const>;
  auto x = [](Args a, int i) { return i < 0 || i >= static_cast<int>(a.size()) ? 0.0 : ts::testing::number_of(a[i]).rp; };
  ts::gc_vector<Anyval*> constraints, relations, guesses;
  for (int i = 0; i < n; ++i) {
    constraints.push_back(reinterpret_cast<Anyval*>(engine.lambda(n, [i, x](ItsAllocator* g, Args a) {
      return ts::testing::num(g, (3 - 2 * x(a, i)) * x(a, i) - x(a, i - 1) - 2 * x(a, i + 1) + 1);
    })));
    relations.push_back(ts::testing::str(gc, "E"));
  }
  auto list_of = [gc](const ts::gc_vector<Anyval*>& v) {
    Cons* cells = nullptr;
    for (auto it = v.rbegin(); it != v.rend(); ++it) cells = Cons::mk(gc, *it, cells);
    return reinterpret_cast<Anyval*>(aList::mk(gc, cells, 0));
  };
  SolveState solve_state{(1u << 12) | 4u, nullptr};  // Levenberg-Marquardt, fixed
  ts::gc_vector<Anyval*> args{
      ts::testing::num(gc, solve_state_register(&solve_state)), ts::testing::num(gc, 1e-3),
      ts::testing::num(gc, 1e-3), ts::testing::num(gc, 0), ts::testing::str(gc, "no objective"),
      list_of(constraints), list_of(relations), ts::testing::num(gc, n),
      reinterpret_cast<Anyval*>(engine.lambda(0, [n](ItsAllocator* g, Args) {
        Cons* cells = nullptr;
        for (int i = 0; i < n; ++i) cells = Cons::mk(g, ts::testing::num(g, -1), cells);
        return reinterpret_cast<Anyval*>(aList::mk(g, cells, 0));
      })),
      ts::testing::list(gc, {reinterpret_cast<Anyval*>(engine.lambda(n, [](ItsAllocator* g, Args a) {
        Cons* cells = nullptr;
        for (size_t i = a.size(); i-- > 0;) cells = Cons::mk(g, a[i], cells);
        return reinterpret_cast<Anyval*>(aList::mk(g, cells, 0));
      }))}),
      ts::testing::num(gc, 0), ts::testing::num(gc, 0), ts::testing::num(gc, 0), ts::testing::num(gc, 0),
      reinterpret_cast<Anyval*>(engine.lambda(0, [](ItsAllocator* g, Args) { return ts::testing::num(g, 1); }))};
  for (auto _ : state) {
    solve_state.options = (1u << 12) | 4u;
    Anyval* answer = Solve(&ctx, 15, args.data());
    if (answer == nullptr || answer->type != Mat) state.SkipWithError("no solution");
  }
  std::free(solve_state.report);
  state.counters["evaluations"] = benchmark::Counter(static_cast<double>(engine.calls()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LeastSquares50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
