// The numeric library beside the standard library and reference BLAS: index sort, median and
// quantiles of 10^7 doubles; the 500 x 500 matrix product; raw read and write of 100 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "numlib/arithmetic.h"
#include "numlib/matrix.h"
#include "numlib/matrix_io.h"
#include "numlib/sort.h"

extern "C" void dgemm_(const char* ta, const char* tb, const int* m, const int* n, const int* k,
                       const double* alpha, const double* a, const int* lda, const double* b,
                       const int* ldb, const double* beta, double* c, const int* ldc);

namespace {

constexpr int32_t SORT_N = 10000000;

const std::vector<double>& sample() {
  static const std::vector<double> data = [] {
    std::mt19937_64 gen(7);
    std::normal_distribution<double> dist;
    std::vector<double> v(SORT_N);
    for (double& x : v) x = dist(gen);
    return v;
  }();
  return data;
}

_univ_mat wrap(const std::vector<double>& v, int32_t rows, int32_t cols) {
  _univ_mat m{};
  matuniv_wrap_data(&m, const_cast<double*>(v.data()), rows, cols, MUTIL_DOUBLE);
  return m;
}

void BM_IndexSort_numlib(benchmark::State& state) {
  _univ_mat data = wrap(sample(), 1, SORT_N);
  std::vector<int32_t> index(SORT_N);
  _univ_mat ix{};
  matuniv_wrap_data(&ix, index.data(), 1, SORT_N, MUTIL_SINT32);
  for (auto _ : state) {
    if (matuniv_sort_index_partial(&data, nullptr, nullptr, &ix) != 0) state.SkipWithError("sort");
    benchmark::DoNotOptimize(index.data());
  }
}
BENCHMARK(BM_IndexSort_numlib)->Unit(benchmark::kMillisecond);

void BM_IndexSort_std_sort(benchmark::State& state) {
  const std::vector<double>& v = sample();
  std::vector<int32_t> index(SORT_N);
  for (auto _ : state) {
    std::iota(index.begin(), index.end(), 0);
    std::sort(index.begin(), index.end(), [&](int32_t a, int32_t b) { return v[a] < v[b]; });
    benchmark::DoNotOptimize(index.data());
  }
}
BENCHMARK(BM_IndexSort_std_sort)->Unit(benchmark::kMillisecond);

void BM_Median_numlib(benchmark::State& state) {
  _univ_mat data = wrap(sample(), 1, SORT_N);
  double median = 0;
  for (auto _ : state) {
    if (matuniv_median(&data, nullptr, &median) != 0) state.SkipWithError("median");
    benchmark::DoNotOptimize(median);
  }
}
BENCHMARK(BM_Median_numlib)->Unit(benchmark::kMillisecond);

void BM_Median_std_nth_element(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> v = sample();
    auto mid = v.begin() + SORT_N / 2;
    std::nth_element(v.begin(), mid, v.end());
    const double upper = *mid;
    const double lower = *std::max_element(v.begin(), mid);
    benchmark::DoNotOptimize((upper + lower) * 0.5);
  }
}
BENCHMARK(BM_Median_std_nth_element)->Unit(benchmark::kMillisecond);

const std::vector<double> PROBABILITIES{0.01, 0.1, 0.25, 0.5, 0.75, 0.9, 0.99};

void BM_Quantiles_numlib(benchmark::State& state) {
  _univ_mat data = wrap(sample(), 1, SORT_N);
  _univ_mat p = wrap(PROBABILITIES, 1, int32_t(PROBABILITIES.size()));
  std::vector<double> q(PROBABILITIES.size());
  _univ_mat out = wrap(q, 1, int32_t(q.size()));
  for (auto _ : state) {
    if (matuniv_quantiles(&data, &p, nullptr, &out) != 0) state.SkipWithError("quantiles");
    benchmark::DoNotOptimize(q.data());
  }
}
BENCHMARK(BM_Quantiles_numlib)->Unit(benchmark::kMillisecond);

void BM_Quantiles_std_nth_element(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> v = sample();
    const double m = SORT_N - 1;
    for (double p : PROBABILITIES) {
      auto lo = v.begin() + static_cast<int64_t>(m * p);
      std::nth_element(v.begin(), lo, v.end());
      const double hi = *std::min_element(lo + 1, v.end());
      benchmark::DoNotOptimize(*lo + hi);
    }
  }
}
BENCHMARK(BM_Quantiles_std_nth_element)->Unit(benchmark::kMillisecond);

constexpr int N = 500;

std::vector<double> square(unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> dist(-1, 1);
  std::vector<double> v(N * N);
  for (double& x : v) x = dist(gen);
  return v;
}

void BM_Multiply500_numlib(benchmark::State& state) {
  const std::vector<double> a = square(1), b = square(2);
  std::vector<double> c(N * N);
  _dbl_mat ma{N, N, N * N, const_cast<double*>(a.data())},
      mb{N, N, N * N, const_cast<double*>(b.data())}, mc{N, N, N * N, c.data()};
  for (auto _ : state) {
    if (matdbl_multiply(&ma, &mb, nullptr, &mc) != 0) state.SkipWithError("multiply");
    benchmark::DoNotOptimize(c.data());
  }
}
BENCHMARK(BM_Multiply500_numlib)->Unit(benchmark::kMillisecond);

void BM_Multiply500_reference_dgemm(benchmark::State& state) {
  const std::vector<double> a = square(1), b = square(2);
  std::vector<double> c(N * N);
  const int n = N;
  const double one = 1, zero = 0;
  for (auto _ : state) {
    // Row-major C = A B is column-major C^T = B^T A^T.
    dgemm_("N", "N", &n, &n, &n, &one, b.data(), &n, a.data(), &n, &zero, c.data(), &n);
    benchmark::DoNotOptimize(c.data());
  }
}
BENCHMARK(BM_Multiply500_reference_dgemm)->Unit(benchmark::kMillisecond);

constexpr int32_t RAW_N = 100 * 1000 * 1000 / 8;  // 100 MB of doubles

struct RawFile {
  RawFile() {
    char name[] = "/tmp/numlib_bench_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path = name;
  }
  ~RawFile() { std::remove(path.c_str()); }
  std::string path;
};

const std::vector<double>& raw_data() {
  static const std::vector<double> v(RAW_N, 1.25);
  return v;
}

void BM_RawWrite100MB_numlib(benchmark::State& state) {
  RawFile file;
  _univ_mat m = wrap(raw_data(), 1000, RAW_N / 1000);
  for (auto _ : state) {
    std::FILE* f = std::fopen(file.path.c_str(), "wb");
    if (!f || matuniv_write_raw(f, &m, 1, nullptr) != 0) state.SkipWithError("write");
    if (f) std::fclose(f);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * RAW_N * 8);
}
BENCHMARK(BM_RawWrite100MB_numlib)->Unit(benchmark::kMillisecond);

void BM_RawWrite100MB_fwrite(benchmark::State& state) {
  RawFile file;
  for (auto _ : state) {
    std::FILE* f = std::fopen(file.path.c_str(), "wb");
    if (!f || std::fwrite(raw_data().data(), 8, RAW_N, f) != size_t(RAW_N)) state.SkipWithError("write");
    if (f) std::fclose(f);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * RAW_N * 8);
}
BENCHMARK(BM_RawWrite100MB_fwrite)->Unit(benchmark::kMillisecond);

void BM_RawRead100MB_numlib(benchmark::State& state) {
  RawFile file;
  std::FILE* w = std::fopen(file.path.c_str(), "wb");
  std::fwrite(raw_data().data(), 8, RAW_N, w);
  std::fclose(w);
  _univ_mat m{};
  matuniv_malloc(&m, 1000, RAW_N / 1000, MUTIL_DOUBLE);
  for (auto _ : state) {
    std::FILE* f = std::fopen(file.path.c_str(), "rb");
    if (!f || matuniv_read_raw(f, 0, 0, nullptr, &m) != 0) state.SkipWithError("read");
    if (f) std::fclose(f);
  }
  matuniv_free(&m);
  state.SetBytesProcessed(int64_t(state.iterations()) * RAW_N * 8);
}
BENCHMARK(BM_RawRead100MB_numlib)->Unit(benchmark::kMillisecond);

void BM_RawRead100MB_fread(benchmark::State& state) {
  RawFile file;
  std::FILE* w = std::fopen(file.path.c_str(), "wb");
  std::fwrite(raw_data().data(), 8, RAW_N, w);
  std::fclose(w);
  std::vector<double> v(RAW_N);
  for (auto _ : state) {
    std::FILE* f = std::fopen(file.path.c_str(), "rb");
    if (!f || std::fread(v.data(), 8, RAW_N, f) != size_t(RAW_N)) state.SkipWithError("read");
    if (f) std::fclose(f);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * RAW_N * 8);
}
BENCHMARK(BM_RawRead100MB_fread)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
