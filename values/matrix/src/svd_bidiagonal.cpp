// Householder reduction to upper bidiagonal form, column-major. Each step's right reflection
// and the next step's left reflection share one pass over the trailing columns: a column gets
// the right update, then at once its product with the next left reflection vector and that
// update, while it is in cache. The right reflection's row sums gather four columns at a time.
// Compiled for three vector widths, chosen at run time.
#include <cmath>
#include <cstdint>

#include "svd_kernels.h"
#include "values/message_keys.h"

namespace matrixlib_detail::svd {
namespace {

// f's sign on |g|, with a zero f counting as positive.
TS_INLINE double with_sign(double g, double f) { return f >= 0.0 ? std::fabs(g) : -std::fabs(g); }

// A Householder reflection; scale 0: the vector is zero and nothing is reflected.
struct Reflection {
  double scale = 0.0;
  double g = 0.0;
  double h = 0.0;
};

// The left reflection of x[0..len): x is divided by its scale and x[0] becomes f - g.
TS_INLINE Reflection left_vector(double* x, int64_t len) {
  Reflection r;
  for (int64_t k = 0; k < len; ++k) r.scale += std::fabs(x[k]);
  if (r.scale == 0.0) return r;
  double s = 0.0;
  for (int64_t k = 0; k < len; ++k) {
    x[k] /= r.scale;
    s += x[k] * x[k];
  }
  const double f = x[0];
  r.g = -with_sign(std::sqrt(s), f);
  r.h = f * r.g - s;
  x[0] = f - r.g;
  return r;
}

// t[0..len) = sum over k < count of c_k[0..len) y[k ldy], each row summed in the order of k
// from 0.0.
TS_INLINE void row_sums(double* __restrict t, const double* c, int64_t ld, const double* y,
                        int64_t ldy, int count, int64_t len) {
  for (int64_t r = 0; r < len; ++r) t[r] = 0.0;
  int k = 0;
  for (; k + 4 <= count; k += 4) {
    const double* __restrict c0 = c + k * ld;
    const double* __restrict c1 = c0 + ld;
    const double* __restrict c2 = c1 + ld;
    const double* __restrict c3 = c2 + ld;
    const double y0 = y[k * ldy], y1 = y[(k + 1) * ldy];
    const double y2 = y[(k + 2) * ldy], y3 = y[(k + 3) * ldy];
    for (int64_t r = 0; r < len; ++r) {
      double s = t[r];
      s += c0[r] * y0;
      s += c1[r] * y1;
      s += c2[r] * y2;
      s += c3[r] * y3;
      t[r] = s;
    }
  }
  for (; k < count; ++k) {
    const double* __restrict ck = c + k * ld;
    const double yk = y[k * ldy];
    for (int64_t r = 0; r < len; ++r) t[r] += ck[r] * yk;
  }
}

template <int W>
TS_INLINE const char* reduce(const SvdProblem& p, double* rv1, double* t, double& anorm) {
  const int m = p.m;
  const int n = p.n;
  const int64_t lda = p.lda;
  double* a = p.a;
  double* w = p.w;
  double right_scale = 0.0;
  double right_g = 0.0;
  Reflection next;  // the left reflection of step i, when formed ahead
  bool next_ready = false;
  anorm = 0.0;
  for (int i = 0; i < n; ++i) {
    if (stopped(p)) return keys::INTERRUPTED;
    const int l = i + 1;
    rv1[i] = right_scale * right_g;
    double* ci = a + i * lda;
    // Left reflection on column i, rows i..m-1.
    Reflection left = next;
    if (!next_ready) {
      left = left_vector(ci + i, m - i);
      if (left.scale != 0.0) {
        const double h = left.h;
        reflect_columns<W, false>(ci + i, ci + i, ci + lda + i, lda, n - l, 0, m - i, nullptr,
                                  nullptr, [h](double s) { return s / h; });
      }
    }
    next_ready = false;
    if (left.scale != 0.0)
      for (int k = i; k < m; ++k) ci[k] *= left.scale;
    w[i] = left.scale * left.g;
    right_scale = 0.0;
    right_g = 0.0;
    // Right reflection on row i, columns l..n-1.
    if (i != n - 1) {
      for (int k = l; k < n; ++k) right_scale += std::fabs(a[i + k * lda]);
      if (right_scale != 0.0) {
        double s = 0.0;
        for (int k = l; k < n; ++k) {
          double& x = a[i + k * lda];
          x /= right_scale;
          s += x * x;
        }
        const double f = a[i + l * lda];
        right_g = -with_sign(std::sqrt(s), f);
        const double h = f * right_g - s;
        a[i + l * lda] = f - right_g;
        for (int k = l; k < n; ++k) rv1[k] = a[i + k * lda] / h;
        // t[j] = sum over k of a(j, k) a(i, k), rows l..m-1.
        double* cl = a + l * lda;
        row_sums(t + l, cl + l, lda, a + i + l * lda, lda, n - l, m - l);
        // Column l first: it holds the next left reflection, which the other columns need.
        add_multiple(cl + l, t + l, rv1[l], m - l);
        next = left_vector(cl + l, m - l);
        next_ready = true;
        double* rest = cl + lda + l;
        if (next.scale != 0.0) {
          const double h = next.h;
          reflect_columns<W, true>(cl + l, cl + l, rest, lda, n - l - 1, 0, m - l, t + l,
                                   rv1 + l + 1, [h](double s) { return s / h; });
        } else {
          for (int k = l + 1; k < n; ++k)
            add_multiple(rest + (k - l - 1) * lda, t + l, rv1[k], m - l);
        }
        for (int k = l; k < n; ++k) a[i + k * lda] *= right_scale;
      }
    }
    const double span = std::fabs(w[i]) + std::fabs(rv1[i]);
    anorm = anorm > span ? anorm : span;
  }
  return nullptr;
}

__attribute__((target("avx512f"))) const char* reduce_avx512(const SvdProblem& p, double* rv1,
                                                             double* t, double& anorm) {
  return reduce<8>(p, rv1, t, anorm);
}

__attribute__((target("avx2"))) const char* reduce_avx2(const SvdProblem& p, double* rv1, double* t,
                                                        double& anorm) {
  return reduce<4>(p, rv1, t, anorm);
}

const char* reduce_baseline(const SvdProblem& p, double* rv1, double* t, double& anorm) {
  return reduce<2>(p, rv1, t, anorm);
}

}  // namespace

const char* bidiagonalize(const SvdProblem& p, double* rv1, double* t, double& anorm) {
  switch (simd_level()) {
    case SimdLevel::Avx512:
      return reduce_avx512(p, rv1, t, anorm);
    case SimdLevel::Avx2:
      return reduce_avx2(p, rv1, t, anorm);
    default:
      return reduce_baseline(p, rv1, t, anorm);
  }
}

}  // namespace matrixlib_detail::svd
