#include "back_substitution.h"

#include <cstring>
#include <memory>
#include <new>

#include "simd_level.h"

namespace matrixlib_detail {
namespace {

#define TS_INLINE inline __attribute__((always_inline))

// Four vectors of columns per block: four independent chains of subtractions.
constexpr int kChains = 4;

// Columns [c0, c0 + 4 W) of every row, bottom up, in the contiguous copy p (row i at
// p + i * 4 W). ut holds U row by row (ut[i * n + j]).
template <int W>
TS_INLINE void block(const double* ut, const double* diagonal, int64_t n, double* w, int64_t m,
                     int64_t c0, double* p) {
  using vec = typename Vector<W>::type;
  constexpr size_t bytes = sizeof(vec);
  constexpr int64_t width = kChains * W;
  for (int64_t i = 0; i < n; ++i) std::memcpy(p + i * width, w + i * m + c0, width * 8);
  for (int64_t i = n - 1; i >= 0; --i) {
    double* row = p + i * width;
    vec acc[kChains];
#pragma GCC unroll 4
    for (int v = 0; v < kChains; ++v) std::memcpy(&acc[v], row + v * W, bytes);
    const double* u = ut + i * n;
    for (int64_t j = i + 1; j < n; ++j) {
      const double* solved = p + j * width;
#pragma GCC unroll 4
      for (int v = 0; v < kChains; ++v) {
        vec x;
        std::memcpy(&x, solved + v * W, bytes);
        acc[v] = acc[v] - x * u[j];
      }
    }
#pragma GCC unroll 4
    for (int v = 0; v < kChains; ++v) {
      acc[v] = acc[v] / diagonal[i];
      std::memcpy(row + v * W, &acc[v], bytes);
    }
  }
  for (int64_t i = 0; i < n; ++i) std::memcpy(w + i * m + c0, p + i * width, width * 8);
}

// One column, for the columns right of the last whole block.
TS_INLINE void column(const double* ut, const double* diagonal, int64_t n, double* w, int64_t m,
                      int64_t c) {
  for (int64_t i = n - 1; i >= 0; --i) {
    double sum = w[i * m + c];
    const double* u = ut + i * n;
    for (int64_t j = i + 1; j < n; ++j) sum -= u[j] * w[j * m + c];
    w[i * m + c] = sum / diagonal[i];
  }
}

template <int W>
TS_INLINE void all_columns(const double* ut, const double* diagonal, int64_t n, double* w,
                           int64_t m, double* scratch) {
  constexpr int64_t width = kChains * W;
  int64_t c = 0;
  for (; c + width <= m; c += width) block<W>(ut, diagonal, n, w, m, c, scratch);
  for (; c < m; ++c) column(ut, diagonal, n, w, m, c);
}

__attribute__((target("avx512f"))) void solve_avx512(const double* ut, const double* diagonal,
                                                     int64_t n, double* w, int64_t m, double* scratch) {
  all_columns<8>(ut, diagonal, n, w, m, scratch);
}

__attribute__((target("avx2"))) void solve_avx2(const double* ut, const double* diagonal,
                                               int64_t n, double* w, int64_t m, double* scratch) {
  all_columns<4>(ut, diagonal, n, w, m, scratch);
}

void solve_baseline(const double* ut, const double* diagonal, int64_t n, double* w, int64_t m, double* scratch) {
  all_columns<2>(ut, diagonal, n, w, m, scratch);
}

}  // namespace

bool back_substitute_rows(const double* a, int64_t lda, int64_t n, double* w, int64_t m) {
  // U row by row, its diagonal, and room for one block of columns.
  std::unique_ptr<double[]> copy(
      new (std::nothrow) double[static_cast<size_t>(n * n + n + n * kChains * 8)]);
  if (!copy) return false;
  double* ut = copy.get();
  double* diagonal = ut + n * n;
  double* scratch = diagonal + n;
  for (int64_t j = 0; j < n; ++j) {
    for (int64_t i = 0; i < j; ++i) ut[i * n + j] = a[i + j * lda];
    diagonal[j] = a[j + j * lda];
  }
  switch (simd_level()) {
    case SimdLevel::Avx512:
      solve_avx512(ut, diagonal, n, w, m, scratch);
      break;
    case SimdLevel::Avx2:
      solve_avx2(ut, diagonal, n, w, m, scratch);
      break;
    case SimdLevel::Baseline:
      solve_baseline(ut, diagonal, n, w, m, scratch);
      break;
  }
  return true;
}

}  // namespace matrixlib_detail
