// I for Re z >= 0: ratios by backward recurrence (ZRATI) normalised by the Wronskian with K
// (ZWRSK), the expansion for large |z| (ZASYI), and the method choice (ZBINU).
#include <algorithm>
#include <cmath>

#include "complex_arith.h"
#include "core.h"
#include "math_constants.h"

namespace bessel {

void ZRATI(double zr, double zi, double fnu, int n, double* cyr, double* cyi, double tol) {
  constexpr double kRt2 = 1.41421356237309505;
  const double az = ZABS(zr, zi);
  const int inu = static_cast<int>(static_cast<float>(fnu));
  const int idnu = inu + n - 1;
  const int magz = static_cast<int>(static_cast<float>(az));
  const double amagz = magz + 1;
  const double fdnu = idnu;
  const double fnup = std::max(amagz, fdnu);
  int id = idnu - magz - 1;
  int itime = 1;
  int k = 1;
  double ptr = 1.0 / az;
  const double rzr = ptr * (zr + zr) * ptr;
  const double rzi = -ptr * (zi + zi) * ptr;
  double t1r = rzr * fnup;
  double t1i = rzi * fnup;
  double p2r = -t1r, p2i = -t1i;
  double p1r = 1.0, p1i = 0.0;
  t1r += rzr;
  t1i += rzi;
  if (id > 0) id = 0;
  double ap2 = ZABS(p2r, p2i);
  double ap1 = ZABS(p1r, p1i);
  // Scaled by ap1 so that no overflow comes early.
  const double test1 = std::sqrt((ap2 + ap2) / (ap1 * tol));
  double test = test1;
  const double rap1 = 1.0 / ap1;
  p1r *= rap1;
  p1i *= rap1;
  p2r *= rap1;
  p2i *= rap1;
  ap2 *= rap1;
  for (;;) {
    ++k;
    ap1 = ap2;
    recur_upward(t1r, t1i, rzr, rzi, p1r, p1i, p2r, p2i);
    ap2 = ZABS(p2r, p2i);
    if (ap1 <= test) continue;
    if (itime == 2) break;
    const double ak = ZABS(t1r, t1i) * 0.5;
    const double flam = ak + std::sqrt(ak * ak - 1.0);
    const double rho = std::min(ap2 / ap1, flam);
    test = test1 * std::sqrt(rho / (rho * rho - 1.0));
    itime = 2;
  }
  const int kk = k + 1 - id;
  t1r = kk;
  t1i = 0.0;
  const double dfnu = fnu + (n - 1);
  p1r = 1.0 / ap2;
  p1i = 0.0;
  p2r = p2i = 0.0;
  for (int i = 1; i <= kk; ++i) {
    const double pr = p1r, pi = p1i;
    const double r = dfnu + t1r;
    const double ttr = rzr * r;
    const double tti = rzi * r;
    p1r = (pr * ttr - pi * tti) + p2r;
    p1i = (pr * tti + pi * ttr) + p2i;
    p2r = pr;
    p2i = pi;
    t1r -= 1.0;
  }
  if (p1r == 0.0 && p1i == 0.0) {
    p1r = tol;
    p1i = tol;
  }
  ZDIV(p2r, p2i, p1r, p1i, cyr[n - 1], cyi[n - 1]);
  if (n == 1) return;
  k = n - 1;
  t1r = k;
  t1i = 0.0;
  const double cdfnur = fnu * rzr;
  const double cdfnui = fnu * rzi;
  for (int i = 2; i <= n; ++i) {
    double pr = cdfnur + (t1r * rzr - t1i * rzi) + cyr[k];
    double pi = cdfnui + (t1r * rzi + t1i * rzr) + cyi[k];
    double ak = ZABS(pr, pi);
    if (ak == 0.0) {
      pr = tol;
      pi = tol;
      ak = tol * kRt2;
    }
    const double rak = 1.0 / ak;
    cyr[k - 1] = rak * pr * rak;
    cyi[k - 1] = -rak * pi * rak;
    t1r -= 1.0;
    --k;
  }
}

void ZWRSK(double zrr, double zri, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           double* cwr, double* cwi, const Tolerances& t) {
  const double tol = t.tol;
  nz = 0;
  int nw = 0;
  ZBKNU(zrr, zri, fnu, kode, 2, cwr, cwi, nw, t);
  if (nw != 0) {
    nz = nw == -2 ? -2 : -1;
    return;
  }
  ZRATI(zrr, zri, fnu, n, yr, yi, tol);
  // I(fnu + 1) = r(fnu) I(fnu), normalised by the Wronskian.
  double cinur = 1.0, cinui = 0.0;
  if (kode != 1) {
    cinur = std::cos(zri);
    cinui = std::sin(zri);
  }
  const double acw = ZABS(cwr[1], cwi[1]);
  double ascle = 1.0e3 * D1MACH(1) / tol;
  double csclr = 1.0;
  if (acw <= ascle) {
    csclr = 1.0 / tol;
  } else {
    ascle = 1.0 / ascle;
    if (acw >= ascle) csclr = tol;
  }
  const double c1r = cwr[0] * csclr;
  const double c1i = cwi[0] * csclr;
  const double c2r = cwr[1] * csclr;
  const double c2i = cwi[1] * csclr;
  double str = yr[0];
  double sti = yi[0];
  double ptr = str * c1r - sti * c1i;
  double pti = str * c1i + sti * c1r;
  ptr += c2r;
  pti += c2i;
  double ctr = zrr * ptr - zri * pti;
  double cti = zrr * pti + zri * ptr;
  const double act = ZABS(ctr, cti);
  const double ract = 1.0 / act;
  ctr *= ract;
  cti = -cti * ract;
  ptr = cinur * ract;
  pti = cinui * ract;
  cinur = ptr * ctr - pti * cti;
  cinui = ptr * cti + pti * ctr;
  yr[0] = cinur * csclr;
  yi[0] = cinui * csclr;
  for (int i = 2; i <= n; ++i) {
    ptr = str * cinur - sti * cinui;
    cinui = str * cinui + sti * cinur;
    cinur = ptr;
    str = yr[i - 1];
    sti = yi[i - 1];
    yr[i - 1] = cinur * csclr;
    yi[i - 1] = cinui * csclr;
  }
}

void ZASYI(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           const Tolerances& t) {
  constexpr double kRtpi = 0.159154943091895336;
  const double tol = t.tol;
  nz = 0;
  const double az = ZABS(zr, zi);
  const double arm = 1.0e3 * D1MACH(1);
  const double rtr1 = std::sqrt(arm);
  const int il = std::min(2, n);
  const double dfnu = fnu + (n - il);
  // Overflow test.
  const double raz = 1.0 / az;
  double str = zr * raz;
  double sti = -zi * raz;
  double ak1r = kRtpi * str * raz;
  double ak1i = kRtpi * sti * raz;
  ZSQRT(ak1r, ak1i, ak1r, ak1i);
  double czr = zr;
  const double czi = zi;
  if (kode == 2) czr = 0.0;
  if (std::fabs(czr) > t.elim) {
    nz = -1;
    return;
  }
  const double dnu2 = dfnu + dfnu;
  int koded = 1;
  if (!(std::fabs(czr) > t.alim && n > 2)) {
    koded = 0;
    ZEXP(czr, czi, str, sti);
    ZMLT(ak1r, ak1i, str, sti, ak1r, ak1i);
  }
  double fdn = 0.0;
  if (dnu2 > rtr1) fdn = dnu2 * dnu2;
  const double ezr = zr * 8.0;
  const double ezi = zi * 8.0;
  // For imaginary z the error test is relative to the first reciprocal power.
  const double aez = 8.0 * az;
  const double s = tol / aez;
  const int jl = static_cast<int>(static_cast<float>(t.rl + t.rl)) + 2;
  double p1r = 0.0, p1i = 0.0;
  if (zi != 0.0) {
    // exp(pi (0.5 + fnu + n - il) i) with little loss for large fnu or n.
    int inu = static_cast<int>(static_cast<float>(fnu));
    const double arg = (fnu - inu) * kPi;
    inu = inu + n - il;
    const double ak = -std::sin(arg);
    double bk = std::cos(arg);
    if (zi < 0.0) bk = -bk;
    p1r = ak;
    p1i = bk;
    if (inu % 2 != 0) {
      p1r = -p1r;
      p1i = -p1i;
    }
  }
  for (int k = 1; k <= il; ++k) {
    double sqk = fdn - 1.0;
    const double atol = s * std::fabs(sqk);
    double sgn = 1.0;
    double cs1r = 1.0, cs1i = 0.0, cs2r = 1.0, cs2i = 0.0, ckr = 1.0, cki = 0.0;
    double ak = 0.0, aa = 1.0, bb = aez;
    double dkr = ezr, dki = ezi;
    bool converged = false;
    for (int j = 1; j <= jl; ++j) {
      ZDIV(ckr, cki, dkr, dki, str, sti);
      ckr = str * sqk;
      cki = sti * sqk;
      cs2r += ckr;
      cs2i += cki;
      sgn = -sgn;
      cs1r += ckr * sgn;
      cs1i += cki * sgn;
      dkr += ezr;
      dki += ezi;
      aa = aa * std::fabs(sqk) / bb;
      bb += aez;
      ak += 8.0;
      sqk -= ak;
      if (aa <= atol) {
        converged = true;
        break;
      }
    }
    if (!converged) {
      nz = -2;
      return;
    }
    double s2r = cs1r, s2i = cs1i;
    if (zr + zr < t.elim) {
      const double tzr = zr + zr;
      const double tzi = zi + zi;
      ZEXP(-tzr, -tzi, str, sti);
      ZMLT(str, sti, p1r, p1i, str, sti);
      ZMLT(str, sti, cs2r, cs2i, str, sti);
      s2r += str;
      s2i += sti;
    }
    fdn = fdn + 8.0 * dfnu + 4.0;
    p1r = -p1r;
    p1i = -p1i;
    const int m = n - il + k;
    yr[m - 1] = s2r * ak1r - s2i * ak1i;
    yi[m - 1] = s2r * ak1i + s2i * ak1r;
  }
  if (n <= 2) return;
  int k = n - 2;
  double ak = k;
  str = zr * raz;
  sti = -zi * raz;
  const double rzr = (str + str) * raz;
  const double rzi = (sti + sti) * raz;
  for (int i = 3; i <= n; ++i) {
    yr[k - 1] = (ak + fnu) * (rzr * yr[k] - rzi * yi[k]) + yr[k + 1];
    yi[k - 1] = (ak + fnu) * (rzr * yi[k] + rzi * yr[k]) + yi[k + 1];
    ak -= 1.0;
    --k;
  }
  if (koded == 0) return;
  double ckr = 0, cki = 0;
  ZEXP(czr, czi, ckr, cki);
  for (int i = 0; i < n; ++i) {
    const double r = yr[i] * ckr - yi[i] * cki;
    yi[i] = yr[i] * cki + yi[i] * ckr;
    yr[i] = r;
  }
}

void ZBINU(double zr, double zi, double fnu, int kode, int n, double* cyr, double* cyi, int& nz,
           const Tolerances& t) {
  nz = 0;
  const double az = ZABS(zr, zi);
  int nn = n;
  double dfnu = fnu + (n - 1);
  int nw = 0;
  auto fail = [&] { nz = nw == -2 ? -2 : -1; };
  // Which method: 0 series done / 1 asymptotic / 2 pretest then Miller / 3 Miller.
  if (az <= 2.0 || az * az * 0.25 <= dfnu + 1.0) {
    ZSERI(zr, zi, fnu, kode, nn, cyr, cyi, nw, t);
    const int inw = std::abs(nw);
    nz += inw;
    nn -= inw;
    if (nn == 0 || nw >= 0) return;
    dfnu = fnu + (nn - 1);
  }
  bool pretest = true;
  if (az >= t.rl) {
    if (dfnu <= 1.0 || az + az >= dfnu * dfnu) {
      ZASYI(zr, zi, fnu, kode, nn, cyr, cyi, nw, t);
      if (nw < 0) fail();
      return;
    }
  } else if (dfnu <= 1.0) {
    pretest = false;
  }
  if (pretest) {
    // Overflow and underflow test of the I sequence before Miller's algorithm.
    ZUOIK(zr, zi, fnu, kode, 1, nn, cyr, cyi, nw, t);
    if (nw < 0) {
      fail();
      return;
    }
    nz += nw;
    nn -= nw;
    if (nn == 0) return;
    dfnu = fnu + (nn - 1);
  }
  for (;;) {
    if (pretest && (dfnu > t.fnul || az > t.fnul)) {
      // Raise the top order to fnul, compute there and recur backward.
      int nui = static_cast<int>(static_cast<float>(t.fnul - dfnu)) + 1;
      nui = std::max(nui, 0);
      int nlast = 0;
      ZBUNI(zr, zi, fnu, kode, nn, cyr, cyi, nw, nui, nlast, t);
      if (nw < 0) {
        fail();
        return;
      }
      nz += nw;
      if (nlast == 0) return;
      nn = nlast;
      pretest = false;
      continue;
    }
    break;
  }
  if (az <= t.rl) {
    ZMLRI(zr, zi, fnu, kode, nn, cyr, cyi, nw, t.tol);
    if (nw < 0) fail();
    return;
  }
  // Miller's algorithm normalised by the Wronskian; first the overflow test of the K pair.
  double cwr[2] = {0, 0}, cwi[2] = {0, 0};
  ZUOIK(zr, zi, fnu, kode, 2, 2, cwr, cwi, nw, t);
  if (nw < 0) {
    nz = nn;
    for (int i = 0; i < nn; ++i) cyr[i] = cyi[i] = 0.0;
    return;
  }
  if (nw > 0) {
    nz = -1;
    return;
  }
  ZWRSK(zr, zi, fnu, kode, nn, cyr, cyi, nw, cwr, cwi, t);
  if (nw < 0) fail();
}

}  // namespace bessel
