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

// Where element (i, c) of the right-hand sides lies: w[i * row + c * col].
struct Layout {
  int64_t row;
  int64_t col;
};

// Columns [c0, c0 + width) of w to or from the rows of p (row i at p + i * width), along
// whichever of rows and columns is contiguous in w.
template <bool ToBlock>
TS_INLINE void move_block(double* w, Layout at, int64_t n, int64_t c0, int64_t width, double* p) {
  auto move = [&](int64_t i, int64_t v) {
    double& x = w[i * at.row + (c0 + v) * at.col];
    if (ToBlock)
      p[i * width + v] = x;
    else
      x = p[i * width + v];
  };
  if (at.col == 1) {
    for (int64_t i = 0; i < n; ++i)
      for (int64_t v = 0; v < width; ++v) move(i, v);
  } else {
    for (int64_t v = 0; v < width; ++v)
      for (int64_t i = 0; i < n; ++i) move(i, v);
  }
}

// Columns [c0, c0 + 4 W) of every row, bottom up, in the contiguous copy p (row i at
// p + i * 4 W). ut holds U row by row (ut[i * n + j]).
template <int W>
TS_INLINE void block(const double* ut, const double* diagonal, int64_t n, double* w, Layout at,
                     int64_t c0, double* p) {
  using vec = typename Vector<W>::type;
  constexpr size_t bytes = sizeof(vec);
  constexpr int64_t width = kChains * W;
  move_block<true>(w, at, n, c0, width, p);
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
  move_block<false>(w, at, n, c0, width, p);
}

// One column, for the columns right of the last whole block.
TS_INLINE void column(const double* ut, const double* diagonal, int64_t n, double* w, Layout at,
                      int64_t c) {
  double* x = w + c * at.col;
  for (int64_t i = n - 1; i >= 0; --i) {
    double sum = x[i * at.row];
    const double* u = ut + i * n;
    for (int64_t j = i + 1; j < n; ++j) sum -= u[j] * x[j * at.row];
    x[i * at.row] = sum / diagonal[i];
  }
}

template <int W>
TS_INLINE void all_columns(const double* ut, const double* diagonal, int64_t n, double* w,
                           int64_t m, Layout at, double* scratch) {
  constexpr int64_t width = kChains * W;
  int64_t c = 0;
  for (; c + width <= m; c += width) block<W>(ut, diagonal, n, w, at, c, scratch);
  for (; c < m; ++c) column(ut, diagonal, n, w, at, c);
}

__attribute__((target("avx512f"))) void solve_avx512(const double* ut, const double* diagonal,
                                                     int64_t n, double* w, int64_t m, Layout at,
                                                     double* scratch) {
  all_columns<8>(ut, diagonal, n, w, m, at, scratch);
}

__attribute__((target("avx2"))) void solve_avx2(const double* ut, const double* diagonal,
                                               int64_t n, double* w, int64_t m, Layout at,
                                               double* scratch) {
  all_columns<4>(ut, diagonal, n, w, m, at, scratch);
}

void solve_baseline(const double* ut, const double* diagonal, int64_t n, double* w, int64_t m,
                    Layout at, double* scratch) {
  all_columns<2>(ut, diagonal, n, w, m, at, scratch);
}

bool back_substitute(const double* a, int64_t lda, int64_t n, double* w, int64_t m, Layout at) {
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
      solve_avx512(ut, diagonal, n, w, m, at, scratch);
      break;
    case SimdLevel::Avx2:
      solve_avx2(ut, diagonal, n, w, m, at, scratch);
      break;
    case SimdLevel::Baseline:
      solve_baseline(ut, diagonal, n, w, m, at, scratch);
      break;
  }
  return true;
}

}  // namespace

bool back_substitute_rows(const double* a, int64_t lda, int64_t n, double* w, int64_t m) {
  return back_substitute(a, lda, n, w, m, Layout{m, 1});
}

}  // namespace matrixlib_detail
