// Unitary reduction of a complex matrix to upper Hessenberg form, the accumulation of its
// transformations, and the complex square root of the shifts.
#include <cmath>

#include "eigen_complex_kernels.h"
#include "eigen_support.h"

namespace eigen_detail {

void csroot(double xr, double xi, double& yr, double& yi) {
  double s = std::sqrt(0.5 * (pythag(xr, xi) + std::fabs(xr)));
  yr = s;  // a NaN argument leaves NaNs
  yi = s;
  if (xr >= 0.0) yr = s;
  if (xi < 0.0) s = -s;
  if (xr <= 0.0) yi = s;
  if (xr < 0.0) yr = 0.5 * (xi / yi);
  if (xr > 0.0) yi = 0.5 * (xi / yr);
}

void corth(double* ar, double* ai, int64_t ld, int n, int low, int igh, double* ortr,
           double* orti, double* fr, double* fi) {
  for (int m = low + 1; m <= igh - 1; ++m) {
    double h = 0.0;
    ortr[m] = 0.0;
    orti[m] = 0.0;
    double* pr = ar + (m - 1) * ld;
    double* pi = ai + (m - 1) * ld;
    double scale = 0.0;
    for (int i = m; i <= igh; ++i) scale = scale + std::fabs(pr[i]) + std::fabs(pi[i]);
    if (scale == 0.0) continue;
    for (int i = igh; i >= m; --i) {
      ortr[i] = pr[i] / scale;
      orti[i] = pi[i] / scale;
      h = h + ortr[i] * ortr[i] + orti[i] * orti[i];
    }
    double g = std::sqrt(h);
    const double f = pythag(ortr[m], orti[m]);
    if (f == 0.0) {
      ortr[m] = g;
      pr[m] = scale;
    } else {
      h = h + f * g;
      g = g / f;
      ortr[m] = (1.0 + g) * ortr[m];
      orti[m] = (1.0 + g) * orti[m];
    }

    // (I - u u*/h) A, column by column.
    for (int j = m; j < n; ++j) {
      double* xr = ar + j * ld;
      double* xi = ai + j * ld;
      double sr = 0.0;
      double si = 0.0;
      for (int i = igh; i >= m; --i) {
        sr = sr + ortr[i] * xr[i] + orti[i] * xi[i];
        si = si + ortr[i] * xi[i] - orti[i] * xr[i];
      }
      sr = sr / h;
      si = si / h;
      for (int i = m; i <= igh; ++i) {
        xr[i] = xr[i] - sr * ortr[i] + si * orti[i];
        xi[i] = xi[i] - sr * orti[i] - si * ortr[i];
      }
    }

    // A (I - u u*/h): every row's sum is gathered column by column, in the same order.
    for (int i = 0; i <= igh; ++i) {
      fr[i] = 0.0;
      fi[i] = 0.0;
    }
    for (int j = igh; j >= m; --j) {
      const double* xr = ar + j * ld;
      const double* xi = ai + j * ld;
      const double ur = ortr[j];
      const double ui = orti[j];
      for (int i = 0; i <= igh; ++i) {
        fr[i] = fr[i] + ur * xr[i] - ui * xi[i];
        fi[i] = fi[i] + ur * xi[i] + ui * xr[i];
      }
    }
    for (int i = 0; i <= igh; ++i) {
      fr[i] = fr[i] / h;
      fi[i] = fi[i] / h;
    }
    for (int j = m; j <= igh; ++j) {
      double* xr = ar + j * ld;
      double* xi = ai + j * ld;
      const double ur = ortr[j];
      const double ui = orti[j];
      for (int i = 0; i <= igh; ++i) {
        xr[i] = xr[i] - fr[i] * ur - fi[i] * ui;
        xi[i] = xi[i] + fr[i] * ui - fi[i] * ur;
      }
    }

    ortr[m] = scale * ortr[m];
    orti[m] = scale * orti[m];
    pr[m] = -g * pr[m];
    pi[m] = -g * pi[m];
  }
}

}  // namespace eigen_detail
