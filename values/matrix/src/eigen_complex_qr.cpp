// Shifted QR iteration on a complex upper Hessenberg matrix, with or without the
// accumulation of the transformations.
#include <algorithm>
#include <cmath>

#include "eigen_complex_kernels.h"
#include "eigen_support.h"
#include "values/message_keys.h"

namespace eigen_detail {

namespace {

// Norm of a plane rotation: the square root of three squares summed in extended precision.
inline double rotation_norm(double a, double b, double c) {
  const long double la = a, lb = b, lc = c;
  return static_cast<double>(std::sqrt(la * la + lb * lb + lc * lc));
}

// Rows first to last of a complex column times sr + i si.
inline void scale_column(double* re, double* im, int first, int last, double sr, double si) {
  for (int i = first; i <= last; ++i) {
    const double yr = re[i];
    const double yi = im[i];
    re[i] = sr * yr - si * yi;
    im[i] = sr * yi + si * yr;
  }
}

// The inverse step on columns a and b over rows first..last: a <- x a + s b and
// b <- conj(x) b - s a, x = xr + i xi and s real. Row real_row of a (its subdiagonal element)
// is real: its imaginary part reads as 0 and is not written; -1 for none.
inline void rotate_columns(double* ar, double* ai, double* br, double* bi, int first, int last,
                           double xr, double xi, double s, int real_row) {
  for (int i = first; i <= last; ++i) {
    const double yr = ar[i];
    const double yi = i != real_row ? ai[i] : 0.0;
    const double zzr = br[i];
    const double zzi = bi[i];
    if (i != real_row) ai[i] = xr * yi + xi * yr + s * zzi;
    ar[i] = xr * yr - xi * yi + s * zzr;
    br[i] = xr * zzr + xi * zzi - s * yr;
    bi[i] = xr * zzi - xi * zzr - s * yi;
  }
}

// z = I, then the Householder transformations of corth applied to it.
void accumulate_corth(const double* hr, const double* hi, int64_t ld, int n, int low, int igh,
                      double* ortr, double* orti, double* zr, double* zi, int64_t ldz) {
  for (int j = 0; j < n; ++j) {
    double* cr = zr + j * ldz;
    double* ci = zi + j * ldz;
    for (int i = 0; i < n; ++i) {
      cr[i] = 0.0;
      ci[i] = 0.0;
    }
    cr[j] = 1.0;
  }
  for (int i = igh - 1; i >= low + 1; --i) {
    if (ortr[i] == 0.0 && orti[i] == 0.0) continue;
    const double sub_r = hr[i + (i - 1) * ld];
    const double sub_i = hi[i + (i - 1) * ld];
    if (sub_r == 0.0 && sub_i == 0.0) continue;
    // The negative of the h formed in corth.
    const double norm = sub_r * ortr[i] + sub_i * orti[i];
    const double* ur = hr + (i - 1) * ld;
    const double* ui = hi + (i - 1) * ld;
    for (int k = i + 1; k <= igh; ++k) {
      ortr[k] = ur[k];
      orti[k] = ui[k];
    }
    for (int j = i; j <= igh; ++j) {
      double* cr = zr + j * ldz;
      double* ci = zi + j * ldz;
      double sr = 0.0;
      double si = 0.0;
      for (int k = i; k <= igh; ++k) {
        sr = sr + ortr[k] * cr[k] + orti[k] * ci[k];
        si = si + ortr[k] * ci[k] - orti[k] * cr[k];
      }
      sr = sr / norm;
      si = si / norm;
      for (int k = i; k <= igh; ++k) {
        cr[k] = cr[k] + sr * ortr[k] - si * orti[k];
        ci[k] = ci[k] + sr * orti[k] + si * ortr[k];
      }
    }
  }
}

template <bool Vectors>
const char* iterate(double* hr, double* hi, int64_t ld, int n, int low, int igh, double* wr,
                    double* wi, double* zr, double* zi, int64_t ldz, int max_steps) {
  auto HR = [hr, ld](int i, int j) -> double& { return hr[i + j * ld]; };
  auto HI = [hi, ld](int i, int j) -> double& { return hi[i + j * ld]; };

  // Real subdiagonal elements.
  for (int i = low + 1; i <= igh; ++i) {
    if (HI(i, i - 1) == 0.0) continue;
    const int ll = std::min(i + 1, igh);
    const double norm = pythag(HR(i, i - 1), HI(i, i - 1));
    const double yr = HR(i, i - 1) / norm;
    const double yi = HI(i, i - 1) / norm;
    HR(i, i - 1) = norm;
    HI(i, i - 1) = 0.0;
    const int row_end = Vectors ? n - 1 : igh;
    for (int j = i; j <= row_end; ++j) {
      const double si = yr * HI(i, j) - yi * HR(i, j);
      HR(i, j) = yr * HR(i, j) + yi * HI(i, j);
      HI(i, j) = si;
    }
    double* cr = hr + i * ld;
    double* ci = hi + i * ld;
    for (int j = Vectors ? 0 : low; j <= ll; ++j) {
      const double si = yr * ci[j] + yi * cr[j];
      cr[j] = yr * cr[j] - yi * ci[j];
      ci[j] = si;
    }
    if (Vectors) {
      double* vr = zr + i * ldz;
      double* vi = zi + i * ldz;
      for (int j = low; j <= igh; ++j) {
        const double si = yr * vi[j] + yi * vr[j];
        vr[j] = yr * vr[j] - yi * vi[j];
        vi[j] = si;
      }
    }
  }

  // Roots isolated by the balancing.
  for (int i = 0; i < n; ++i) {
    if (i >= low && i <= igh) continue;
    wr[i] = HR(i, i);
    wi[i] = HI(i, i);
  }

  int en = igh;
  double tr = 0.0;
  double ti = 0.0;
  while (en >= low) {
    int its = 0;
    const int enm1 = en - 1;
    for (;;) {
      int l = en;
      for (; l > low; --l) {
        const double tst = std::fabs(HR(l - 1, l - 1)) + std::fabs(HI(l - 1, l - 1)) +
                           std::fabs(HR(l, l)) + std::fabs(HI(l, l));
        if (std::fabs(HR(l, l - 1)) <= EPS * tst) break;
      }
      if (l == en) {  // a root
        if (Vectors) {
          HR(en, en) = HR(en, en) + tr;
          HI(en, en) = HI(en, en) + ti;
          wr[en] = HR(en, en);
          wi[en] = HI(en, en);
        } else {
          wr[en] = HR(en, en) + tr;
          wi[en] = HI(en, en) + ti;
        }
        en = enm1;
        break;
      }
      if (its >= max_steps) return keys::TOO_MANY_ITERATIONS;

      double sr = 0.0;
      double si = 0.0;
      if (its == 10 || its == 20) {  // exceptional shift
        // With l = en - 1 = 0 there is no element h(en-1, en-2): it counts as 0.
        sr = std::fabs(HR(en, enm1)) + (en >= 2 ? std::fabs(HR(enm1, en - 2)) : 0.0);
        si = 0.0;
      } else {
        sr = HR(en, en);
        si = HI(en, en);
        double xr = HR(enm1, en) * HR(en, enm1);
        double xi = HI(enm1, en) * HR(en, enm1);
        if (xr != 0.0 || xi != 0.0) {
          const double yr = (HR(enm1, enm1) - sr) / 2.0;
          const double yi = (HI(enm1, enm1) - si) / 2.0;
          double zzr = 0.0, zzi = 0.0;
          csroot(yr * yr - yi * yi + xr, 2.0 * yr * yi + xi, zzr, zzi);
          if (yr * zzr + yi * zzi < 0.0) {
            zzr = -zzr;
            zzi = -zzi;
          }
          const auto step = ts::scaled_quotient(xr, xi, yr + zzr, yi + zzi);
          xr = step.re;
          xi = step.im;
          sr = sr - xr;
          si = si - xi;
        }
      }
      for (int i = low; i <= en; ++i) {
        HR(i, i) = HR(i, i) - sr;
        HI(i, i) = HI(i, i) - si;
      }
      tr = tr + sr;
      ti = ti + si;
      ++its;

      // Reduce to triangle (rows).
      const int row_last = Vectors ? n - 1 : en;
      for (int i = l + 1; i <= en; ++i) {
        sr = HR(i, i - 1);
        HR(i, i - 1) = 0.0;
        const double norm = rotation_norm(HR(i - 1, i - 1), HI(i - 1, i - 1), sr);
        const double xr = HR(i - 1, i - 1) / norm;
        wr[i - 1] = xr;
        const double xi = HI(i - 1, i - 1) / norm;
        wi[i - 1] = xi;
        HR(i - 1, i - 1) = norm;
        HI(i - 1, i - 1) = 0.0;
        const double s = sr / norm;
        HI(i, i - 1) = s;
        double* pr = hr + (i - 1) + static_cast<int64_t>(i) * ld;
        double* pi = hi + (i - 1) + static_cast<int64_t>(i) * ld;
        for (int j = i; j <= row_last; ++j, pr += ld, pi += ld) {
          const double yr = pr[0];
          const double yi = pi[0];
          const double zzr = pr[1];
          const double zzi = pi[1];
          pr[0] = xr * yr + xi * yi + s * zzr;
          pi[0] = xr * yi - xi * yr + s * zzi;
          pr[1] = xr * zzr - xi * zzi - s * yr;
          pi[1] = xr * zzi + xi * zzr - s * yi;
        }
      }
      si = HI(en, en);
      if (si != 0.0) {
        const double norm = pythag(HR(en, en), si);
        sr = HR(en, en) / norm;
        si = si / norm;
        HR(en, en) = norm;
        HI(en, en) = 0.0;
        if (Vectors) {
          for (int j = en + 1; j < n; ++j) {
            const double yr = HR(en, j);
            const double yi = HI(en, j);
            HR(en, j) = sr * yr + si * yi;
            HI(en, j) = sr * yi - si * yr;
          }
        }
      }

      // Inverse operation (columns).
      const int col_first = Vectors ? 0 : l;
      for (int j = l + 1; j <= en; ++j) {
        const double xr = wr[j - 1];
        const double xi = wi[j - 1];
        const double s = HI(j, j - 1);
        rotate_columns(hr + (j - 1) * ld, hi + (j - 1) * ld, hr + j * ld, hi + j * ld, col_first,
                       j, xr, xi, s, j);
        if (Vectors)
          rotate_columns(zr + (j - 1) * ldz, zi + (j - 1) * ldz, zr + j * ldz, zi + j * ldz, low,
                         igh, xr, xi, s, -1);
      }
      if (si != 0.0) {
        scale_column(hr + en * ld, hi + en * ld, col_first, en, sr, si);
        if (Vectors) scale_column(zr + en * ldz, zi + en * ldz, low, igh, sr, si);
      }
    }
  }
  return nullptr;
}

}  // namespace

const char* comqr(double* hr, double* hi, int64_t ld, int n, int low, int igh, double* wr,
                  double* wi, int max_steps) {
  return iterate<false>(hr, hi, ld, n, low, igh, wr, wi, nullptr, nullptr, 0, max_steps);
}

const char* comqr2(double* hr, double* hi, int64_t ld, int n, int low, int igh, double* ortr,
                   double* orti, double* wr, double* wi, double* zr, double* zi, int64_t ldz,
                   int max_steps) {
  accumulate_corth(hr, hi, ld, n, low, igh, ortr, orti, zr, zi, ldz);
  if (const char* key = iterate<true>(hr, hi, ld, n, low, igh, wr, wi, zr, zi, ldz, max_steps))
    return key;
  comqr2_vectors(hr, hi, ld, n, low, igh, wr, wi, zr, zi, ldz);
  return nullptr;
}

}  // namespace eigen_detail
