// The numeric library's signal routines beside FFTW (the peer called directly): the column
// Fourier transform and the general DCT-II at 2^16, 3^10, 1009 x 16 (16 columns of 1009) and
// the prime 65537, the power-of-two DCT-II at 2^20, and a 2048 x 2048 double convolution with
// a 15 x 15 kernel (numlib_convolve_scipy_bench.py times scipy.ndimage.convolve on the same).
// FFTW: estimate plans, one thread, planned outside the timing. For ratios:
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true, medians of CPU times.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <vector>

#include "numlib/matrix.h"
#include "numlib/signal.h"

namespace {

std::vector<double> data(size_t n) {
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = std::sin(0.001 * double(i * i % 7919)) + 0.25;
  return v;
}

void BM_numlib_column_fft(benchmark::State& state) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  const auto v = data(2 * size_t(rows) * size_t(cols));
  _cpx_mat in{}, out{};
  matcpx_malloc(&in, rows, cols);
  matcpx_malloc(&out, rows, cols);
  for (int i = 0; i < rows * cols; ++i) in.data[i] = {v[2 * size_t(i)], v[2 * size_t(i) + 1]};
  for (auto _ : state) benchmark::DoNotOptimize(sigcpx_transform_discrete_fourier(&in, 0, nullptr, &out));
  state.SetItemsProcessed(state.iterations() * rows * cols);
  matcpx_free(&in);
  matcpx_free(&out);
}

void BM_fftw_column_fft(benchmark::State& state) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  auto* in = fftw_alloc_complex(size_t(rows) * size_t(cols));
  auto* out = fftw_alloc_complex(size_t(rows) * size_t(cols));
  // Row-ordered storage: each column is a sequence of stride cols.
  fftw_plan plan = fftw_plan_many_dft(1, &rows, cols, in, nullptr, cols, 1, out, nullptr, cols, 1,
                                      FFTW_FORWARD, FFTW_ESTIMATE);
  const auto v = data(2 * size_t(rows) * size_t(cols));
  for (size_t i = 0; i < size_t(rows) * size_t(cols); ++i) in[i][0] = v[2 * i], in[i][1] = v[2 * i + 1];
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::DoNotOptimize(out[0][0]);
  }
  state.SetItemsProcessed(state.iterations() * rows * cols);
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
}

using Dct = _mutil_errcode (*)(const _dbl_mat*, mutil_interrupt_context*, _dbl_mat*);

void run_numlib_dct(benchmark::State& state, Dct f) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  const auto v = data(size_t(rows) * size_t(cols));
  _dbl_mat in{}, out{};
  matdbl_malloc(&in, rows, cols);
  matdbl_malloc(&out, rows, cols);
  for (int i = 0; i < rows * cols; ++i) in.data[i] = v[size_t(i)];
  for (auto _ : state) benchmark::DoNotOptimize(f(&in, nullptr, &out));
  state.SetItemsProcessed(state.iterations() * rows * cols);
  matdbl_free(&in);
  matdbl_free(&out);
}

void BM_numlib_dct(benchmark::State& state) { run_numlib_dct(state, sigdbl_transform_discrete_cosine_II); }
void BM_numlib_dct_pow2(benchmark::State& state) {
  run_numlib_dct(state, sigdbl_transform_discrete_cosine_II_pow2);
}

void BM_fftw_dct(benchmark::State& state) {
  const int rows = int(state.range(0)), cols = int(state.range(1));
  auto* in = fftw_alloc_real(size_t(rows) * size_t(cols));
  auto* out = fftw_alloc_real(size_t(rows) * size_t(cols));
  const fftw_r2r_kind kind = FFTW_REDFT10;
  fftw_plan plan = fftw_plan_many_r2r(1, &rows, cols, in, nullptr, cols, 1, out, nullptr, cols, 1,
                                      &kind, FFTW_ESTIMATE);
  const auto v = data(size_t(rows) * size_t(cols));
  for (size_t i = 0; i < v.size(); ++i) in[i] = v[i];
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::DoNotOptimize(out[0]);
  }
  state.SetItemsProcessed(state.iterations() * rows * cols);
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
}

void BM_numlib_convolve_2048_k15(benchmark::State& state) {
  const int n = 2048, k = 15;
  const auto v = data(size_t(n) * n), kv = data(size_t(k) * k);
  _dbl_mat x{}, h{}, y{};
  matdbl_malloc(&x, n, n);
  matdbl_malloc(&h, k, k);
  matdbl_malloc(&y, n, n);
  for (size_t i = 0; i < v.size(); ++i) x.data[i] = v[i];
  for (size_t i = 0; i < kv.size(); ++i) h.data[i] = kv[i];
  for (auto _ : state) benchmark::DoNotOptimize(sigdbl_convolve(&x, &h, 1, 1, 8, 8, 2, nullptr, &y));
  state.SetItemsProcessed(state.iterations() * n * n);
  matdbl_free(&x);
  matdbl_free(&h);
  matdbl_free(&y);
}

#define SIZES \
  ->Args({65536, 1})->Args({59049, 1})->Args({1009, 16})->Args({65537, 1})->Unit(benchmark::kMillisecond)
BENCHMARK(BM_numlib_column_fft) SIZES;
BENCHMARK(BM_fftw_column_fft) SIZES;
BENCHMARK(BM_numlib_dct) SIZES;
BENCHMARK(BM_fftw_dct) SIZES;
BENCHMARK(BM_numlib_dct_pow2)->Args({1 << 20, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fftw_dct)->Args({1 << 20, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_numlib_convolve_2048_k15)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
