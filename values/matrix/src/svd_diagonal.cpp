// Implicitly shifted QR sweeps on the bidiagonal, from the last value to the first. The
// rotations of U and V run down whole columns.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "svd_kernels.h"
#include "values/message_keys.h"

namespace matrixlib_detail::svd {
namespace {

constexpr double EPSILON = 2.220446049250313e-16;  // 2^-52
// Below this square the direct hypotenuse loses precision to subnormals.
constexpr double TINY_SQUARE = DBL_MIN / DBL_EPSILON;

// sqrt(a^2 + b^2) formed from the squares; false when a square is beyond the double range.
bool rotation_hypot(double a, double b, double& out) {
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
double shift_start(long double x, long double y, long double z, long double g, long double h) {
  long double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0L * h * y);
  const long double r = std::sqrt(f * f + 1.0L);
  f = ((x - z) * (x + z) + h * ((y / (f + (f >= 0 ? r : -r))) - h)) / x;
  return static_cast<double>(f);
}

// (y, z) <- (y c + z s, z c - y s) down two columns, compiled for each vector width.
inline __attribute__((always_inline)) void rotate_loop(double* __restrict y, double* __restrict z,
                                                       int64_t len, double c, double s) {
  for (int64_t k = 0; k < len; ++k) {
    const double yk = y[k];
    const double zk = z[k];
    y[k] = yk * c + zk * s;
    z[k] = zk * c - yk * s;
  }
}

__attribute__((target("avx512f"))) void rotate_avx512(double* __restrict y, double* __restrict z,
                                                      int64_t len, double c, double s) {
  rotate_loop(y, z, len, c, s);
}

__attribute__((target("avx2"))) void rotate_avx2(double* __restrict y, double* __restrict z,
                                                int64_t len, double c, double s) {
  rotate_loop(y, z, len, c, s);
}

void rotate(double* __restrict y, double* __restrict z, int64_t len, double c, double s) {
  switch (matrixlib_detail::simd_level()) {
    case matrixlib_detail::SimdLevel::Avx512: return rotate_avx512(y, z, len, c, s);
    case matrixlib_detail::SimdLevel::Avx2: return rotate_avx2(y, z, len, c, s);
    default: return rotate_loop(y, z, len, c, s);
  }
}

}  // namespace

const char* diagonalize(const SvdProblem& p, double* rv1, double anorm) {
  const int m = p.m;
  const int n = p.n;
  double* w = p.w;
  double* u = p.want_u ? p.a : nullptr;
  const int64_t ldu = p.lda;
  double* v = p.v;
  const int64_t ldv = p.ldv;
  const double tol = anorm * EPSILON;
  for (int k = n - 1; k >= 0; --k) {
    if (stopped(p)) return keys::INTERRUPTED;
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
          if (u) rotate(u + nm * ldu, u + i * ldu, m, c, s);
        }
      }
      double z = w[k];
      if (l == k) {
        if (z < 0.0) {
          w[k] = -z;
          if (v) {
            double* vk = v + k * ldv;
            for (int j = 0; j < n; ++j) vk[j] = -vk[j];
          }
        }
        break;
      }
      if (its > p.max_sweeps) return keys::TOO_MANY_ITERATIONS;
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
        if (v) rotate(v + j * ldv, v + i * ldv, n, c, s);
        if (!rotation_hypot(f, h, z)) return keys::OVERFLOW;
        w[j] = z;
        if (z != 0.0) {
          z = 1.0 / z;
          c = f * z;
          s = h * z;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        if (u) rotate(u + j * ldu, u + i * ldu, m, c, s);
      }
      rv1[l] = 0.0;
      rv1[k] = f;
      w[k] = x;
    }
  }
  return nullptr;
}

}  // namespace matrixlib_detail::svd
