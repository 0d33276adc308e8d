// The singular value decomposition as it was before its loops were blocked and fused: the
// tests hold the kernels to every bit of it. Same stages and order of operations per element.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "matrixkernels/svd.h"
#include "values/message_keys.h"

namespace svd_reference {

constexpr double EPSILON = 2.220446049250313e-16;  // 2^-52
constexpr int MAX_SWEEPS = 100;  // per singular value
// Below this square the direct hypotenuse loses precision to subnormals.
constexpr double TINY_SQUARE = DBL_MIN / DBL_EPSILON;

// The working problem: a (m x n) is reduced in place; u and v, when present, accumulate the
// left and right transformations (u is a itself).
struct Bidiagonal {
  double* a;
  int64_t lda;
  int m;
  int n;
  double* v;  // n x n, stride ldv; null: no vectors
  int64_t ldv;
  bool want_u;
  double* w;        // diagonal, n
  double* rv1;      // superdiagonal, n (rv1[0] = 0)
  double* scratch;  // m
};

inline double* column(double* base, int64_t stride, int j) { return base + stride * j; }

// f's sign on |g|, with a zero f counting as positive.
inline double with_sign(double g, double f) { return f >= 0.0 ? std::fabs(g) : -std::fabs(g); }

// sqrt(a^2 + b^2) formed from the squares; false when a square is beyond the double range.
inline bool rotation_hypot(double a, double b, double& out) {
  const double a2 = a * a;
  const double b2 = b * b;
  if (a2 > DBL_MAX || b2 > DBL_MAX) return false;
  out = (a2 < TINY_SQUARE && b2 < TINY_SQUARE) ? std::hypot(a, b) : std::sqrt(a2 + b2);
  return true;
}

// The start of a QR sweep, shifted by the eigenvalue of the bottom 2 x 2 minor of B^T B
// nearer its last element: x = w[l], y = w[k - 1], z = w[k], g = rv1[k - 1], h = rv1[k].
// The squares and products span twice the exponent range of the values, so they are formed
// in extended precision; only the result comes back to double.
inline double shift_start(long double x, long double y, long double z, long double g,
                          long double h) {
  long double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0L * h * y);
  const long double r = std::sqrt(f * f + 1.0L);
  f = ((x - z) * (x + z) + h * ((y / (f + (f >= 0 ? r : -r))) - h)) / x;
  return static_cast<double>(f);
}

// (y, z) <- (y c + z s, z c - y s) down two columns.
inline void rotate(double* __restrict y, double* __restrict z, int len, double c, double s) {
  for (int k = 0; k < len; ++k) {
    const double yk = y[k];
    const double zk = z[k];
    y[k] = yk * c + zk * s;
    z[k] = zk * c - yk * s;
  }
}

// Householder reduction to bidiagonal form; gives anorm = max |w_i| + |rv1_i|.
inline double bidiagonalize(Bidiagonal& p) {
  const int m = p.m;
  const int n = p.n;
  const int64_t lda = p.lda;
  double* a = p.a;
  double* w = p.w;
  double* rv1 = p.rv1;
  double* t = p.scratch;
  double g = 0.0;
  double scale = 0.0;
  double anorm = 0.0;
  for (int i = 0; i < n; ++i) {
    const int l = i + 1;
    rv1[i] = scale * g;
    g = 0.0;
    scale = 0.0;
    double s = 0.0;
    // Left reflection on column i, rows i..m-1.
    double* ci = column(a, lda, i);
    for (int k = i; k < m; ++k) scale += std::fabs(ci[k]);
    if (scale != 0.0) {
      for (int k = i; k < m; ++k) {
        ci[k] /= scale;
        s += ci[k] * ci[k];
      }
      double f = ci[i];
      g = -with_sign(std::sqrt(s), f);
      const double h = f * g - s;
      ci[i] = f - g;
      for (int j = l; j < n; ++j) {
        double* cj = column(a, lda, j);
        double sum = 0.0;
        for (int k = i; k < m; ++k) sum += ci[k] * cj[k];
        f = sum / h;
        for (int k = i; k < m; ++k) cj[k] += f * ci[k];
      }
      for (int k = i; k < m; ++k) ci[k] *= scale;
    }
    w[i] = scale * g;
    g = 0.0;
    scale = 0.0;
    s = 0.0;
    // Right reflection on row i, columns l..n-1.
    if (i != n - 1) {
      for (int k = l; k < n; ++k) scale += std::fabs(a[i + k * lda]);
      if (scale != 0.0) {
        for (int k = l; k < n; ++k) {
          double& x = a[i + k * lda];
          x /= scale;
          s += x * x;
        }
        const double f = a[i + l * lda];
        g = -with_sign(std::sqrt(s), f);
        const double h = f * g - s;
        a[i + l * lda] = f - g;
        for (int k = l; k < n; ++k) rv1[k] = a[i + k * lda] / h;
        // t[j] = sum over k of a(j, k) a(i, k), summed in k order for every row j.
        for (int j = l; j < m; ++j) t[j] = 0.0;
        for (int k = l; k < n; ++k) {
          const double aik = a[i + k * lda];
          const double* ck = column(a, lda, k);
          for (int j = l; j < m; ++j) t[j] += ck[j] * aik;
        }
        for (int k = l; k < n; ++k) {
          const double r = rv1[k];
          double* ck = column(a, lda, k);
          for (int j = l; j < m; ++j) ck[j] += t[j] * r;
        }
        for (int k = l; k < n; ++k) a[i + k * lda] *= scale;
      }
    }
    const double span = std::fabs(w[i]) + std::fabs(rv1[i]);
    anorm = anorm > span ? anorm : span;
  }
  return anorm;
}

// V from the right reflections stored in the rows of a.
inline void accumulate_right(Bidiagonal& p) {
  const int n = p.n;
  const int64_t lda = p.lda;
  const int64_t ldv = p.ldv;
  double* a = p.a;
  double* v = p.v;
  double* t = p.scratch;
  double g = 0.0;
  int l = n;
  for (int i = n - 1; i >= 0; --i) {
    double* vi = column(v, ldv, i);
    if (i < n - 1) {
      if (g != 0.0) {
        const double ail = a[i + l * lda];
        // Double division avoids a possible underflow.
        for (int j = l; j < n; ++j) vi[j] = (a[i + j * lda] / ail) / g;
        for (int k = l; k < n; ++k) t[k] = a[i + k * lda];
        for (int j = l; j < n; ++j) {
          double* vj = column(v, ldv, j);
          double s = 0.0;
          for (int k = l; k < n; ++k) s += t[k] * vj[k];
          for (int k = l; k < n; ++k) vj[k] += s * vi[k];
        }
      }
      for (int j = l; j < n; ++j) {
        v[i + j * ldv] = 0.0;
        vi[j] = 0.0;
      }
    }
    vi[i] = 1.0;
    g = p.rv1[i];
    l = i;
  }
}

// U in place of the left reflections stored in the columns of a.
inline void accumulate_left(Bidiagonal& p) {
  const int m = p.m;
  const int n = p.n;
  const int64_t lda = p.lda;
  double* a = p.a;
  for (int i = n - 1; i >= 0; --i) {
    const int l = i + 1;
    double g = p.w[i];
    double* ci = column(a, lda, i);
    for (int j = l; j < n; ++j) a[i + j * lda] = 0.0;
    if (g != 0.0) {
      g = 1.0 / g;
      for (int j = l; j < n; ++j) {
        double* cj = column(a, lda, j);
        double s = 0.0;
        for (int k = l; k < m; ++k) s += ci[k] * cj[k];
        const double f = (s / ci[i]) * g;
        for (int k = i; k < m; ++k) cj[k] += f * ci[k];
      }
      for (int j = i; j < m; ++j) ci[j] *= g;
    } else {
      for (int j = i; j < m; ++j) ci[j] = 0.0;
    }
    ci[i] += 1.0;
  }
}

// QR sweeps on the bidiagonal until every superdiagonal element is negligible.
inline const char* diagonalize(Bidiagonal& p, double anorm) {
  const int m = p.m;
  const int n = p.n;
  double* w = p.w;
  double* rv1 = p.rv1;
  double* u = p.want_u ? p.a : nullptr;
  const int64_t ldu = p.lda;
  double* v = p.v;
  const int64_t ldv = p.ldv;
  const double tol = anorm * EPSILON;
  for (int k = n - 1; k >= 0; --k) {
    for (int its = 1;; ++its) {
      // Look for a split: a negligible rv1[l] or w[l - 1]. rv1[0] is always 0.
      bool cancel = true;
      int l = k;
      for (; l >= 0; --l) {
        if (l == 0 || std::fabs(rv1[l]) <= tol) {
          cancel = false;
          break;
        }
        if (std::fabs(w[l - 1]) <= tol) break;
      }
      if (cancel) {
        // w[l - 1] is negligible: chase rv1[l] out with rotations from the left.
        const int nm = l - 1;
        double c = 0.0;
        double s = 1.0;
        for (int i = l; i <= k; ++i) {
          const double f = s * rv1[i];
          rv1[i] = c * rv1[i];
          if (std::fabs(f) <= tol) break;
          const double g = w[i];
          double h = 0.0;
          if (!rotation_hypot(f, g, h)) return keys::OVERFLOW;
          w[i] = h;
          h = 1.0 / h;
          c = g * h;
          s = -f * h;
          if (u) rotate(column(u, ldu, nm), column(u, ldu, i), m, c, s);
        }
      }
      double z = w[k];
      if (l == k) {
        if (z < 0.0) {
          w[k] = -z;
          if (v) {
            double* vk = column(v, ldv, k);
            for (int j = 0; j < n; ++j) vk[j] = -vk[j];
          }
        }
        break;
      }
      if (its > MAX_SWEEPS) return keys::TOO_MANY_ITERATIONS;
      // Shift from the bottom 2 x 2 minor.
      double x = w[l];
      const int nm = k - 1;
      double y = w[nm];
      double g = rv1[nm];
      double h = rv1[k];
      double f = shift_start(x, y, z, g, h);
      if (std::isinf(f)) return keys::OVERFLOW;
      // Next QR transformation.
      double c = 1.0;
      double s = 1.0;
      for (int j = l; j <= nm; ++j) {
        const int i = j + 1;
        g = rv1[i];
        y = w[i];
        h = s * g;
        g = c * g;
        if (!rotation_hypot(f, h, z)) return keys::OVERFLOW;
        rv1[j] = z;
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        if (v) rotate(column(v, ldv, j), column(v, ldv, i), n, c, s);
        if (!rotation_hypot(f, h, z)) return keys::OVERFLOW;
        w[j] = z;
        if (z != 0.0) {
          z = 1.0 / z;
          c = f * z;
          s = h * z;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        if (u) rotate(column(u, ldu, j), column(u, ldu, i), m, c, s);
      }
      rv1[l] = 0.0;
      rv1[k] = f;
      w[k] = x;
    }
  }
  return nullptr;
}

inline const char* reduce(Bidiagonal& p) {
  const double anorm = bidiagonalize(p);
  if (p.v) accumulate_right(p);
  if (p.want_u) accumulate_left(p);
  return diagonalize(p, anorm);
}


// The same problem as golub_reinsch_svd (stop and max_sweeps aside).
inline const char* svd(const matrixlib_detail::SvdProblem& q) {
  std::vector<double> rv1(static_cast<size_t>(q.n)), scratch(static_cast<size_t>(q.m));
  Bidiagonal p{q.a, q.lda, q.m, q.n, q.v, q.ldv, q.want_u, q.w, rv1.data(), scratch.data()};
  return reduce(p);
}

}  // namespace svd_reference
