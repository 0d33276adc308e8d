// The statistics pack's heavy built-ins: loess on 10,000 points (one and two predictors) and
// regress of degree 5 on 100,000 points. Run with TESSARY_HOME set to the build home (the
// collector is created through its ProgID).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "statistical/loess.h"
#include "statistical/regression.h"
#include "testsupport/fake_engine.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/views.h"

namespace {

struct Data {
  XfnCallContext ctx;
  Anyval* x;
  Anyval* y;
  Anyval* number;
};

ts::testing::FakeEngine engine;

// n rows of d uniform predictors in [0, 10) and a smooth response with noise.
Data make(int n, int d, double parameter) {
  ItsAllocator* gc = ts::testing::test_collector();
  std::mt19937 g(42);
  std::uniform_real_distribution<double> u(0, 10);
  std::normal_distribution<double> noise(0, 0.1);
  double *xs = nullptr, *ys = nullptr;
  gc->mkDblVec(&xs, n * d);
  gc->mkDblVec(&ys, n);
  for (int i = 0; i < n; ++i) {
    double s = 0;
    for (int k = 0; k < d; ++k) {
      xs[i + k * n] = u(g);
      s += std::sin(xs[i + k * n]);
    }
    ys[i] = s + noise(g);
  }
  return {{gc, &engine},
          reinterpret_cast<Anyval*>(aMatrix::mk(gc, n, d, xs, nullptr, 0)),
          reinterpret_cast<Anyval*>(aMatrix::mk(gc, n, 1, ys, nullptr, 0)),
          ts::testing::num(gc, parameter)};
}

void BM_Loess10000(benchmark::State& state) {
  Data data = make(10000, static_cast<int>(state.range(0)), 0.5);
  for (auto _ : state) {
    Anyval* r = loess(&data.ctx, data.x, data.y, data.number);
    if (r == nullptr || r->type != Mat) state.SkipWithError("loess failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Loess10000)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RegressDegree5On100000(benchmark::State& state) {
  Data data = make(100000, 1, 5);
  for (auto _ : state) {
    Anyval* r = regress(&data.ctx, data.x, data.y, data.number);
    if (r == nullptr || r->type != Mat) state.SkipWithError("regress failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RegressDegree5On100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
