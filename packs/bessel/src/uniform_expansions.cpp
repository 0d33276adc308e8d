// The two large-order expansion kernels (Debye's, ZUNIK; the Airy type, ZUNHJ) and the
// overflow/underflow pretest of an I or K sequence built on their leading terms (ZUOIK).
#include <algorithm>
#include <cmath>

#include "coefficient_tables.inc"
#include "complex_arith.h"
#include "core.h"
#include "math_constants.h"

namespace bessel {

namespace {
constexpr double kCon[2] = {3.98942280401432678e-01, 1.25331413731550025};
constexpr double kEx1 = 1.0 / 3.0;
constexpr double kEx2 = 2.0 / 3.0;
constexpr double kThpi = 4.71238898038468986;

// z/nu so small that the exponent is far beyond elim: the expansions' limiting values. True
// when that is so.
bool tiny_argument(double zr, double zi, double fnu, double& phir, double& phii, double& zeta1r,
                   double& zeta1i, double& zeta2r, double& zeta2i) {
  const double test = D1MACH(1) * 1.0e3;
  const double ac = fnu * test;
  if (!(std::fabs(zr) <= ac && std::fabs(zi) <= ac)) return false;
  zeta1r = 2.0 * std::fabs(std::log(test)) + fnu;
  zeta1i = 0.0;
  zeta2r = fnu;
  zeta2i = 0.0;
  phir = 1.0;
  phii = 0.0;
  return true;
}
}  // namespace

void ZUNIK(double zrr, double zri, double fnu, int ikflg, int ipmtr, double tol, int& init,
           double& phir, double& phii, double& zeta1r, double& zeta1i, double& zeta2r,
           double& zeta2i, double& sumr, double& sumi, DebyeWork& w) {
  double* cwrkr = w.cwrkr;
  double* cwrki = w.cwrki;
  if (init == 0) {
    const double rfn = 1.0 / fnu;
    if (tiny_argument(zrr, zri, fnu, phir, phii, zeta1r, zeta1i, zeta2r, zeta2i)) return;
    double tr = zrr * rfn;
    double ti = zri * rfn;
    const double s0r = 1.0 + (tr * tr - ti * ti);
    const double s0i = tr * ti + ti * tr;
    double srr = 0, sri = 0;
    ZSQRT(s0r, s0i, srr, sri);
    double znr = 0, zni = 0;
    ZDIV(1.0 + srr, sri, tr, ti, znr, zni);
    double lr = 0, li = 0;
    int idum = 0;
    ZLOG(znr, zni, lr, li, idum);
    zeta1r = fnu * lr;
    zeta1i = fnu * li;
    zeta2r = fnu * srr;
    zeta2i = fnu * sri;
    ZDIV(1.0, 0.0, srr, sri, tr, ti);
    tr *= rfn;
    ti *= rfn;
    ZSQRT(tr, ti, cwrkr[15], cwrki[15]);
    phir = cwrkr[15] * kCon[ikflg - 1];
    phii = cwrki[15] * kCon[ikflg - 1];
    if (ipmtr != 0) return;
    double t2r = 0, t2i = 0;
    ZDIV(1.0, 0.0, s0r, s0i, t2r, t2i);
    cwrkr[0] = 1.0;
    cwrki[0] = 0.0;
    double crfnr = 1.0, crfni = 0.0;
    double ac2 = 1.0;
    int l = 1;
    int k = 2;
    for (; k <= 15; ++k) {
      double sr = 0.0, si = 0.0;
      for (int j = 1; j <= k; ++j) {
        ++l;
        const double str = sr * t2r - si * t2i + tables::DEBYE_C[l - 1];
        si = sr * t2i + si * t2r;
        sr = str;
      }
      const double str = crfnr * tr - crfni * ti;
      crfni = crfnr * ti + crfni * tr;
      crfnr = str;
      cwrkr[k - 1] = crfnr * sr - crfni * si;
      cwrki[k - 1] = crfnr * si + crfni * sr;
      ac2 *= rfn;
      const double tst = std::fabs(cwrkr[k - 1]) + std::fabs(cwrki[k - 1]);
      if (ac2 < tol && tst < tol) break;
    }
    init = std::min(k, 15);
  }
  sumr = 0.0;
  sumi = 0.0;
  if (ikflg == 1) {
    for (int i = 0; i < init; ++i) {
      sumr += cwrkr[i];
      sumi += cwrki[i];
    }
  } else {
    double sign = 1.0;
    for (int i = 0; i < init; ++i) {
      sumr += sign * cwrkr[i];
      sumi += sign * cwrki[i];
      sign = -sign;
    }
  }
  phir = cwrkr[15] * kCon[ikflg - 1];
  phii = cwrki[15] * kCon[ikflg - 1];
}

void ZUNHJ(double zr, double zi, double fnu, int ipmtr, double tol, double& phir, double& phii,
           double& argr, double& argi, double& zeta1r, double& zeta1i, double& zeta2r,
           double& zeta2i, double& asumr, double& asumi, double& bsumr, double& bsumi) {
  using tables::AIRY_AR;
  using tables::AIRY_BR;
  using tables::ALFA;
  using tables::BETA;
  using tables::DEBYE_C;
  using tables::GAMA;
  const double rfnu = 1.0 / fnu;
  if (tiny_argument(zr, zi, fnu, phir, phii, zeta1r, zeta1i, zeta2r, zeta2i)) {
    argr = 1.0;
    argi = 0.0;
    return;
  }
  const double zbr = zr * rfnu;
  const double zbi = zi * rfnu;
  const double rfnu2 = rfnu * rfnu;
  const double fn13 = std::pow(fnu, kEx1);
  const double fn23 = fn13 * fn13;
  const double rfn13 = 1.0 / fn13;
  const double w2r = 1.0 - zbr * zbr + zbi * zbi;
  const double w2i = 0.0 - zbr * zbi - zbr * zbi;
  const double aw2 = ZABS(w2r, w2i);
  double str = 0, sti = 0;
  if (aw2 <= 0.25) {
    // Power series for |w2| <= 1/4.
    double pr[30], pi[30], ap[30];
    pr[0] = 1.0;
    pi[0] = 0.0;
    double sumar = GAMA[0];
    double sumai = 0.0;
    ap[0] = 1.0;
    int kmax = 1;
    if (aw2 >= tol) {
      int k = 2;
      for (; k <= 30; ++k) {
        pr[k - 1] = pr[k - 2] * w2r - pi[k - 2] * w2i;
        pi[k - 1] = pr[k - 2] * w2i + pi[k - 2] * w2r;
        sumar += pr[k - 1] * GAMA[k - 1];
        sumai += pi[k - 1] * GAMA[k - 1];
        ap[k - 1] = ap[k - 2] * aw2;
        if (ap[k - 1] < tol) break;
      }
      kmax = std::min(k, 30);
    }
    const double zetar = w2r * sumar - w2i * sumai;
    const double zetai = w2r * sumai + w2i * sumar;
    argr = zetar * fn23;
    argi = zetai * fn23;
    double zar = 0, zai = 0;
    ZSQRT(sumar, sumai, zar, zai);
    ZSQRT(w2r, w2i, str, sti);
    zeta2r = str * fnu;
    zeta2i = sti * fnu;
    str = 1.0 + kEx2 * (zetar * zar - zetai * zai);
    sti = 0.0 + kEx2 * (zetar * zai + zetai * zar);
    zeta1r = str * zeta2r - sti * zeta2i;
    zeta1i = str * zeta2i + sti * zeta2r;
    zar += zar;
    zai += zai;
    ZSQRT(zar, zai, str, sti);
    phir = str * rfn13;
    phii = sti * rfn13;
    if (ipmtr == 1) return;
    // ASUM and BSUM.
    double sumbr = 0.0, sumbi = 0.0;
    for (int k = 0; k < kmax; ++k) {
      sumbr += pr[k] * BETA[k];
      sumbi += pi[k] * BETA[k];
    }
    asumr = 0.0;
    asumi = 0.0;
    bsumr = sumbr;
    bsumi = sumbi;
    int l1 = 0;
    int l2 = 30;
    const double btol = tol * (std::fabs(bsumr) + std::fabs(bsumi));
    double atol = tol;
    double pp = 1.0;
    bool ias = false, ibs = false;
    // The next term of a sum: the p's times the coefficients from l on, up to the first p
    // below atol, times pp.
    auto add_term = [&](const double* coefficients, int l, double& sr, double& si) {
      double tr = 0.0, ti = 0.0;
      for (int k = 1; k <= kmax; ++k) {
        tr += pr[k - 1] * coefficients[l + k - 1];
        ti += pi[k - 1] * coefficients[l + k - 1];
        if (ap[k - 1] < atol) break;
      }
      sr += tr * pp;
      si += ti * pp;
    };
    if (rfnu2 >= tol) {
      for (int is = 2; is <= 7; ++is) {
        atol /= rfnu2;
        pp *= rfnu2;
        if (!ias) {
          add_term(ALFA, l1, asumr, asumi);
          if (pp < tol) ias = true;
        }
        if (!ibs) {
          add_term(BETA, l2, bsumr, bsumi);
          if (pp < btol) ibs = true;
        }
        if (ias && ibs) break;
        l1 += 30;
        l2 += 30;
      }
    }
    asumr += 1.0;
    pp = rfnu * rfn13;
    bsumr *= pp;
    bsumi *= pp;
    return;
  }
  // |w2| > 1/4.
  double wr = 0, wi = 0;
  ZSQRT(w2r, w2i, wr, wi);
  if (wr < 0.0) wr = 0.0;
  if (wi < 0.0) wi = 0.0;
  double zar = 0, zai = 0, zcr = 0, zci = 0;
  ZDIV(1.0 + wr, wi, zbr, zbi, zar, zai);
  int idum = 0;
  ZLOG(zar, zai, zcr, zci, idum);
  if (zci < 0.0) zci = 0.0;
  if (zci > kHpi) zci = kHpi;
  if (zcr < 0.0) zcr = 0.0;
  const double zthr = (zcr - wr) * 1.5;
  const double zthi = (zci - wi) * 1.5;
  zeta1r = zcr * fnu;
  zeta1i = zci * fnu;
  zeta2r = wr * fnu;
  zeta2i = wi * fnu;
  const double azth = ZABS(zthr, zthi);
  double ang = kThpi;
  if (!(zthr >= 0.0 && zthi < 0.0)) {
    ang = kHpi;
    if (zthr != 0.0) {
      ang = std::atan(zthi / zthr);
      if (zthr < 0.0) ang += kPi;
    }
  }
  double pp = std::pow(azth, kEx2);
  ang *= kEx2;
  const double zetar = pp * std::cos(ang);
  double zetai = pp * std::sin(ang);
  if (zetai < 0.0) zetai = 0.0;
  argr = zetar * fn23;
  argi = zetai * fn23;
  double rtztr = 0, rtzti = 0;
  ZDIV(zthr, zthi, zetar, zetai, rtztr, rtzti);
  ZDIV(rtztr, rtzti, wr, wi, zar, zai);
  ZSQRT(zar + zar, zai + zai, str, sti);
  phir = str * rfn13;
  phii = sti * rfn13;
  if (ipmtr == 1) return;
  const double raw = 1.0 / std::sqrt(aw2);
  str = wr * raw;
  sti = -wi * raw;
  const double tfnr = str * rfnu * raw;
  const double tfni = sti * rfnu * raw;
  const double razth = 1.0 / azth;
  str = zthr * razth;
  sti = -zthi * razth;
  const double rzthr = str * razth * rfnu;
  const double rzthi = sti * razth * rfnu;
  zcr = rzthr * AIRY_AR[1];
  zci = rzthi * AIRY_AR[1];
  const double raw2 = 1.0 / aw2;
  str = w2r * raw2;
  sti = -w2i * raw2;
  const double t2r = str * raw2;
  const double t2i = sti * raw2;
  str = t2r * DEBYE_C[1] + DEBYE_C[2];
  sti = t2i * DEBYE_C[1];
  double upr[14], upi[14], crr[14], cri[14], drr[14], dri[14];
  upr[1] = str * tfnr - sti * tfni;
  upi[1] = str * tfni + sti * tfnr;
  bsumr = upr[1] + zcr;
  bsumi = upi[1] + zci;
  asumr = 0.0;
  asumi = 0.0;
  if (rfnu >= tol) {
    double przthr = rzthr, przthi = rzthi;
    double ptfnr = tfnr, ptfni = tfni;
    upr[0] = 1.0;
    upi[0] = 0.0;
    pp = 1.0;
    const double btol = tol * (std::fabs(bsumr) + std::fabs(bsumi));
    int ks = 0;
    int kp1 = 2;
    int l = 3;
    bool ias = false, ibs = false;
    // The next term of a sum, from its start s: the c's times the u's before member lr + 1,
    // last first. It is added to (r, i); true when it and pp are below t: the sum is done.
    auto add_term = [&](int lr, double sr, double si, const double* cr, const double* ci,
                        double t, double& r, double& i) {
      int ju = lr + 1;
      for (int jr = 1; jr <= lr; ++jr) {
        --ju;
        sr += cr[jr - 1] * upr[ju - 1] - ci[jr - 1] * upi[ju - 1];
        si += cr[jr - 1] * upi[ju - 1] + ci[jr - 1] * upr[ju - 1];
      }
      r += sr;
      i += si;
      return pp < t && std::fabs(sr) + std::fabs(si) < t;
    };
    for (int lr = 2; lr <= 12; lr += 2) {
      const int lrp1 = lr + 1;
      // Two more CR, DR and UP for two more terms of the sums.
      for (int k = lr; k <= lrp1; ++k) {
        ++ks;
        ++kp1;
        ++l;
        zar = DEBYE_C[l - 1];
        zai = 0.0;
        for (int j = 2; j <= kp1; ++j) {
          ++l;
          str = zar * t2r - t2i * zai + DEBYE_C[l - 1];
          zai = zar * t2i + zai * t2r;
          zar = str;
        }
        str = ptfnr * tfnr - ptfni * tfni;
        ptfni = ptfnr * tfni + ptfni * tfnr;
        ptfnr = str;
        upr[kp1 - 1] = ptfnr * zar - ptfni * zai;
        upi[kp1 - 1] = ptfni * zar + ptfnr * zai;
        crr[ks - 1] = przthr * AIRY_BR[ks];
        cri[ks - 1] = przthi * AIRY_BR[ks];
        str = przthr * rzthr - przthi * rzthi;
        przthi = przthr * rzthi + przthi * rzthr;
        przthr = str;
        drr[ks - 1] = przthr * AIRY_AR[ks + 1];
        dri[ks - 1] = przthi * AIRY_AR[ks + 1];
      }
      pp *= rfnu2;
      if (!ias) ias = add_term(lr, upr[lrp1 - 1], upi[lrp1 - 1], crr, cri, tol, asumr, asumi);
      if (!ibs) {
        const double sr = upr[lr + 1] + upr[lrp1 - 1] * zcr - upi[lrp1 - 1] * zci;
        const double si = upi[lr + 1] + upr[lrp1 - 1] * zci + upi[lrp1 - 1] * zcr;
        ibs = add_term(lr, sr, si, drr, dri, btol, bsumr, bsumi);
      }
      if (ias && ibs) break;
    }
  }
  asumr += 1.0;
  str = -bsumr * rfn13;
  sti = -bsumi * rfn13;
  ZDIV(str, sti, rtztr, rtzti, bsumr, bsumi);
}

void ZUOIK(double zr, double zi, double fnu, int kode, int ikflg, int n, double* yr, double* yi,
           int& nuf, const Tolerances& t) {
  const double tol = t.tol;
  nuf = 0;
  int nn = n;
  double zrr = zr, zri = zi;
  if (zr < 0.0) {
    zrr = -zr;
    zri = -zi;
  }
  const double zbr = zrr, zbi = zri;
  const int iform = std::fabs(zi) > std::fabs(zr) * 1.7321 ? 2 : 1;
  double gnu = std::max(fnu, 1.0);
  if (ikflg != 1) {
    const double fnn = nn;
    const double gnn = fnu + fnn - 1.0;
    gnu = std::max(gnn, fnn);
  }
  // Only |arg|, |phi| and the real parts of zeta1, zeta2 and zb are needed.
  double znr = zri, zni = -zrr;
  if (zi <= 0.0) znr = -znr;
  double phir = 0, phii = 0, argr = 0, argi = 0, zeta1r = 0, zeta1i = 0, zeta2r = 0, zeta2i = 0;
  double sumr = 0, sumi = 0, asumr = 0, asumi = 0, bsumr = 0, bsumi = 0;
  double aarg = 0;
  DebyeWork work{};
  double czr = 0, czi = 0;
  auto leading = [&](double order) {
    if (iform == 1) {
      int init = 0;
      ZUNIK(zrr, zri, order, ikflg, 1, tol, init, phir, phii, zeta1r, zeta1i, zeta2r, zeta2i, sumr,
            sumi, work);
    } else {
      ZUNHJ(znr, zni, order, 1, tol, phir, phii, argr, argi, zeta1r, zeta1i, zeta2r, zeta2i, asumr,
            asumi, bsumr, bsumi);
      aarg = ZABS(argr, argi);
    }
    czr = -zeta1r + zeta2r;
    czi = -zeta1i + zeta2i;
    if (kode != 1) {
      czr -= zbr;
      czi -= zbi;
    }
  };
  // exp(cz) phi (arg^-1/4 / (2 sqrt pi)) / tol underflows? (rcz is the refined exponent)
  auto underflows = [&](double rcz) {
    const double ascle = 1.0e3 * D1MACH(1) / tol;
    double str = 0, sti = 0;
    int idum = 0;
    ZLOG(phir, phii, str, sti, idum);
    czr += str;
    czi += sti;
    if (iform != 1) {
      ZLOG(argr, argi, str, sti, idum);
      czr = czr - 0.25 * str - kAic;
      czi -= 0.25 * sti;
    }
    const double ax = std::exp(rcz) / tol;
    const double ay = czi;
    int nw = 0;
    ZUCHK(ax * std::cos(ay), ax * std::sin(ay), nw, ascle, tol);
    return nw != 0;
  };
  auto refine = [&](double rcz) {
    rcz += std::log(ZABS(phir, phii));
    if (iform == 2) rcz = rcz - 0.25 * std::log(aarg) - kAic;
    return rcz;
  };
  leading(gnu);
  if (ikflg != 1) {
    czr = -czr;
    czi = -czi;
  }
  double rcz = czr;
  bool all_zero = false;
  if (rcz > t.elim) {
    nuf = -1;
    return;
  }
  if (rcz >= t.alim) {
    // Overflow test.
    rcz = refine(rcz);
    if (rcz > t.elim) {
      nuf = -1;
      return;
    }
  } else if (rcz < -t.elim) {
    all_zero = true;
  } else if (rcz <= -t.alim) {
    // Underflow test.
    rcz = refine(rcz);
    all_zero = rcz <= -t.elim || underflows(rcz);
  }
  if (all_zero) {
    for (int i = 0; i < nn; ++i) yr[i] = yi[i] = 0.0;
    nuf = nn;
    return;
  }
  if (ikflg == 2 || n == 1) return;
  // Underflows at the top of an I sequence.
  for (;;) {
    leading(fnu + (nn - 1));
    rcz = czr;
    bool zero = rcz < -t.elim;
    if (!zero) {
      if (rcz > -t.alim) return;
      rcz = refine(rcz);
      zero = rcz <= -t.elim || underflows(rcz);
      if (!zero) return;
    }
    yr[nn - 1] = 0.0;
    yi[nn - 1] = 0.0;
    --nn;
    ++nuf;
    if (nn == 0) return;
  }
}

}  // namespace bessel
