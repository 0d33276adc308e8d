// The transformations of the bidiagonal reduction multiplied out: V from the right
// reflections stored in the rows of A, U in place of the left ones stored in its columns.
// Each reflection meets several columns at once: their products, then the column updates.
// Compiled for three vector widths, chosen at run time.
#include <cstdint>

#include "svd_kernels.h"
#include "values/message_keys.h"

namespace matrixlib_detail::svd {
namespace {

template <int W>
TS_INLINE const char* right(const SvdProblem& p, const double* rv1, double* t) {
  const int n = p.n;
  const int64_t lda = p.lda;
  const int64_t ldv = p.ldv;
  const double* a = p.a;
  double* v = p.v;
  double g = 0.0;
  int l = n;
  for (int i = n - 1; i >= 0; --i) {
    if (stopped(p)) return keys::INTERRUPTED;
    double* vi = v + i * ldv;
    if (i < n - 1) {
      if (g != 0.0) {
        const double ail = a[i + l * lda];
        // Double division avoids a possible underflow.
        for (int j = l; j < n; ++j) vi[j] = (a[i + j * lda] / ail) / g;
        for (int k = l; k < n; ++k) t[k] = a[i + k * lda];
        // v_j += (t . v_j) v_i over rows l..n-1.
        reflect_columns<W, false>(t + l, vi + l, v + l * ldv + l, ldv, n - l, 0, n - l, nullptr,
                                  nullptr, [](double s) { return s; });
      }
      for (int j = l; j < n; ++j) {
        v[i + j * ldv] = 0.0;
        vi[j] = 0.0;
      }
    }
    vi[i] = 1.0;
    g = rv1[i];
    l = i;
  }
  return nullptr;
}

template <int W>
TS_INLINE const char* left(const SvdProblem& p) {
  const int m = p.m;
  const int n = p.n;
  const int64_t lda = p.lda;
  double* a = p.a;
  for (int i = n - 1; i >= 0; --i) {
    if (stopped(p)) return keys::INTERRUPTED;
    const int l = i + 1;
    double g = p.w[i];
    double* ci = a + i * lda;
    for (int j = l; j < n; ++j) a[i + j * lda] = 0.0;
    if (g != 0.0) {
      g = 1.0 / g;
      const double pivot = ci[i];
      // c_j += ((c_i . c_j over rows l..m-1) / c_i[i]) g c_i over rows i..m-1.
      reflect_columns<W, false>(ci + i, ci + i, a + l * lda + i, lda, n - l, 1, m - i, nullptr,
                                nullptr, [pivot, g](double s) { return (s / pivot) * g; });
      for (int j = i; j < m; ++j) ci[j] *= g;
    } else {
      for (int j = i; j < m; ++j) ci[j] = 0.0;
    }
    ci[i] += 1.0;
  }
  return nullptr;
}

__attribute__((target("avx512f"))) const char* right_avx512(const SvdProblem& p, const double* rv1,
                                                            double* t) {
  return right<8>(p, rv1, t);
}
__attribute__((target("avx2"))) const char* right_avx2(const SvdProblem& p, const double* rv1,
                                                       double* t) {
  return right<4>(p, rv1, t);
}
const char* right_baseline(const SvdProblem& p, const double* rv1, double* t) {
  return right<2>(p, rv1, t);
}
__attribute__((target("avx512f"))) const char* left_avx512(const SvdProblem& p) {
  return left<8>(p);
}
__attribute__((target("avx2"))) const char* left_avx2(const SvdProblem& p) { return left<4>(p); }
const char* left_baseline(const SvdProblem& p) { return left<2>(p); }

}  // namespace

const char* accumulate_right(const SvdProblem& p, const double* rv1, double* t) {
  switch (simd_level()) {
    case SimdLevel::Avx512:
      return right_avx512(p, rv1, t);
    case SimdLevel::Avx2:
      return right_avx2(p, rv1, t);
    default:
      return right_baseline(p, rv1, t);
  }
}

const char* accumulate_left(const SvdProblem& p) {
  switch (simd_level()) {
    case SimdLevel::Avx512:
      return left_avx512(p);
    case SimdLevel::Avx2:
      return left_avx2(p);
    default:
      return left_baseline(p);
  }
}

}  // namespace matrixlib_detail::svd
