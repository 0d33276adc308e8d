#include "forward_substitution.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>

#include "lu_kernels.h"
#include "simd_level.h"

namespace matrixlib_detail {
namespace {

#define TS_INLINE inline __attribute__((always_inline))

constexpr int kChains = 4;  // vectors of columns per block

// One block of 4 W columns, copied row by row into p (row i at p + i * 4 W); first[v] is the
// first nonzero row of column v, ascending. lt holds L row by row (lt[i * n + j]).
template <int W>
TS_INLINE void block(const double* lt, int64_t n, double* p, const int64_t* first) {
  using vec = typename Vector<W>::type;
  constexpr size_t bytes = sizeof(vec);
  constexpr int64_t width = kChains * W;
  const int64_t lowest = first[0];
  const int64_t highest = first[width - 1];
  for (int64_t i = lowest + 1; i < n; ++i) {
    double* row = p + i * width;
    const double* l = lt + i * n;
    // Steps below the highest first row reach only the columns that have started: a prefix.
    int64_t started = 0;
    for (int64_t j = lowest; j < std::min(i, highest); ++j) {
      while (started < width && first[started] <= j) ++started;
      const double* solved = p + j * width;
      for (int64_t c = 0; c < started; ++c) row[c] -= l[j] * solved[c];
    }
    vec acc[kChains];
#pragma GCC unroll 4
    for (int v = 0; v < kChains; ++v) std::memcpy(&acc[v], row + v * W, bytes);
    for (int64_t j = highest; j < i; ++j) {
      const double* solved = p + j * width;
#pragma GCC unroll 4
      for (int v = 0; v < kChains; ++v) {
        vec s;
        std::memcpy(&s, solved + v * W, bytes);
        acc[v] = acc[v] - s * l[j];
      }
    }
#pragma GCC unroll 4
    for (int v = 0; v < kChains; ++v) std::memcpy(row + v * W, &acc[v], bytes);
  }
}

// The columns in `order` (by first nonzero row), a block at a time; the rest one by one.
template <int W>
TS_INLINE void all_columns(const double* a, int64_t lda, const double* lt, int64_t n, double* x,
                           int64_t m, const int64_t* order, const int64_t* firsts, double* p) {
  constexpr int64_t width = kChains * W;
  int64_t b = 0;
  for (; b + width <= m; b += width) {
    int64_t first[width];
    for (int64_t v = 0; v < width; ++v) {
      const double* column = x + order[b + v] * n;
      first[v] = firsts[order[b + v]];
      for (int64_t i = 0; i < n; ++i) p[i * width + v] = column[i];
    }
    block<W>(lt, n, p, first);
    for (int64_t v = 0; v < width; ++v) {
      double* column = x + order[b + v] * n;
      for (int64_t i = 0; i < n; ++i) column[i] = p[i * width + v];
    }
  }
  for (; b < m; ++b) forward_unit_lower(a, lda, n, x + order[b] * n);
}

using Solve = void (*)(const double*, int64_t, const double*, int64_t, double*, int64_t,
                       const int64_t*, const int64_t*, double*);

__attribute__((target("avx512f"))) void solve_avx512(const double* a, int64_t lda,
                                                     const double* lt, int64_t n, double* x,
                                                     int64_t m, const int64_t* order,
                                                     const int64_t* firsts, double* p) {
  all_columns<8>(a, lda, lt, n, x, m, order, firsts, p);
}

__attribute__((target("avx2"))) void solve_avx2(const double* a, int64_t lda, const double* lt,
                                               int64_t n, double* x, int64_t m,
                                               const int64_t* order, const int64_t* firsts,
                                               double* p) {
  all_columns<4>(a, lda, lt, n, x, m, order, firsts, p);
}

void solve_baseline(const double* a, int64_t lda, const double* lt, int64_t n, double* x,
                    int64_t m, const int64_t* order, const int64_t* firsts, double* p) {
  all_columns<2>(a, lda, lt, n, x, m, order, firsts, p);
}

}  // namespace

bool forward_substitute_columns(const double* a, int64_t lda, int64_t n, double* x, int64_t m) {
  std::unique_ptr<double[]> copy(
      new (std::nothrow) double[static_cast<size_t>(n * n + n * kChains * 8)]);
  std::unique_ptr<int64_t[]> index(new (std::nothrow) int64_t[static_cast<size_t>(2 * m)]);
  if (!copy || !index) return false;
  double* lt = copy.get();
  double* p = lt + n * n;
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = j + 1; i < n; ++i) lt[i * n + j] = a[i + j * lda];
  int64_t* firsts = index.get();
  int64_t* order = firsts + m;
  for (int64_t c = 0; c < m; ++c) {
    const double* column = x + c * n;
    int64_t f = 0;
    while (f < n && column[f] == 0) ++f;
    firsts[c] = f;
  }
  std::iota(order, order + m, int64_t{0});
  std::stable_sort(order, order + m, [firsts](int64_t u, int64_t v) { return firsts[u] < firsts[v]; });
  const SimdLevel level = simd_level();
  const Solve solve = level == SimdLevel::Avx512 ? solve_avx512
                      : level == SimdLevel::Avx2 ? solve_avx2
                                                 : solve_baseline;
  solve(a, lda, lt, n, x, m, order, firsts, p);
  return true;
}

}  // namespace matrixlib_detail
