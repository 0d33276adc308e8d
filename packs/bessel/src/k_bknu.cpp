// K for Re z >= 0 (ZBKNU): the series for |z| <= 2, Miller's algorithm above, then forward
// recurrence with three scaling bands; an underflow on the way is settled through ZKSCL.
#include <algorithm>
#include <cmath>

#include "complex_arith.h"
#include "core.h"
#include "math_constants.h"

namespace bessel {

namespace {

constexpr int kKmax = 30;
constexpr double kSpi = 1.90985931710274403;
constexpr double kFpi = 1.89769999331517738;
constexpr double kCc[8] = {5.77215664901532861e-01,  -4.20026350340952355e-02,
                           -4.21977345555443367e-02, 7.21894324666309954e-03,
                           -2.15241674114950973e-04, -2.01348547807882387e-05,
                           1.13302723198169588e-06,  6.11609510448141582e-09};

}  // namespace

void ZBKNU(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           const Tolerances& t) {
  const double tol = t.tol;
  const double elim = t.elim;
  const double alim = t.alim;
  const double caz = ZABS(zr, zi);
  const double cssr[3] = {1.0 / tol, 1.0, tol};
  const double csrr[3] = {tol, 1.0, 1.0 / tol};
  double bry[3];
  bry[0] = 1.0e3 * D1MACH(1) / tol;
  bry[1] = 1.0 / bry[0];
  bry[2] = D1MACH(2);
  nz = 0;
  int iflag = 0;
  int koded = kode;
  const double rcaz = 1.0 / caz;
  double str = zr * rcaz;
  double sti = -zi * rcaz;
  const double rzr = (str + str) * rcaz;
  const double rzi = (sti + sti) * rcaz;
  int inu = static_cast<int>(static_cast<float>(fnu + 0.5));
  const double dnu = fnu - inu;
  const bool half_odd = std::fabs(dnu) == 0.5;
  double dnu2 = 0.0;
  if (std::fabs(dnu) > tol) dnu2 = dnu * dnu;
  int idum = 0;
  int kflag = 2;
  double s1r = 0, s1i = 0, s2r = 0, s2i = 0;
  double ckr = 0, cki = 0;
  double zdr = zr, zdi = zi;

  // Members 1 and 2 unscaled by band kflag.
  auto store_first = [&]() -> bool {  // label 240; true when done
    const double s = csrr[kflag - 1];
    yr[0] = s1r * s;
    yi[0] = s1i * s;
    if (n == 1) return true;
    yr[1] = s2r * s;
    yi[1] = s2i * s;
    return n == 2;
  };
  // Forward recurrence for members kk + 1 .. n with band changes (label 250).
  auto recur_rest = [&](int kk) {
    ++kk;
    if (kk > n) return;
    ScaledPair pair{s1r, s1i, s2r, s2i, kflag, bry, cssr, csrr};
    pair.recur_members(kk, n, ckr, cki, rzr, rzi, yr, yi);
  };
  // The scaled members after an underflow, settled by ZKSCL (label 270).
  auto rescale = [&] {
    yr[0] = s1r;
    yi[0] = s1i;
    if (n != 1) {
      yr[1] = s2r;
      yi[1] = s2i;
    }
    ZKSCL(zdr, zdi, fnu, n, yr, yi, nz, rzr, rzi, bry[0], tol, elim);
    const int left = n - nz;
    if (left <= 0) return;
    int kk = nz + 1;
    s1r = yr[kk - 1];
    s1i = yi[kk - 1];
    yr[kk - 1] = s1r * csrr[0];
    yi[kk - 1] = s1i * csrr[0];
    if (left == 1) return;
    kk = nz + 2;
    s2r = yr[kk - 1];
    s2i = yi[kk - 1];
    yr[kk - 1] = s2r * csrr[0];
    yi[kk - 1] = s2i * csrr[0];
    if (left == 2) return;
    const double t2 = fnu + (kk - 1);
    ckr = t2 * rzr;
    cki = t2 * rzi;
    kflag = 1;
    recur_rest(kk);
  };
  // Band-scaled forward recurrence from order dnu + inub to dnu + inu (label 225).
  auto recur_to_fnu = [&](int inub) {
    ScaledPair pair{s1r, s1i, s2r, s2i, kflag, bry, cssr, csrr};
    for (int i = inub; i <= inu; ++i) {
      recur_forward(ckr, cki, rzr, rzi, s1r, s1i, s2r, s2i);
      pair.rise(s2r * pair.unscale, s2i * pair.unscale);
    }
    if (n == 1) {
      s1r = s2r;
      s1i = s2i;
    }
    if (!store_first()) recur_rest(2);
  };
  // Forward recurrence from K(dnu), K(dnu + 1) in s1, s2 (label 210).
  auto forward = [&] {
    str = dnu + 1.0;
    ckr = str * rzr;
    cki = str * rzi;
    if (n == 1) --inu;
    if (inu <= 0) {
      if (n <= 1) {
        s1r = s2r;
        s1i = s2i;
      }
      zdr = zr;
      zdi = zi;
      if (iflag == 1) {
        rescale();
        return;
      }
      if (!store_first()) recur_rest(2);
      return;
    }
    if (iflag != 1) {
      recur_to_fnu(1);
      return;
    }
    // Forward recurrence on scaled values while they underflow (label 261).
    const double helim = 0.5 * elim;
    const double celmr = std::exp(-elim);
    const double ascle = bry[0];
    double cyr[2] = {0, 0}, cyi[2] = {0, 0};
    zdr = zr;
    zdi = zi;
    int ic = -1;
    int j = 2;
    for (int i = 1; i <= inu; ++i) {
      recur_forward(ckr, cki, rzr, rzi, s1r, s1i, s2r, s2i);
      const double as = ZABS(s2r, s2i);
      const double alas = std::log(as);
      double p1r = 0, p1i = 0;
      if (-zdr + alas >= -elim && unscaled_member(s2r, s2i, zdr, zdi, ascle, tol, p1r, p1i)) {
        j = 3 - j;
        cyr[j - 1] = p1r;
        cyi[j - 1] = p1i;
        if (ic == i - 1) {
          // Two members in a row on scale: continue unscaled from here (label 264).
          kflag = 1;
          const int inub = i + 1;
          s2r = cyr[j - 1];
          s2i = cyi[j - 1];
          j = 3 - j;
          s1r = cyr[j - 1];
          s1i = cyi[j - 1];
          if (inub <= inu) {
            recur_to_fnu(inub);
            return;
          }
          if (n == 1) {
            s1r = s2r;
            s1i = s2i;
          }
          if (!store_first()) recur_rest(2);
          return;
        }
        ic = i;
        continue;
      }
      shift_scaled_pair(alas, helim, elim, celmr, zdr, s1r, s1i, s2r, s2i);
    }
    if (n == 1) {
      s1r = s2r;
      s1i = s2i;
    }
    rescale();
  };

  if (!half_odd && caz <= 2.0) {
    // Series for |z| <= 2.
    double fc = 1.0;
    double smur = 0, smui = 0;
    ZLOG(rzr, rzi, smur, smui, idum);
    const double fmur = smur * dnu;
    const double fmui = smui * dnu;
    double cshr = 0, cshi = 0, cchr = 0, cchi = 0;
    ZSHCH(fmur, fmui, cshr, cshi, cchr, cchi);
    if (dnu != 0.0) {
      fc = dnu * kPi;
      fc /= std::sin(fc);
      // sinh(dnu ln(2/z)) / dnu is ln(2/z) itself to double precision while the product is
      // tiny; dividing would keep only the digits left in a product that underflowed towards
      // the subnormal range.
      if (std::fabs(fmur) + std::fabs(fmui) > 1e-9) {
        smur = cshr / dnu;
        smui = cshi / dnu;
      }
    }
    const double a2 = 1.0 + dnu;
    // Gamma(1 - z) Gamma(1 + z) = pi z / sin(pi z); t1 = 1/Gamma(1 - dnu), t2 = 1/Gamma(1 + dnu).
    const double t2 = std::exp(-DGAMLN(a2, idum));
    double t1 = 1.0 / (t2 * fc);
    double g1 = 0;
    if (std::fabs(dnu) > 0.1) {
      g1 = (t1 - t2) / (dnu + dnu);
    } else {
      // Series for f0 that resolves the indeterminacy at small |dnu|.
      double ak = 1.0;
      double s = kCc[0];
      for (int k = 2; k <= 8; ++k) {
        ak *= dnu2;
        const double tm = kCc[k - 1] * ak;
        s += tm;
        if (std::fabs(tm) < tol) break;
      }
      g1 = -s;
    }
    const double g2 = (t1 + t2) * 0.5;
    double fr = fc * (cchr * g1 + smur * g2);
    double fi = fc * (cchi * g1 + smui * g2);
    ZEXP(fmur, fmui, str, sti);
    double pr = 0.5 * str / t2;
    double pi = 0.5 * sti / t2;
    double ptr = 0, pti = 0;
    ZDIV(0.5, 0.0, str, sti, ptr, pti);
    double qr = ptr / t1;
    double qi = pti / t1;
    s1r = fr;
    s1i = fi;
    s2r = pr;
    s2i = pi;
    double ak = 1.0;
    double a1 = 1.0;
    ckr = 1.0;
    cki = 0.0;
    double bk = 1.0 - dnu2;
    const bool pair = inu > 0 || n > 1;
    if (caz >= tol) {
      double czr = 0, czi = 0;
      ZMLT(zr, zi, zr, zi, czr, czi);
      czr *= 0.25;
      czi *= 0.25;
      t1 = 0.25 * caz * caz;
      do {
        fr = (fr * ak + pr + qr) / bk;
        fi = (fi * ak + pi + qi) / bk;
        str = 1.0 / (ak - dnu);
        pr *= str;
        pi *= str;
        str = 1.0 / (ak + dnu);
        qr *= str;
        qi *= str;
        str = ckr * czr - cki * czi;
        const double rak = 1.0 / ak;
        cki = (ckr * czi + cki * czr) * rak;
        ckr = str * rak;
        s1r = ckr * fr - cki * fi + s1r;
        s1i = ckr * fi + cki * fr + s1i;
        if (pair) {
          str = pr - fr * ak;
          sti = pi - fi * ak;
          s2r = ckr * str - cki * sti + s2r;
          s2i = ckr * sti + cki * str + s2i;
        }
        a1 = a1 * t1 * rak;
        bk = bk + ak + ak + 1.0;
        ak += 1.0;
      } while (a1 > tol);
    }
    if (!pair) {
      // K(fnu, z) for 0 <= fnu < 0.5 and n = 1.
      yr[0] = s1r;
      yi[0] = s1i;
      if (koded == 1) return;
      ZEXP(zr, zi, str, sti);
      ZMLT(s1r, s1i, str, sti, yr[0], yi[0]);
      return;
    }
    // K(dnu, z) and K(dnu + 1, z) for the forward recurrence.
    kflag = 2;
    const double a1n = fnu + 1.0;
    if (a1n * std::fabs(smur) > alim) kflag = 3;
    str = cssr[kflag - 1];
    const double p2r = s2r * str;
    const double p2i = s2i * str;
    ZMLT(p2r, p2i, rzr, rzi, s2r, s2i);
    s1r *= str;
    s1i *= str;
    if (koded != 1) {
      ZEXP(zr, zi, fr, fi);
      ZMLT(s1r, s1i, fr, fi, s1r, s1i);
      ZMLT(s2r, s2i, fr, fi, s2r, s2i);
    }
    forward();
    return;
  }

  // |z| > 2 (or an order half an odd integer).
  double coefr = 0, coefi = 0;
  ZSQRT(zr, zi, str, sti);
  ZDIV(kRthpi, 0.0, str, sti, coefr, coefi);
  kflag = 2;
  if (koded == 1) {
    if (zr > alim) {
      // Scaled by exp(z) from here on; the underflow is settled at the end.
      koded = 2;
      iflag = 1;
      kflag = 2;
    } else {
      str = std::exp(-zr) * cssr[kflag - 1];
      sti = -str * std::sin(zi);
      str *= std::cos(zi);
      ZMLT(coefr, coefi, str, sti, coefr, coefi);
    }
  }
  auto closed_form = [&] {  // K(1/2, z) = sqrt(pi / 2z) exp(-z)
    s1r = coefr;
    s1i = coefi;
    s2r = coefr;
    s2i = coefi;
    forward();
  };
  if (half_odd) {
    closed_form();
    return;
  }
  // Miller's algorithm for |z| > 2.
  double ak = std::fabs(std::cos(kPi * dnu));
  if (ak == 0.0) {
    closed_form();
    return;
  }
  double fhs = std::fabs(0.25 - dnu2);
  if (fhs == 0.0) {
    closed_form();
    return;
  }
  // r2 = f(e): at |z| >= r2 the backward index comes from forward recurrence.
  double t1 = I1MACH(14) - 1;
  t1 = t1 * D1MACH(5) * 3.321928094;
  t1 = std::max(t1, 12.0);
  t1 = std::min(t1, 60.0);
  const double t2 = kTth * t1 - 6.0;
  if (zr != 0.0) {
    t1 = std::fabs(std::atan(zi / zr));
  } else {
    t1 = kHpi;
  }
  double fk = 0;
  if (t2 <= caz) {
    // Forward recurrence loop when |z| >= r2.
    const double etest = ak / (kPi * caz * tol);
    fk = 1.0;
    if (etest >= 1.0) {
      double fks = 2.0;
      double ckr2 = caz + caz + 2.0;
      double p1r = 0.0;
      double p2r = 1.0;
      bool done = false;
      for (int i = 1; i <= kKmax; ++i) {
        ak = fhs / fks;
        const double cbr = ckr2 / (fk + 1.0);
        const double ptr = p2r;
        p2r = cbr * p2r - p1r * ak;
        p1r = ptr;
        ckr2 += 2.0;
        fks = fks + fk + fk + 2.0;
        fhs = fhs + fk + fk;
        fk += 1.0;
        if (etest < std::fabs(p2r) * fk) {
          done = true;
          break;
        }
      }
      if (!done) {
        nz = -2;
        return;
      }
      fk = fk + kSpi * t1 * std::sqrt(t2 / caz);
      fhs = std::fabs(0.25 - dnu2);
    }
  } else {
    // Backward index for |z| < r2.
    const double a2 = std::sqrt(caz);
    ak = kFpi * ak / (tol * std::sqrt(a2));
    const double aa = 3.0 * t1 / (1.0 + caz);
    const double bb = 14.7 * t1 / (28.0 + caz);
    ak = (std::log(ak) + caz * std::cos(aa) / (1.0 + 0.008 * caz)) / std::cos(bb);
    fk = 0.12125 * ak * ak / caz + 1.5;
  }
  // Backward recurrence of Miller's algorithm.
  const int k = static_cast<int>(static_cast<float>(fk));
  fk = k;
  double fks = fk * fk;
  double p1r = 0.0, p1i = 0.0, p2r = tol, p2i = 0.0;
  double csr = p2r, csi = p2i;
  for (int i = 1; i <= k; ++i) {
    const double a1 = fks - fk;
    ak = (fks + fk) / (a1 + fhs);
    const double rak = 2.0 / (fk + 1.0);
    const double cbr = (fk + zr) * rak;
    const double cbi = zi * rak;
    const double ptr = p2r, pti = p2i;
    p2r = (ptr * cbr - pti * cbi - p1r) * ak;
    p2i = (pti * cbr + ptr * cbi - p1i) * ak;
    p1r = ptr;
    p1i = pti;
    csr += p2r;
    csi += p2i;
    fks = a1 - fk + 1.0;
    fk -= 1.0;
  }
  // p2/cs = (p2/|cs|) (conj(cs)/|cs|) for better scaling.
  double tm = ZABS(csr, csi);
  double ptr = 1.0 / tm;
  s1r = p2r * ptr;
  s1i = p2i * ptr;
  csr *= ptr;
  csi = -csi * ptr;
  ZMLT(coefr, coefi, s1r, s1i, str, sti);
  ZMLT(str, sti, csr, csi, s1r, s1i);
  if (inu == 0 && n == 1) {
    zdr = zr;
    zdi = zi;
    if (iflag == 1) {
      rescale();
      return;
    }
    store_first();
    return;
  }
  // p1/p2 = (p1/|p2|) (conj(p2)/|p2|) for scaling.
  tm = ZABS(p2r, p2i);
  ptr = 1.0 / tm;
  p1r *= ptr;
  p1i *= ptr;
  p2r *= ptr;
  p2i = -p2i * ptr;
  double pti = 0;
  ZMLT(p1r, p1i, p2r, p2i, ptr, pti);
  str = dnu + 0.5 - ptr;
  sti = -pti;
  ZDIV(str, sti, zr, zi, str, sti);
  str += 1.0;
  ZMLT(str, sti, s1r, s1i, s2r, s2i);
  forward();
}

}  // namespace bessel
