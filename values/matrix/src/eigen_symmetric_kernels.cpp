// Householder tridiagonalisation of a real symmetric matrix and the implicit QL iteration.
#include <cmath>

#include "eigen_support.h"
#include "eigen_symmetric_kernels.h"
#include "values/message_keys.h"

namespace eigen_detail {

namespace {

constexpr int MAX_ITERATIONS = 30;

inline double sign_of(double magnitude, double sign) {
  return sign >= 0.0 ? std::fabs(magnitude) : -std::fabs(magnitude);
}

}  // namespace

// The classical row-oriented loops are rearranged to run down columns: every sum gathers its
// terms in the row-oriented order, and every element is updated by the same expression, so
// the results agree to the last bit.
void tridiagonalize(double* a, int64_t ld, int n, double* d, double* e, bool vectors, double* u,
                    double* p) {
  auto A = [a, ld](int i, int j) -> double& { return a[i + j * ld]; };

  for (int i = n - 1; i >= 1; --i) {
    const int l = i - 1;
    double h = 0.0;
    if (l > 0) {
      double scale = 0.0;
      for (int k = 0; k <= l; ++k) scale += std::fabs(A(i, k));
      if (scale == 0.0) {
        e[i] = A(i, l);
      } else {
        // u = row i / scale, kept in row i and in a contiguous copy.
        for (int k = 0; k <= l; ++k) {
          u[k] = A(i, k) / scale;
          A(i, k) = u[k];
          h += u[k] * u[k];
        }
        double f = u[l];
        double g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
        e[i] = scale * g;
        h -= f * g;
        u[l] = f - g;
        A(i, l) = u[l];

        // p = A u over the lower triangle of rows and columns 0..l.
        for (int k = 0; k <= l; ++k) p[k] = 0.0;
        for (int c = 0; c <= l; ++c) {
          const double* col = a + c * ld;
          const double uc = u[c];
          double s = p[c] + col[c] * uc;
          for (int r = c + 1; r <= l; ++r) {
            s += col[r] * u[r];
            p[r] += col[r] * uc;
          }
          p[c] = s;
        }
        if (vectors) {
          double* ci = a + i * ld;
          for (int j = 0; j <= l; ++j) ci[j] = u[j] / h;
        }
        f = 0.0;
        for (int j = 0; j <= l; ++j) {
          e[j] = p[j] / h;
          f += e[j] * u[j];
        }
        const double hh = f / (h + h);
        for (int j = 0; j <= l; ++j) e[j] = e[j] - hh * u[j];
        // A -= u q' + q u' on the lower triangle.
        for (int k = 0; k <= l; ++k) {
          double* col = a + k * ld;
          const double ek = e[k];
          const double uk = u[k];
          for (int j = k; j <= l; ++j) col[j] -= (u[j] * ek + e[j] * uk);
        }
      }
    } else {
      e[i] = A(i, l);
    }
    d[i] = h;
  }
  d[0] = 0.0;
  e[0] = 0.0;

  for (int i = 0; i < n; ++i) {
    if (!vectors) {
      d[i] = A(i, i);
      continue;
    }
    const int l = i - 1;
    if (d[i] != 0.0) {
      for (int k = 0; k <= l; ++k) u[k] = A(i, k);
      const double* ci = a + i * ld;
      for (int j = 0; j <= l; ++j) {
        double* cj = a + j * ld;
        double g = 0.0;
        for (int k = 0; k <= l; ++k) g += u[k] * cj[k];
        for (int k = 0; k <= l; ++k) cj[k] -= g * ci[k];
      }
    }
    d[i] = A(i, i);
    A(i, i) = 1.0;
    for (int j = 0; j <= l; ++j) {
      A(j, i) = 0.0;
      A(i, j) = 0.0;
    }
  }
}

const char* ql_implicit(double* d, double* e, int n, double* z, int64_t ldz) {
  for (int i = 1; i < n; ++i) e[i - 1] = e[i];
  e[n - 1] = 0.0;
  for (int l = 0; l < n; ++l) {
    int iterations = 0;
    int m = l;
    do {
      for (m = l; m < n - 1; ++m) {
        const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
        if (std::fabs(e[m]) + dd == dd) break;
      }
      if (m == l) break;
      if (iterations++ == MAX_ITERATIONS) return keys::TOO_MANY_ITERATIONS;
      double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
      double r = std::sqrt(g * g + 1.0);
      g = d[m] - d[l] + e[l] / (g + sign_of(r, g));
      double s = 1.0;
      double c = 1.0;
      double p = 0.0;
      for (int i = m - 1; i >= l; --i) {
        double f = s * e[i];
        const double b = c * e[i];
        if (std::fabs(f) >= std::fabs(g)) {
          c = g / f;
          r = std::sqrt(c * c + 1.0);
          e[i + 1] = f * r;
          s = 1.0 / r;
          c *= s;
        } else {
          s = f / g;
          r = std::sqrt(s * s + 1.0);
          e[i + 1] = g * r;
          c = 1.0 / r;
          s *= c;
        }
        g = d[i + 1] - p;
        r = (d[i] - g) * s + 2.0 * c * b;
        p = s * r;
        d[i + 1] = g + p;
        g = c * r - b;
        if (z != nullptr) {
          double* z0 = z + i * ldz;
          double* z1 = z0 + ldz;
          for (int k = 0; k < n; ++k) {
            f = z1[k];
            z1[k] = s * z0[k] + c * f;
            z0[k] = c * z0[k] - s * f;
          }
        }
      }
      d[l] = d[l] - p;
      e[l] = g;
      e[m] = 0.0;
    } while (m != l);
  }
  return nullptr;
}

}  // namespace eigen_detail
