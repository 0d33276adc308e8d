// K for large order: Debye's expansion for |arg z| <= pi/3 (ZUNK1), the Airy-type expansion
// of H2 at the rotated argument beyond (ZUNK2), each continued into the left half-plane when
// mr is not 0, and ZBUNK, which picks one.
#include <algorithm>
#include <cmath>

#include "bessel/drivers.h"
#include "complex_arith.h"
#include "core.h"
#include "math_constants.h"

namespace bessel {

namespace {

constexpr double kCr1r = 1.0, kCr1i = 1.73205080756887729;
constexpr double kCr2r = -0.5, kCr2i = -8.66025403784438647e-01;
constexpr double kCipr[4] = {1.0, 0.0, -1.0, 0.0};
constexpr double kCipi[4] = {0.0, -1.0, 0.0, 1.0};

// The parameters of one expansion at one order, kept so that the I function of the
// continuation can reuse the K function's terms.
struct Params {
  double phir = 0, phii = 0, zeta1r = 0, zeta1i = 0, zeta2r = 0, zeta2i = 0;
  double sumr = 0, sumi = 0;                                        // Debye
  double argr = 0, argi = 0, asumr = 0, asumi = 0, bsumr = 0, bsumi = 0;  // Airy type
  int init = 0;
  DebyeWork w{};
};

class KExpansion {
 public:
  KExpansion(double zr, double zi, int kode, bool airy, double tol)
      : kode_(kode),
        airy_(airy),
        tol_(tol),
        zrr_(zr < 0.0 ? -zr : zr),
        zri_(zr < 0.0 ? -zi : zi),
        an_(airy_form_argument(zrr_, zri_)) {}

  bool airy() const { return airy_; }
  double yy() const { return zri_; }
  double zrr() const { return zrr_; }
  double zri() const { return zri_; }

  // Computes p at order fn; ikflg 2 for K, 1 for I; ipmtr 1: leading terms only.
  void compute(Params& p, double fn, int ikflg, int ipmtr) const {
    if (airy_) {
      ZUNHJ(an_.znr, an_.zni, fn, ipmtr, tol_, p.phir, p.phii, p.argr, p.argi, p.zeta1r, p.zeta1i,
            p.zeta2r, p.zeta2i, p.asumr, p.asumi, p.bsumr, p.bsumi);
    } else {
      ZUNIK(zrr_, zri_, fn, ikflg, ipmtr, tol_, p.init, p.phir, p.phii, p.zeta1r, p.zeta1i,
            p.zeta2r, p.zeta2i, p.sumr, p.sumi, p.w);
    }
  }

  // The leading exponent: sign +1 for K (zeta1 - zeta2), -1 for I.
  void exponent(const Params& p, double fn, double sign, double& s1r, double& s1i) const {
    if (kode_ == 1) {
      s1r = sign * (p.zeta1r - p.zeta2r);
      s1i = sign * (p.zeta1i - p.zeta2i);
      return;
    }
    double str = (airy_ ? an_.zbr : zrr_) + p.zeta2r;
    double sti = (airy_ ? an_.zbi : zri_) + p.zeta2i;
    const double rast = fn / ZABS(str, sti);
    str = str * rast * rast;
    sti = -sti * rast * rast;
    s1r = sign * (p.zeta1r - str);
    s1i = sign * (p.zeta1i - sti);
  }

  double refine(const Params& p) const {
    double r = std::log(ZABS(p.phir, p.phii));
    if (airy_) r = r - 0.25 * std::log(ZABS(p.argr, p.argi)) - kAic;
    return r;
  }

  // phi (Ai(a) asum + c Ai'(a) bsum) with a = arg c (c = cr2 for K, 1 for I).
  void airy_value(const Params& p, bool k, double& vr, double& vi) const {
    double ar = p.argr, ai = p.argi;
    if (k) {
      ar = p.argr * kCr2r - p.argi * kCr2i;
      ai = p.argr * kCr2i + p.argi * kCr2r;
    }
    double air = 0, aii = 0, dair = 0, daii = 0;
    int nai = 0, ierr = 0;
    ZAIRY(ar, ai, 0, 2, air, aii, nai, ierr);
    ZAIRY(ar, ai, 1, 2, dair, daii, nai, ierr);
    double str = dair * p.bsumr - daii * p.bsumi;
    double sti = dair * p.bsumi + daii * p.bsumr;
    if (k) {
      const double ptr = str * kCr2r - sti * kCr2i;
      sti = str * kCr2i + sti * kCr2r;
      str = ptr;
    }
    str += air * p.asumr - aii * p.asumi;
    sti += air * p.asumi + aii * p.asumr;
    vr = str * p.phir - sti * p.phii;
    vi = str * p.phii + sti * p.phir;
  }

 private:
  int kode_;
  bool airy_;
  double tol_;
  double zrr_, zri_;
  AiryFormArgument an_;
};

void uniform_k(double zr, double zi, double fnu, int kode, int mr, int n, double* yr, double* yi,
               int& nz, const Tolerances& t, bool airy) {
  const double tol = t.tol;
  const double elim = t.elim;
  const double alim = t.alim;
  int kdflg = 1;
  nz = 0;
  // exp(-alim) = exp(-elim)/tol, about one digit above the underflow limit.
  const double cssr[3] = {1.0 / tol, 1.0, tol};
  const double csrr[3] = {tol, 1.0, 1.0 / tol};
  const double bry[3] = {1.0e3 * D1MACH(1) / tol, tol / (1.0e3 * D1MACH(1)), D1MACH(2)};
  const KExpansion form(zr, zi, kode, airy, tol);
  const int inu = static_cast<int>(static_cast<float>(fnu));
  const double fnf = fnu - inu;
  // Phase of H2 at the rotated argument (Airy form).
  const double ang = -kHpi * fnf;
  const double car = std::cos(ang);
  const double sar = std::sin(ang);
  double csr = 0, csi = 0;
  {
    const double c2r = kHpi * sar;
    const double c2i = -kHpi * car;
    const int kk = inu % 4;
    const double str = c2r * kCipr[kk] - c2i * kCipi[kk];
    const double sti = c2r * kCipi[kk] + c2i * kCipr[kk];
    csr = kCr1r * str - kCr1i * sti;
    csi = kCr1r * sti + kCr1i * str;
  }
  auto turn = [&] {  // cs times -i
    const double str = csi;
    csi = -csr;
    csr = str;
  };
  Params par[3];
  double cyr[2] = {0, 0}, cyi[2] = {0, 0};
  int kflag = 2;
  int j = 2;
  int i = 1;
  double fn = fnu;
  bool two = false;
  for (i = 1; i <= n; ++i) {
    j = 3 - j;
    fn = fnu + (i - 1);
    Params& p = par[j - 1];
    p.init = 0;
    form.compute(p, fn, 2, 0);
    double s1r = 0, s1i = 0;
    form.exponent(p, fn, 1.0, s1r, s1i);
    double rs1 = s1r;
    bool lost = std::fabs(rs1) > elim;
    if (!lost) {
      if (kdflg == 1) kflag = 2;
      if (std::fabs(rs1) >= alim) {
        // Refined test and scale.
        rs1 += form.refine(p);
        lost = std::fabs(rs1) > elim;
        if (!lost && kdflg == 1) kflag = rs1 < 0.0 ? 1 : 3;
      }
    }
    if (!lost) {
      double s2r = 0, s2i = 0;
      if (airy) {
        double vr = 0, vi = 0;
        form.airy_value(p, true, vr, vi);
        s2r = vr * csr - vi * csi;
        s2i = vr * csi + vi * csr;
      } else {
        s2r = p.phir * p.sumr - p.phii * p.sumi;
        s2i = p.phir * p.sumi + p.phii * p.sumr;
      }
      times_scaled_exp(s1r, s1i, cssr[kflag - 1], s2r, s2i);
      int nw = 0;
      if (kflag == 1) ZUCHK(s2r, s2i, nw, bry[0], tol);
      if (nw == 0) {
        if (airy && form.yy() <= 0.0) s2i = -s2i;
        cyr[kdflg - 1] = s2r;
        cyi[kdflg - 1] = s2i;
        yr[i - 1] = s2r * csrr[kflag - 1];
        yi[i - 1] = s2i * csrr[kflag - 1];
        if (airy) turn();
        if (kdflg == 2) {
          two = true;
          break;
        }
        kdflg = 2;
        continue;
      }
    }
    if (rs1 > 0.0) {
      nz = -1;
      return;
    }
    // For Re z < 0 the I function to be added overflows.
    if (zr < 0.0) {
      nz = -1;
      return;
    }
    kdflg = 1;
    yr[i - 1] = 0.0;
    yi[i - 1] = 0.0;
    ++nz;
    if (airy) turn();
    if (i == 1) continue;
    if (yr[i - 2] == 0.0 && yi[i - 2] == 0.0) continue;
    yr[i - 2] = 0.0;
    yi[i - 2] = 0.0;
    ++nz;
  }
  if (!two) i = n;
  const double razr = 1.0 / ZABS(form.zrr(), form.zri());
  const double rzr = (form.zrr() * razr + form.zrr() * razr) * razr;
  const double rzi = (-form.zri() * razr - form.zri() * razr) * razr;
  double ckr = fn * rzr;
  double cki = fn * rzi;
  int ib = i + 1;
  if (n >= ib) {
    // The last member: the whole sequence underflows or overflows with it.
    fn = fnu + (n - 1);
    Params& d = par[2];
    d.init = 0;
    form.compute(d, fn, 2, mr != 0 ? 0 : 1);
    double s1r = 0, s1i = 0;
    form.exponent(d, fn, 1.0, s1r, s1i);
    double rs1 = s1r;
    bool off = std::fabs(rs1) > elim;
    if (!off && std::fabs(rs1) >= alim) {
      rs1 += std::log(ZABS(d.phir, d.phii));
      off = std::fabs(rs1) >= elim;
    }
    if (off) {
      if (rs1 > 0.0 || zr < 0.0) {
        nz = -1;
        return;
      }
      nz = n;
      for (int m = 0; m < n; ++m) yr[m] = yi[m] = 0.0;
      return;
    }
    // Forward recurrence for the rest of the sequence.
    double s1rr = cyr[0], s1ii = cyi[0], s2r = cyr[1], s2i = cyi[1];
    ScaledPair pair{s1rr, s1ii, s2r, s2i, kflag, bry, cssr, csrr};
    pair.recur_members(ib, n, ckr, cki, rzr, rzi, yr, yi);
  }
  if (mr == 0) return;

  // Analytic continuation for Re z < 0: add the I function times i sgn.
  nz = 0;
  const double sgn = -DSIGN(kPi, static_cast<double>(mr));
  double csgni = sgn;
  if (airy && form.yy() <= 0.0) csgni = -csgni;
  const int ifn = inu + n - 1;
  double cspnr = std::cos(fnf * sgn);
  double cspni = std::sin(fnf * sgn);
  if (ifn % 2 != 0) {
    cspnr = -cspnr;
    cspni = -cspni;
  }
  if (airy) {
    // The coefficient of J that gives I: exp(i fnu hpi) at -iz in the first quadrant.
    csr = sar * csgni;
    csi = car * csgni;
    const int in = ifn % 4;
    const double c2r = kCipr[in];
    const double c2i = kCipi[in];
    const double str = csr * c2r + csi * c2i;
    csi = -csr * c2i + csi * c2r;
    csr = str;
  }
  const double asc = bry[0];
  int iuf = 0;
  int kk = n;
  // Member kk of y: the K term there times cspn plus the I term c, the scaled sum tested for
  // underflow first; kk steps down and cspn changes sign for the next order.
  auto add_i_term = [&](double cr, double ci) {
    double kr = yr[kk - 1], ki = yi[kk - 1];
    if (kode != 1) {
      int nw = 0;
      ZS1S2(form.zrr(), form.zri(), kr, ki, cr, ci, nw, asc, alim, iuf);
      nz += nw;
    }
    yr[kk - 1] = kr * cspnr - ki * cspni + cr;
    yi[kk - 1] = kr * cspni + ki * cspnr + ci;
    --kk;
    cspnr = -cspnr;
    cspni = -cspni;
  };
  kdflg = 1;
  ib = ib - 1;
  const int ic = ib - 1;
  int iflag = 2;
  int k = 1;
  bool two_i = false;
  for (k = 1; k <= n; ++k) {
    fn = fnu + (kk - 1);
    // Reuse the parameters computed for K at the same order where there are any.
    Params fresh;
    Params* d = &fresh;
    bool reuse = false;
    if (n <= 2) {
      reuse = true;
    } else if (kk == n && ib < n) {
      d = &par[2];
      reuse = false;
    } else if (kk == ib || kk == ic) {
      reuse = true;
    }
    if (reuse) {
      d = &par[j - 1];
      j = 3 - j;
    }
    if (!airy) {
      // Debye: re-sum (or compute) the I series; reused terms keep their count in init.
      if (!reuse && d == &fresh) d->init = 0;
      form.compute(*d, fn, 1, 0);
    } else if (d == &fresh) {
      form.compute(*d, fn, 1, 0);
    }
    double s1r = 0, s1i = 0;
    form.exponent(*d, fn, -1.0, s1r, s1i);
    double rs1 = s1r;
    double s2r = 0, s2i = 0;
    bool lost = std::fabs(rs1) > elim;
    if (!lost) {
      if (kdflg == 1) iflag = 2;
      if (std::fabs(rs1) >= alim) {
        rs1 += form.refine(*d);
        lost = std::fabs(rs1) > elim;
        if (!lost && kdflg == 1) iflag = rs1 < 0.0 ? 1 : 3;
      }
    }
    if (lost) {
      if (rs1 > 0.0) {
        nz = -1;
        return;
      }
    } else {
      if (airy) {
        double vr = 0, vi = 0;
        form.airy_value(*d, false, vr, vi);
        s2r = vr * csr - vi * csi;
        s2i = vr * csi + vi * csr;
      } else {
        const double str = d->phir * d->sumr - d->phii * d->sumi;
        const double sti = d->phir * d->sumi + d->phii * d->sumr;
        s2r = -csgni * sti;
        s2i = csgni * str;
      }
      times_scaled_exp(s1r, s1i, cssr[iflag - 1], s2r, s2i);
      if (iflag == 1) {
        int nw = 0;
        ZUCHK(s2r, s2i, nw, bry[0], tol);
        if (nw != 0) s2r = s2i = 0.0;
      }
    }
    if (airy && form.yy() <= 0.0) s2i = -s2i;
    cyr[kdflg - 1] = s2r;
    cyi[kdflg - 1] = s2i;
    const double c2r = s2r, c2i = s2i;
    s2r *= csrr[iflag - 1];
    s2i *= csrr[iflag - 1];
    // Add the I and K functions; the K sequence is in y.
    add_i_term(s2r, s2i);
    if (airy) turn();
    if (c2r == 0.0 && c2i == 0.0) {
      kdflg = 1;
      continue;
    }
    if (kdflg == 2) {
      two_i = true;
      break;
    }
    kdflg = 2;
  }
  if (!two_i) k = n;
  const int il = n - k;
  if (il == 0) return;
  // Backward recurrence for the rest of the I sequence, added to K with scaling bands.
  double s1r = cyr[0], s1i = cyi[0], s2r = cyr[1], s2i = cyi[1];
  ScaledPair pair{s1r, s1i, s2r, s2i, iflag, bry, cssr, csrr};
  fn = inu + il;
  for (int m = 1; m <= il; ++m) {
    recur_backward(fn + fnf, rzr, rzi, s1r, s1i, s2r, s2i);
    fn -= 1.0;
    ckr = s2r * pair.unscale;
    cki = s2i * pair.unscale;
    add_i_term(ckr, cki);
    pair.rise(ckr, cki);
  }
}

}  // namespace

void ZUNK1(double zr, double zi, double fnu, int kode, int mr, int n, double* yr, double* yi,
           int& nz, const Tolerances& t) {
  uniform_k(zr, zi, fnu, kode, mr, n, yr, yi, nz, t, false);
}

void ZUNK2(double zr, double zi, double fnu, int kode, int mr, int n, double* yr, double* yi,
           int& nz, const Tolerances& t) {
  uniform_k(zr, zi, fnu, kode, mr, n, yr, yi, nz, t, true);
}

void ZBUNK(double zr, double zi, double fnu, int kode, int mr, int n, double* yr, double* yi,
           int& nz, const Tolerances& t) {
  if (std::fabs(zi) > std::fabs(zr) * 1.7321) {
    ZUNK2(zr, zi, fnu, kode, mr, n, yr, yi, nz, t);
  } else {
    ZUNK1(zr, zi, fnu, kode, mr, n, yr, yi, nz, t);
  }
}

}  // namespace bessel
