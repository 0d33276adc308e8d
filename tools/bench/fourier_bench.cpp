// The fourier pack: cfft of 2^16, 3^10, 1009 x 16, the prime 65537, 2^20, 3^12 and 4096 x 257
// values, and fft of 2^16 and 2^20 real values, each beside FFTW (estimate plans, one thread,
// planned outside the timing); NthDerivative of orders 1 and 5 with its function evaluations.
// For ratios: --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true, medians of
// the CPU times.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <complex>
#include <vector>

#include "bench_collector.h"
#include "fourier/fft_cores.h"
#include "fourier/fourier.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/value_makers.h"

namespace {

using ts::testing::LambdaEngine;

ItsAllocator* allocator() { return bench_collector(); }

Anyval* input_column(int n, bool complex) {
  const auto planes = ts::testing::uniform_planes(static_cast<size_t>(n), 11, complex);
  return reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(allocator(), n, 1, planes.re, planes.im));
}

void BM_cfft(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  XfnCallContext ctx{allocator(), nullptr};
  Anyval* x = input_column(n, true);
  for (auto _ : state) benchmark::DoNotOptimize(cfft_entry(&ctx, x));
  state.SetItemsProcessed(state.iterations() * n);
}

// The split-plane core alone on plain planes (no engine values, no collector).
void BM_cfft_core(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto planes = ts::testing::uniform_planes(static_cast<size_t>(n), 11, true);
  std::vector<double> re, im;
  for (auto _ : state) {
    re = planes.re;
    im = planes.im;
    benchmark::DoNotOptimize(mixed_radix_fft(re.data(), im.data(), n, n, n, 1));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_fftw_complex(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto* in = fftw_alloc_complex(static_cast<size_t>(n));
  auto* out = fftw_alloc_complex(static_cast<size_t>(n));
  const auto planes = ts::testing::uniform_planes(static_cast<size_t>(n), 11, true);
  fftw_plan plan = fftw_plan_dft_1d(n, in, out, FFTW_BACKWARD, FFTW_ESTIMATE);
  for (int k = 0; k < n; ++k) in[k][0] = planes.re[static_cast<size_t>(k)], in[k][1] = planes.im[static_cast<size_t>(k)];
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::DoNotOptimize(out[0][0]);
  }
  state.SetItemsProcessed(state.iterations() * n);
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
}

void BM_fft(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  XfnCallContext ctx{allocator(), nullptr};
  Anyval* x = input_column(n, false);
  for (auto _ : state) benchmark::DoNotOptimize(fft_entry(&ctx, x));
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_fftw_real(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double* in = fftw_alloc_real(static_cast<size_t>(n));
  auto* out = fftw_alloc_complex(static_cast<size_t>(n / 2 + 1));
  fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
  const auto planes = ts::testing::uniform_planes(static_cast<size_t>(n), 11, false);
  for (int k = 0; k < n; ++k) in[k] = planes.re[static_cast<size_t>(k)];
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::DoNotOptimize(out[0][0]);
  }
  state.SetItemsProcessed(state.iterations() * n);
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
}

constexpr int kLargePrime = 4096 * 257;

// NthDerivative of exp(sin(x)) at 0.7; reports the evaluations of one call.
void BM_NthDerivative(benchmark::State& state) {
  LambdaEngine engine(allocator());
  XfnCallContext ctx{allocator(), &engine};
  Anyval* f = reinterpret_cast<Anyval*>(engine.lambda(1, [](ItsAllocator* gc, LambdaEngine::Args a) {
    const double x = reinterpret_cast<const sComplex*>(a.at(0))->data.rp;
    return ts::testing::num(gc, std::exp(std::sin(x)));
  }));
  Anyval* order = ts::testing::num(allocator(), static_cast<double>(state.range(0)));
  Anyval* point = ts::testing::num(allocator(), 0.7);
  engine.reset_counts();
  int64_t calls = 0;
  for (auto _ : state) benchmark::DoNotOptimize(NthDerivative_entry(&ctx, f, order, point));
  calls = engine.calls();
  state.counters["evaluations"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}

}  // namespace

#define COMPLEX_SIZES                                                                         \
  ->Arg(1 << 16)->Arg(59049)->Arg(1009 * 16)->Arg(65537)->Arg(1 << 20)->Arg(531441)->Arg(kLargePrime) \
      ->Unit(benchmark::kMillisecond)
BENCHMARK(BM_cfft) COMPLEX_SIZES;
BENCHMARK(BM_cfft_core) COMPLEX_SIZES;
BENCHMARK(BM_fftw_complex) COMPLEX_SIZES;
BENCHMARK(BM_fft)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fftw_real)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NthDerivative)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
