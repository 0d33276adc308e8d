// The transformations of the bidiagonal reduction multiplied out: V from the right
// reflections stored in the rows of A, U in place of the left ones stored in its columns.
// Each reflection meets several columns at once: their products as independent chains, then
// the column updates.
#include <cstdint>

#include "svd_kernels.h"
#include "values/message_keys.h"

namespace matrixlib_detail::svd {
namespace {

constexpr int kBlock = 8;

// For the count columns c_q (stride ld): c_q[from..to) += finish(x . c_q[dot_from..to)) y,
// y indexed as the rows.
template <class Finish>
TS_INLINE void reflect_columns(const double* x, const double* y, double* c, int64_t ld,
                               int count, int64_t dot_from, int64_t from, int64_t to,
                               Finish finish) {
  double sums[kBlock];
  for (int q0 = 0; q0 < count; q0 += kBlock) {
    const int b = count - q0 < kBlock ? count - q0 : kBlock;
    double* cq = c + q0 * ld;
    column_dots(x + dot_from, cq + dot_from, ld, b, to - dot_from, sums);
    for (int q = 0; q < b; ++q)
      add_multiple(cq + q * ld + from, y + from, finish(sums[q]), to - from);
  }
}

}  // namespace

__attribute__((target_clones("avx512f", "avx2", "default")))
const char* accumulate_right(const SvdProblem& p, const double* rv1, double* t) {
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
        reflect_columns(t, vi, v + l * ldv, ldv, n - l, l, l, n, [](double s) { return s; });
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

__attribute__((target_clones("avx512f", "avx2", "default")))
const char* accumulate_left(const SvdProblem& p) {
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
      reflect_columns(ci, ci, a + l * lda, lda, n - l, l, i, m,
                      [pivot, g](double s) { return (s / pivot) * g; });
      for (int j = i; j < m; ++j) ci[j] *= g;
    } else {
      for (int j = i; j < m; ++j) ci[j] = 0.0;
    }
    ci[i] += 1.0;
  }
  return nullptr;
}

}  // namespace matrixlib_detail::svd
