// The differential-equation pack: Van der Pol with mu = 1000 (scaled, eps = 1e-6, on [0, 2])
// by the stiff solvers and Radau, and a 1,000-step rkfixed on a 10-equation linear system.
// Each run reports the user-function calls it made (D and J).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_collector.h"
#include "collector/garbage_collector.h"
#include "odesolvers/entries.h"
#include "platform/class_table.h"
#include "platform/unknown.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/value_makers.h"

// The collector module's class factory entry (linked directly).

namespace {

using ts::testing::LambdaEngine;

ItsAllocator* allocator() { return bench_collector(); }

double component(const sAnyval* v, int i) {
  return ts::testing::real_at(reinterpret_cast<const sMatrix*>(v), i, 0);
}

constexpr double EPS = 1e-6;

struct VanDerPol {
  LambdaEngine engine{allocator()};
  XfnCallContext ctx{allocator(), &engine};
  sLambda* d = engine.lambda(
      2, [](ItsAllocator*, LambdaEngine::Args a) -> sAnyval* {
        const double y0 = component(a[1], 0), y1 = component(a[1], 1);
        return reinterpret_cast<sAnyval*>(ts::testing::make_column(
            allocator(), {y1, ((1 - y0 * y0) * y1 - y0) / EPS}));
      });
  sLambda* j = engine.lambda(
      2, [](ItsAllocator*, LambdaEngine::Args a) -> sAnyval* {
        const double y0 = component(a[1], 0), y1 = component(a[1], 1);
        return reinterpret_cast<sAnyval*>(ts::testing::make_matrix(
            allocator(), 2, 3, {0, 0, 1, 0, (-2 * y0 * y1 - 1) / EPS, (1 - y0 * y0) / EPS}));
      });
  Anyval* num(double x) { return ts::testing::num(allocator(), x); }
  Anyval* init() { return reinterpret_cast<Anyval*>(ts::testing::make_column(allocator(), {2, 0})); }
};

template <class Run>
void run_van_der_pol(benchmark::State& state, Run run) {
  VanDerPol p;
  for (auto _ : state) {
    p.engine.reset_counts();
    Anyval* r = run(p);
    if (r == nullptr || r->type != Mat) state.SkipWithError("the solver failed");
    benchmark::DoNotOptimize(r);
  }
  state.counters["D_calls"] = static_cast<double>(p.engine.calls(p.d));
  state.counters["J_calls"] = static_cast<double>(p.engine.calls(p.j));
}

void BM_VanDerPol1000_stiffb(benchmark::State& state) {
  run_van_der_pol(state, [](VanDerPol& p) {
    return stiffb(&p.ctx, p.init(), p.num(0), p.num(2), p.num(1e-10), reinterpret_cast<Anyval*>(p.d),
                  reinterpret_cast<Anyval*>(p.j), p.num(100), p.num(0));
  });
}
void BM_VanDerPol1000_stiffr(benchmark::State& state) {
  run_van_der_pol(state, [](VanDerPol& p) {
    return stiffr(&p.ctx, p.init(), p.num(0), p.num(2), p.num(1e-6), reinterpret_cast<Anyval*>(p.d),
                  reinterpret_cast<Anyval*>(p.j), p.num(100), p.num(0));
  });
}
void BM_VanDerPol1000_Stiffr(benchmark::State& state) {
  run_van_der_pol(state, [](VanDerPol& p) {
    return Stiffr(&p.ctx, p.init(), p.num(0), p.num(2), p.num(4), reinterpret_cast<Anyval*>(p.d),
                  reinterpret_cast<Anyval*>(p.j), p.num(1e-6));
  });
}
void BM_VanDerPol1000_Radau(benchmark::State& state) {
  run_van_der_pol(state, [](VanDerPol& p) {
    return Radau(&p.ctx, p.init(), p.num(0), p.num(2), p.num(4), reinterpret_cast<Anyval*>(p.d),
                 p.num(1e-6));
  });
}
void BM_VanDerPol1000_radau(benchmark::State& state) {
  run_van_der_pol(state, [](VanDerPol& p) {
    return radau(&p.ctx, p.init(), p.num(0), p.num(2), p.num(1e-6), reinterpret_cast<Anyval*>(p.d),
                 p.num(10000), p.num(0));
  });
}

// y_i' = -(i + 1) y_i + y_(i+1) (the last couples back to the first), 1,000 steps on [0, 1].
void BM_Rkfixed1000Steps10Equations(benchmark::State& state) {
  constexpr int n = 10;
  LambdaEngine engine{allocator()};
  XfnCallContext ctx{allocator(), &engine};
  sLambda* d = engine.lambda(
      2, [](ItsAllocator*, LambdaEngine::Args a) -> sAnyval* {
        std::vector<double> dy(n);
        for (int i = 0; i < n; ++i) dy[i] = -(i + 1) * component(a[1], i) + component(a[1], (i + 1) % n);
        return reinterpret_cast<sAnyval*>(ts::testing::make_column(allocator(), dy));
      });
  for (auto _ : state) {
    engine.reset_counts();
    Anyval* r = rkfixed(&ctx, reinterpret_cast<Anyval*>(ts::testing::make_column(allocator(), std::vector<double>(n, 1.0))),
                        ts::testing::num(allocator(), 0), ts::testing::num(allocator(), 1),
                        ts::testing::num(allocator(), 1000), reinterpret_cast<Anyval*>(d));
    if (r == nullptr || r->type != Mat) state.SkipWithError("rkfixed failed");
    benchmark::DoNotOptimize(r);
  }
  state.counters["D_calls"] = static_cast<double>(engine.calls(d));
}

BENCHMARK(BM_VanDerPol1000_stiffb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VanDerPol1000_stiffr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VanDerPol1000_Stiffr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VanDerPol1000_Radau)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VanDerPol1000_radau)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rkfixed1000Steps10Equations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
