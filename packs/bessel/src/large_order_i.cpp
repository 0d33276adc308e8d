// I for large order: Debye's expansion for |arg z| <= pi/3 (ZUNI1), the Airy-type expansion
// of J at the rotated argument beyond (ZUNI2), and ZBUNI, which raises the order to fnul
// when needed and recurs backward.
#include <algorithm>
#include <cmath>

#include "bessel/drivers.h"
#include "complex_arith.h"
#include "core.h"
#include "math_constants.h"

namespace bessel {

namespace {

constexpr double kCipr[4] = {1.0, 0.0, -1.0, 0.0};
constexpr double kCipi[4] = {0.0, 1.0, 0.0, -1.0};

// One expansion of I(fn, z): the exponent s1 and the value s2 it multiplies.
struct ITerm {
  double s1r, s1i;  // leading exponent (scaled form for kode 2)
  double s2r, s2i;  // phi times the sum
  double refine;    // ln|phi| (- ln|arg|/4 - aic for the Airy form)
};

// The expansion that ZUNI1 (airy = false) or ZUNI2 (airy = true) works with.
class IExpansion {
 public:
  IExpansion(double zr, double zi, int kode, bool airy, double tol)
      : zr_(zr),
        zi_(zi),
        kode_(kode),
        airy_(airy),
        tol_(tol),
        an_(airy_form_argument(zr, zi)) {}

  // first: only the leading exponent (no sums), at order fn.
  ITerm at(double fn, bool first) const {
    ITerm r{};
    double phir = 0, phii = 0, z1r = 0, z1i = 0, z2r = 0, z2i = 0;
    double ar = 0, ai = 0, asr = 0, asi = 0, bsr = 0, bsi = 0, sr = 0, si = 0;
    const int ipmtr = first ? 1 : 0;
    if (airy_) {
      ZUNHJ(an_.znr, an_.zni, fn, ipmtr, tol_, phir, phii, ar, ai, z1r, z1i, z2r, z2i, asr, asi, bsr,
            bsi);
    } else {
      int init = 0;
      DebyeWork w{};
      ZUNIK(zr_, zi_, fn, 1, ipmtr, tol_, init, phir, phii, z1r, z1i, z2r, z2i, sr, si, w);
    }
    const double bzr = airy_ ? an_.zbr : zr_;
    const double bzi = airy_ ? an_.zbi : zi_;
    if (kode_ == 1) {
      r.s1r = -z1r + z2r;
      r.s1i = -z1i + z2i;
    } else {
      // zeta2 - zeta1 - z formed as -zeta1 + fn^2 / (z + zeta2).
      double str = bzr + z2r;
      double sti = bzi + z2i;
      const double rast = fn / ZABS(str, sti);
      str = str * rast * rast;
      sti = -sti * rast * rast;
      r.s1r = -z1r + str;
      r.s1i = -z1i + sti;
      if (!first) r.s1i += airy_ ? std::fabs(zi_) : zi_;
    }
    r.refine = std::log(ZABS(phir, phii));
    if (airy_) r.refine = r.refine - 0.25 * std::log(ZABS(ar, ai)) - kAic;
    if (first) return r;
    if (airy_) {
      double air = 0, aii = 0, dair = 0, daii = 0;
      int nai = 0, ierr = 0;
      ZAIRY(ar, ai, 0, 2, air, aii, nai, ierr);
      ZAIRY(ar, ai, 1, 2, dair, daii, nai, ierr);
      double str = dair * bsr - daii * bsi;
      double sti = dair * bsi + daii * bsr;
      str += air * asr - aii * asi;
      sti += air * asi + aii * asr;
      r.s2r = phir * str - phii * sti;
      r.s2i = phir * sti + phii * str;
    } else {
      r.s2r = phir * sr - phii * si;
      r.s2i = phir * si + phii * sr;
    }
    return r;
  }

 private:
  double zr_, zi_;
  int kode_;
  bool airy_;
  double tol_;
  AiryFormArgument an_;
};

void uniform_i(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
               int& nlast, const Tolerances& t, bool airy) {
  const double tol = t.tol;
  nz = 0;
  int nd = n;
  nlast = 0;
  // Values with exponents between alim and elim in magnitude are carried scaled.
  const double cssr[3] = {1.0 / tol, 1.0, tol};
  const double csrr[3] = {tol, 1.0, 1.0 / tol};
  double bry[3] = {1.0e3 * D1MACH(1) / tol, 0.0, 0.0};
  const IExpansion form(zr, zi, kode, airy, tol);
  // The phase of J at the rotated argument (Airy form): e^{i pi fnf/2} CIP((int fnu + nd - 1) mod 4).
  const int inu = static_cast<int>(static_cast<float>(fnu));
  const double ang = kHpi * (fnu - inu);
  const double car = std::cos(ang);
  const double sar = std::sin(ang);
  const double cidi = zi > 0.0 ? -1.0 : 1.0;
  double c2r = 0, c2i = 0;
  auto set_phase = [&] {
    const int in = (inu + nd - 1) % 4;
    c2r = car * kCipr[in] - sar * kCipi[in];
    c2i = car * kCipi[in] + sar * kCipr[in];
    if (zi <= 0.0) c2i = -c2i;
  };
  set_phase();
  // Under- or overflow of the first member.
  const ITerm lead = form.at(std::max(fnu, 1.0), true);
  if (std::fabs(lead.s1r) > t.elim) {
    if (lead.s1r > 0.0) {
      nz = -1;
      return;
    }
    nz = n;
    for (int i = 0; i < n; ++i) yr[i] = yi[i] = 0.0;
    return;
  }
  double cyr[2] = {0, 0}, cyi[2] = {0, 0};
  int iflag = 2;
  for (;;) {
    const int nn = std::min(2, nd);
    bool underflow = false;
    double rs1 = 0;
    for (int i = 1; i <= nn; ++i) {
      const double fn = fnu + (nd - i);
      const ITerm term = form.at(fn, false);
      rs1 = term.s1r;
      if (std::fabs(rs1) > t.elim) {
        underflow = true;
        break;
      }
      if (i == 1) iflag = 2;
      if (std::fabs(rs1) >= t.alim) {
        // Refined test and scale.
        rs1 += term.refine;
        if (std::fabs(rs1) > t.elim) {
          underflow = true;
          break;
        }
        if (i == 1) iflag = rs1 < 0.0 ? 1 : 3;
      }
      double s2r = term.s2r, s2i = term.s2i;
      times_scaled_exp(term.s1r, term.s1i, cssr[iflag - 1], s2r, s2i);
      if (iflag == 1) {
        int nw = 0;
        ZUCHK(s2r, s2i, nw, bry[0], tol);
        if (nw != 0) {
          underflow = true;
          break;
        }
      }
      if (airy) {
        if (zi <= 0.0) s2i = -s2i;
        const double str = s2r * c2r - s2i * c2i;
        s2i = s2r * c2i + s2i * c2r;
        s2r = str;
      }
      cyr[i - 1] = s2r;
      cyi[i - 1] = s2i;
      const int m = nd - i + 1;
      yr[m - 1] = s2r * csrr[iflag - 1];
      yi[m - 1] = s2i * csrr[iflag - 1];
      if (airy) {
        const double str = -c2i * cidi;
        c2i = c2r * cidi;
        c2r = str;
      }
    }
    if (!underflow) break;
    // The top member under- or overflows: drop it and test the rest.
    if (rs1 > 0.0) {
      nz = -1;
      return;
    }
    yr[nd - 1] = 0.0;
    yi[nd - 1] = 0.0;
    ++nz;
    --nd;
    if (nd == 0) return;
    int nuf = 0;
    ZUOIK(zr, zi, fnu, kode, 1, nd, yr, yi, nuf, t);
    if (nuf < 0) {
      nz = -1;
      return;
    }
    nd -= nuf;
    nz += nuf;
    if (nd == 0) return;
    if (fnu + (nd - 1) < t.fnul) {
      nlast = nd;
      return;
    }
    set_phase();
  }
  if (nd <= 2) return;
  // Backward recurrence with scaling bands.
  const double rast = 1.0 / ZABS(zr, zi);
  const double rzr = (zr * rast + zr * rast) * rast;
  const double rzi = (-zi * rast - zi * rast) * rast;
  bry[1] = 1.0 / bry[0];
  bry[2] = D1MACH(2);
  double s1r = cyr[0], s1i = cyi[0], s2r = cyr[1], s2i = cyi[1];
  ScaledPair pair{s1r, s1i, s2r, s2i, iflag, bry, cssr, csrr};
  int k = nd - 2;
  double fn = k;
  for (int i = 3; i <= nd; ++i) {
    recur_backward(fnu + fn, rzr, rzi, s1r, s1i, s2r, s2i);
    const double qr = s2r * pair.unscale;
    const double qi = s2i * pair.unscale;
    yr[k - 1] = qr;
    yi[k - 1] = qi;
    --k;
    fn -= 1.0;
    pair.rise(qr, qi);
  }
}

}  // namespace

void ZUNI1(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           int& nlast, const Tolerances& t) {
  uniform_i(zr, zi, fnu, kode, n, yr, yi, nz, nlast, t, false);
}

void ZUNI2(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           int& nlast, const Tolerances& t) {
  uniform_i(zr, zi, fnu, kode, n, yr, yi, nz, nlast, t, true);
}

void ZBUNI(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           int nui, int& nlast, const Tolerances& t) {
  const double tol = t.tol;
  nz = 0;
  const bool airy = std::fabs(zi) > std::fabs(zr) * 1.7321;
  int nw = 0;
  if (nui == 0) {
    if (airy) {
      ZUNI2(zr, zi, fnu, kode, n, yr, yi, nw, nlast, t);
    } else {
      ZUNI1(zr, zi, fnu, kode, n, yr, yi, nw, nlast, t);
    }
    if (nw < 0) {
      nz = nw == -2 ? -2 : -1;
      return;
    }
    nz = nw;
    return;
  }
  // Two members at order fnu + n - 1 + nui, then backward recurrence.
  double fnui = nui;
  const double dfnu = fnu + (n - 1);
  const double gnu = dfnu + fnui;
  double cyr[2] = {0, 0}, cyi[2] = {0, 0};
  if (airy) {
    ZUNI2(zr, zi, gnu, kode, 2, cyr, cyi, nw, nlast, t);
  } else {
    ZUNI1(zr, zi, gnu, kode, 2, cyr, cyi, nw, nlast, t);
  }
  if (nw < 0) {
    nz = nw == -2 ? -2 : -1;
    return;
  }
  if (nw != 0) {
    nlast = n;
    return;
  }
  const double str0 = ZABS(cyr[0], cyi[0]);
  double bry[3];
  bry[0] = 1.0e3 * D1MACH(1) / tol;
  bry[1] = 1.0 / bry[0];
  bry[2] = bry[1];
  int iflag = 2;
  double ascle = bry[1];
  double csclr = 1.0;
  if (str0 <= bry[0]) {
    iflag = 1;
    ascle = bry[0];
    csclr = 1.0 / tol;
  } else if (str0 >= bry[1]) {
    iflag = 3;
    ascle = bry[2];
    csclr = tol;
  }
  double cscrr = 1.0 / csclr;
  double s1r = cyr[1] * csclr, s1i = cyi[1] * csclr;
  double s2r = cyr[0] * csclr, s2i = cyi[0] * csclr;
  const double raz = 1.0 / ZABS(zr, zi);
  const double rzr = (zr * raz + zr * raz) * raz;
  const double rzi = (-zi * raz - zi * raz) * raz;
  // One backward step; the band rises when the unscaled value leaves it.
  auto step = [&](double order, double* outr, double* outi) {
    recur_backward(order, rzr, rzi, s1r, s1i, s2r, s2i);
    const double str = s2r * cscrr;
    const double sti = s2i * cscrr;
    if (outr != nullptr) {
      *outr = str;
      *outi = sti;
    }
    if (iflag >= 3) return;
    if (std::max(std::fabs(str), std::fabs(sti)) <= ascle) return;
    ++iflag;
    ascle = bry[iflag - 1];
    s1r *= cscrr;
    s1i *= cscrr;
    s2r = str;
    s2i = sti;
    csclr *= tol;
    cscrr = 1.0 / csclr;
    s1r *= csclr;
    s1i *= csclr;
    s2r *= csclr;
    s2i *= csclr;
  };
  for (int i = 1; i <= nui; ++i) {
    step(dfnu + fnui, nullptr, nullptr);
    fnui -= 1.0;
  }
  yr[n - 1] = s2r * cscrr;
  yi[n - 1] = s2i * cscrr;
  if (n == 1) return;
  const int nl = n - 1;
  fnui = nl;
  int k = nl;
  for (int i = 1; i <= nl; ++i) {
    step(fnu + fnui, &yr[k - 1], &yi[k - 1]);
    fnui -= 1.0;
    --k;
  }
}

}  // namespace bessel
