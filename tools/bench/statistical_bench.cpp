// The statistics pack's heavy built-ins: loess on 10,000 points (one and two predictors),
// regress of degree 5 on 100,000 points, cspline plus interp at 10^6 points (the same data as
// cspline_scipy_bench.py, which times scipy's CubicSpline beside it), ksmooth on 10,000 points
// and genfit on NIST's Thurber set with its count of model evaluations. Run with TESSARY_HOME
// set to the build home (the collector is created through its ProgID).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "statistical/fitting.h"
#include "statistical/interpolation.h"
#include "statistical/smoothing.h"
#include "testsupport/lambda_engine.h"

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

// x_i = i / 1000 + sin(i) / 4000 (increasing), y_i = sin(x_i) + cos(3 x_i) / 2; the points
// to evaluate at are halfway between.
Data spline_data(int n) {
  ItsAllocator* gc = ts::testing::test_collector();
  double *xs = nullptr, *ys = nullptr;
  gc->mkDblVec(&xs, n);
  gc->mkDblVec(&ys, n);
  for (int i = 0; i < n; ++i) {
    xs[i] = i / 1000.0 + std::sin(i) / 4000.0;
    ys[i] = std::sin(xs[i]) + std::cos(3 * xs[i]) / 2;
  }
  return {{gc, &engine},
          reinterpret_cast<Anyval*>(aMatrix::mk(gc, n, 1, xs, nullptr, 0)),
          reinterpret_cast<Anyval*>(aMatrix::mk(gc, n, 1, ys, nullptr, 0)),
          nullptr};
}

void BM_CsplineInterp1e6(benchmark::State& state) {
  const int n = 1000000;
  Data data = spline_data(n);
  double* at = nullptr;
  data.ctx.gc->mkDblVec(&at, n);
  const double* xs = reinterpret_cast<aMatrix*>(data.x)->data.rvp;
  for (int i = 0; i + 1 < n; ++i) at[i] = (xs[i] + xs[i + 1]) / 2;
  at[n - 1] = xs[n - 1];
  Anyval* points = reinterpret_cast<Anyval*>(aMatrix::mk(data.ctx.gc, n, 1, at, nullptr, 0));
  for (auto _ : state) {
    Anyval* coef = cspline(&data.ctx, data.x, data.y);
    Anyval* r = interp(&data.ctx, coef, data.x, data.y, points);
    if (r == nullptr || r->type != Mat) state.SkipWithError("cspline/interp failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_CsplineInterp1e6)->Unit(benchmark::kMillisecond);

void BM_Ksmooth10000(benchmark::State& state) {
  Data data = make(10000, 1, 0.5);
  // ksmooth needs ascending abscissas.
  double* xs = reinterpret_cast<aMatrix*>(data.x)->data.rvp;
  std::sort(xs, xs + 10000);
  for (auto _ : state) {
    Anyval* r = ksmooth(&data.ctx, data.x, data.y, data.number);
    if (r == nullptr || r->type != Mat) state.SkipWithError("ksmooth failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Ksmooth10000)->Unit(benchmark::kMillisecond);

// Thurber: y = (b1 + b2 x + b3 x^2 + b4 x^3) / (1 + b5 x + b6 x^2 + b7 x^3), from NIST's first
// start, the model with its exact derivatives as a function value of the fake engine.
void BM_GenfitThurber(benchmark::State& state) {
  ItsAllocator* gc = ts::testing::test_collector();
  static ts::testing::LambdaEngine lambdas(gc);
  std::ifstream in(TS_NIST_DIR "/Thurber.dat");
  std::vector<double> x, y;
  std::string line;
  bool data = false;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    double a, b;
    if (data && (f >> a >> b)) {
      y.push_back(a);
      x.push_back(b);
    }
    if (line.rfind("Data:", 0) == 0) data = true;
  }
  if (x.size() != 37) {
    state.SkipWithError("Thurber.dat not found");
    return;
  }
  auto column = [gc](const std::vector<double>& v) {
    double* p = nullptr;
    gc->mkDblVec(&p, static_cast<int32_t>(v.size()));
    std::copy(v.begin(), v.end(), p);
    return reinterpret_cast<Anyval*>(aMatrix::mk(gc, static_cast<int>(v.size()), 1, p, nullptr, 0));
  };
  long evaluations = 0;
  aLambda* model = lambdas.lambda(2, [&](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
    ++evaluations;
    const double t = reinterpret_cast<sComplex*>(a[0])->data.rp;
    const double* b = reinterpret_cast<aMatrix*>(a[1])->data.rvp;
    const double num = b[0] + b[1] * t + b[2] * t * t + b[3] * t * t * t;
    const double den = 1 + b[4] * t + b[5] * t * t + b[6] * t * t * t;
    const double f = num / den, q = f / den;
    return column({f, 1 / den, t / den, t * t / den, t * t * t / den, -t * q, -t * t * q, -t * t * t * q});
  });
  XfnCallContext ctx{gc, &lambdas};
  Anyval* vx = column(x);
  Anyval* vy = column(y);
  Anyval* guess = column({1000, 1000, 400, 40, 0.7, 0.3, 0.03});
  Anyval* tol = ts::testing::num(gc, 1e-3);
  long runs = 0;
  for (auto _ : state) {
    Anyval* r = genfit(&ctx, vx, vy, guess, reinterpret_cast<Anyval*>(model), tol);
    if (r == nullptr || r->type != Mat) state.SkipWithError("genfit failed");
    benchmark::DoNotOptimize(r);
    ++runs;
  }
  state.counters["model_evaluations"] = static_cast<double>(evaluations) / static_cast<double>(runs);
}
BENCHMARK(BM_GenfitThurber)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
