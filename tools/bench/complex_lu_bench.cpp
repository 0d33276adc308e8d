// The blocked complex LU under the decomposition's and the determinant's rules, beside the
// column-by-column loops it replaced (the tests' references), n = 100 to 500.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "complex_lu_reference.h"
#include "matrixkernels/complex_lu_factor.h"

namespace {

struct Planes {
  std::vector<double> re, im;
};

Planes random_planes(int64_t n) {
  std::mt19937 engine(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Planes p{std::vector<double>(static_cast<size_t>(n * n)), {}};
  p.im.resize(p.re.size());
  for (size_t i = 0; i < p.re.size(); ++i) p.re[i] = u(engine), p.im[i] = u(engine);
  return p;
}

template <class F>
void run(benchmark::State& state, F&& factor) {
  const int64_t n = state.range(0);
  const Planes a = random_planes(n);
  std::vector<double> scales(static_cast<size_t>(n)), pivots(static_cast<size_t>(n));
  for (auto _ : state) {
    state.PauseTiming();
    Planes w = a;
    state.ResumeTiming();
    double parity = 0;
    benchmark::DoNotOptimize(factor(w, n, scales.data(), pivots.data(), parity));
    benchmark::ClobberMemory();
  }
}

void BM_BlockedDecomposition(benchmark::State& state) {
  run(state, [](Planes& w, int64_t n, double* scales, double* pivots, double& parity) {
    matrixlib_detail::FaultWatch faults;
    matrixlib_detail::ComplexLuRules rules;
    rules.scales_by_row = true;
    rules.faults = &faults;
    return matrixlib_detail::factor_complex(w.re.data(), w.im.data(), n, n, scales, pivots,
                                            parity, rules);
  });
}

void BM_BlockedDeterminantRules(benchmark::State& state) {
  run(state, [](Planes& w, int64_t n, double* scales, double* pivots, double& parity) {
    matrixlib_detail::ComplexLuRules rules;
    rules.ties_to_last = true;
    return matrixlib_detail::factor_complex(w.re.data(), w.im.data(), n, n, scales, pivots,
                                            parity, rules);
  });
}

void BM_ColumnByColumnDecomposition(benchmark::State& state) {
  run(state, [](Planes& w, int64_t n, double*, double* pivots, double& parity) {
    return complex_lu_reference::decompose({w.re.data(), w.im.data(), n}, n, pivots, parity);
  });
}

void BM_CroutDeterminant(benchmark::State& state) {
  run(state, [](Planes& w, int64_t n, double*, double* pivots, double& parity) {
    return complex_lu_reference::crout({w.re.data(), w.im.data(), n}, n, pivots, parity);
  });
}

BENCHMARK(BM_BlockedDecomposition)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnByColumnDecomposition)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockedDeterminantRules)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CroutDeterminant)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
