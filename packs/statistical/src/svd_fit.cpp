// Linear least squares by singular value decomposition (Golub-Reinsch), with the user's
// basis of linfit. Arrays and matrices are indexed from 1.
#include <algorithm>
#include <cmath>
#include <vector>

#include "statistical/fitting.h"
#include "statistical/regression.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr int MAX_ITERATIONS = 30;

double sign_of(double a, double b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }

// "|x| + norm == norm" in double precision: x is negligible beside the norm.
bool negligible(double x, double norm) {
  volatile double sum = std::fabs(x) + norm;
  return sum == norm;
}

aError* interrupted(XfnCallContext* ctx) {
  return stop_requested(ctx) ? mkError(ctx, keys::INTERRUPTED, 0, 0) : nullptr;
}

}  // namespace

double hypot_scaled(double a, double b) {
  const double absa = std::fabs(a), absb = std::fabs(b);
  if (absa > absb) return absa * std::sqrt(1 + (absb / absa) * (absb / absa));
  return absb == 0 ? 0 : absb * std::sqrt(1 + (absa / absb) * (absa / absb));
}

aError* svd_decompose(XfnCallContext* ctx, double** a, int m, int n, double* w, double** v) {
  std::vector<double> rv1(n + 1, 0.0);
  double anorm = 0, g = 0, scale = 0, s = 0, f = 0, h = 0;
  int l = 0;
  for (int i = 1; i <= n; ++i) {
    if (aError* e = interrupted(ctx)) return e;
    l = i + 1;
    rv1[i] = scale * g;
    g = s = scale = 0;
    if (i <= m) {
      for (int k = i; k <= m; ++k) scale += std::fabs(a[k][i]);
      if (scale != 0) {
        for (int k = i; k <= m; ++k) {
          a[k][i] /= scale;
          s += a[k][i] * a[k][i];
        }
        f = a[i][i];
        g = -sign_of(std::sqrt(s), f);
        h = f * g - s;
        a[i][i] = f - g;
        for (int j = l; j <= n; ++j) {
          s = 0;
          for (int k = i; k <= m; ++k) s += a[k][i] * a[k][j];
          f = s / h;
          for (int k = i; k <= m; ++k) a[k][j] += f * a[k][i];
        }
        for (int k = i; k <= m; ++k) a[k][i] *= scale;
      }
    }
    w[i] = scale * g;
    g = s = scale = 0;
    if (i <= m && i != n) {
      for (int k = l; k <= n; ++k) scale += std::fabs(a[i][k]);
      if (scale != 0) {
        for (int k = l; k <= n; ++k) {
          a[i][k] /= scale;
          s += a[i][k] * a[i][k];
        }
        f = a[i][l];
        g = -sign_of(std::sqrt(s), f);
        h = f * g - s;
        a[i][l] = f - g;
        for (int k = l; k <= n; ++k) rv1[k] = a[i][k] / h;
        for (int j = l; j <= m; ++j) {
          s = 0;
          for (int k = l; k <= n; ++k) s += a[j][k] * a[i][k];
          for (int k = l; k <= n; ++k) a[j][k] += s * rv1[k];
        }
        for (int k = l; k <= n; ++k) a[i][k] *= scale;
      }
    }
    anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
  }
  // Accumulation of the right-hand transformations.
  for (int i = n; i >= 1; --i) {
    if (aError* e = interrupted(ctx)) return e;
    if (i < n) {
      if (g != 0) {
        for (int j = l; j <= n; ++j) v[j][i] = (a[i][j] / a[i][l]) / g;
        for (int j = l; j <= n; ++j) {
          s = 0;
          for (int k = l; k <= n; ++k) s += a[i][k] * v[k][j];
          for (int k = l; k <= n; ++k) v[k][j] += s * v[k][i];
        }
      }
      for (int j = l; j <= n; ++j) v[i][j] = v[j][i] = 0;
    }
    v[i][i] = 1;
    g = rv1[i];
    l = i;
  }
  // Accumulation of the left-hand transformations.
  for (int i = std::min(m, n); i >= 1; --i) {
    if (aError* e = interrupted(ctx)) return e;
    l = i + 1;
    g = w[i];
    for (int j = l; j <= n; ++j) a[i][j] = 0;
    if (g != 0) {
      g = 1 / g;
      for (int j = l; j <= n; ++j) {
        s = 0;
        for (int k = l; k <= m; ++k) s += a[k][i] * a[k][j];
        f = (s / a[i][i]) * g;
        for (int k = i; k <= m; ++k) a[k][j] += f * a[k][i];
      }
      for (int j = i; j <= m; ++j) a[j][i] *= g;
    } else {
      for (int j = i; j <= m; ++j) a[j][i] = 0;
    }
    ++a[i][i];
  }
  // Diagonalisation of the bidiagonal form by implicitly shifted QR.
  for (int k = n; k >= 1; --k) {
    if (aError* e = interrupted(ctx)) return e;
    for (int its = 1;; ++its) {
      bool cancel = true;
      int nm = 0;
      for (l = k; l >= 1; --l) {
        nm = l - 1;
        if (negligible(rv1[l], anorm)) {
          cancel = false;
          break;
        }
        if (negligible(w[nm], anorm)) break;
      }
      double c, y, z, x;
      if (cancel) {
        c = 0;
        s = 1;
        for (int i = l; i <= k; ++i) {
          f = s * rv1[i];
          rv1[i] = c * rv1[i];
          if (negligible(f, anorm)) break;
          g = w[i];
          h = hypot_scaled(f, g);
          w[i] = h;
          h = 1 / h;
          c = g * h;
          s = -f * h;
          for (int j = 1; j <= m; ++j) {
            y = a[j][nm];
            z = a[j][i];
            a[j][nm] = y * c + z * s;
            a[j][i] = z * c - y * s;
          }
        }
      }
      z = w[k];
      if (l == k) {
        if (z < 0) {
          w[k] = -z;
          for (int j = 1; j <= n; ++j) v[j][k] = -v[j][k];
        }
        break;
      }
      if (its == MAX_ITERATIONS) return mkError(ctx, keys::NOT_CONVERGING, 0, 0);
      x = w[l];
      nm = k - 1;
      y = w[nm];
      g = rv1[nm];
      h = rv1[k];
      f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
      g = hypot_scaled(f, 1);
      f = ((x - z) * (x + z) + h * ((y / (f + sign_of(g, f))) - h)) / x;
      c = s = 1;
      for (int j = l; j <= nm; ++j) {
        const int i = j + 1;
        g = rv1[i];
        y = w[i];
        h = s * g;
        g = c * g;
        z = hypot_scaled(f, h);
        rv1[j] = z;
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        for (int jj = 1; jj <= n; ++jj) {
          x = v[jj][j];
          z = v[jj][i];
          v[jj][j] = x * c + z * s;
          v[jj][i] = z * c - x * s;
        }
        z = hypot_scaled(f, h);
        w[j] = z;
        if (z != 0) {
          z = 1 / z;
          c = f * z;
          s = h * z;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        for (int jj = 1; jj <= m; ++jj) {
          y = a[jj][j];
          z = a[jj][i];
          a[jj][j] = y * c + z * s;
          a[jj][i] = z * c - y * s;
        }
      }
      rv1[l] = 0;
      rv1[k] = f;
      w[k] = x;
    }
  }
  return nullptr;
}

aError* svd_back_substitute(XfnCallContext* ctx, double** u, const double* w, double** v, int n,
                            int ma, const double* b, double* a) {
  std::vector<double> t(ma + 1, 0.0);
  for (int j = 1; j <= ma; ++j) {
    if (aError* e = interrupted(ctx)) return e;
    double s = 0;
    if (w[j] != 0) {
      for (int i = 1; i <= n; ++i) s += u[i][j] * b[i];
      s /= w[j];
    }
    t[j] = s;
  }
  for (int j = 1; j <= ma; ++j) {
    if (aError* e = interrupted(ctx)) return e;
    double s = 0;
    for (int k = 1; k <= ma; ++k) s += v[j][k] * t[k];
    a[j] = s;
  }
  return nullptr;
}

aError* svd_fit(XfnCallContext* ctx, void* argument, const double* x, const double* y,
                const double* sig, int n, double* a, int ma, double** u, double** v, double* w,
                double* chisq, BasisFunction basis) {
  std::vector<double> b(n + 1, 0.0), afunc(ma + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    if (aError* e = basis(ctx, argument, x[i], afunc.data(), ma)) return e;
    const double t = 1 / sig[i];
    for (int j = 1; j <= ma; ++j) u[i][j] = afunc[j] * t;
    b[i] = y[i] * t;
  }
  if (aError* e = svd_decompose(ctx, u, n, ma, w, v)) return e;
  double wmax = 0;
  for (int j = 1; j <= ma; ++j) wmax = std::max(wmax, w[j]);
  const double threshold = (ma * 1e-15) * wmax;
  for (int j = 1; j <= ma; ++j)
    if (threshold > w[j]) w[j] = 0;
  if (aError* e = svd_back_substitute(ctx, u, w, v, n, ma, b.data(), a)) return e;
  *chisq = 0;
  for (int i = 1; i <= n; ++i) {
    if (aError* e = basis(ctx, argument, x[i], afunc.data(), ma)) return e;
    double sum = 0;
    for (int j = 1; j <= ma; ++j) sum += a[j] * afunc[j];
    const double r = (y[i] - sum) / sig[i];
    *chisq += r * r;
  }
  return nullptr;
}

aError* linfit_basis(XfnCallContext* ctx, void* F, double x, double* afunc, int ma) {
  Anyval* r = apply_lambda_1(ctx, static_cast<Anyval*>(F), value_of(new_number(ctx, x)));
  switch (kind_of(r)) {
    case Err:
      return as<aError>(r);
    case Num:
      afunc[1] = as<aComplex>(r)->data.rp;
      return nullptr;
    case Mat: {
      const aMatrix* m = as<aMatrix>(r);
      // A result shorter than the basis has no value for the functions it lacks.
      if (static_cast<int64_t>(m->rows()) * m->cols() < ma)
        return mkError(ctx, keys::ARGUMENT_FUNCTION_ERROR, 0, 0);
      for (int j = 1; j <= ma; ++j) afunc[j] = real_at(m, (j - 1) % m->rows(), (j - 1) / m->rows());
      return nullptr;
    }
    default:
      return mkError(ctx, keys::ARGUMENT_FUNCTION_ERROR, 0, 0);
  }
}

}  // namespace statistical
