// Eigenvectors of the complex triangular form left by the QR iteration, transformed back to
// vectors of the balanced matrix.
#include <algorithm>
#include <cmath>

#include "eigen_complex_kernels.h"
#include "eigen_support.h"

namespace eigen_detail {

void comqr2_vectors(double* hr, double* hi, int64_t ld, int n, int low, int igh,
                    const double* wr, const double* wi, double* zr, double* zi, int64_t ldz) {
  auto HR = [hr, ld](int i, int j) -> double& { return hr[i + j * ld]; };
  auto HI = [hi, ld](int i, int j) -> double& { return hi[i + j * ld]; };

  double norm = 0.0;
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j) norm = norm + std::fabs(HR(i, j)) + std::fabs(HI(i, j));
  if (n == 1 || norm == 0.0) return;

  // Back-substitution: the vector of eigenvalue en has the implicit last component 1 and
  // replaces column en above the diagonal.
  for (int en = n - 1; en >= 1; --en) {
    const double xr = wr[en];
    const double xi = wi[en];
    double* vr = hr + en * ld;
    double* vi = hi + en * ld;
    for (int i = en - 1; i >= 0; --i) {
      double zzr = vr[i];
      double zzi = vi[i];
      for (int j = i + 1; j <= en - 1; ++j) {
        zzr = zzr + HR(i, j) * vr[j] - HI(i, j) * vi[j];
        zzi = zzi + HR(i, j) * vi[j] + HI(i, j) * vr[j];
      }
      double yr = xr - wr[i];
      const double yi = xi - wi[i];
      if (yr == 0.0 && yi == 0.0) yr = EPS * norm;
      const auto [cr, ci] = ts::scaled_quotient(zzr, zzi, yr, yi);
      vr[i] = cr;
      vi[i] = ci;
    }
  }

  // Vectors of the roots isolated by the balancing.
  for (int i = 0; i < n - 1; ++i) {
    if (i >= low && i <= igh) continue;
    for (int j = i + 1; j < n; ++j) {
      zr[i + j * ldz] = HR(i, j);
      zi[i + j * ldz] = HI(i, j);
    }
  }

  // z = z t over rows low..igh, where t has the unit diagonal implied above; column by
  // column from the last, each element summing its terms in the row-by-row order.
  for (int j = n - 1; j >= low + 1; --j) {
    const int m = std::min(j - 1, igh);
    double* cr = zr + j * ldz;
    double* ci = zi + j * ldz;
    for (int k = low; k <= m; ++k) {
      const double tr = HR(k, j);
      const double ti = HI(k, j);
      const double* ar = zr + k * ldz;
      const double* ai = zi + k * ldz;
      for (int i = low; i <= igh; ++i) {
        cr[i] = cr[i] + ar[i] * tr - ai[i] * ti;
        ci[i] = ci[i] + ar[i] * ti + ai[i] * tr;
      }
    }
  }
}

}  // namespace eigen_detail
