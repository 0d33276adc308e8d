// K in the left half-plane by analytic continuation:
//   K(fnu, zn exp(mp)) = K(fnu, zn) exp(-mp fnu) - mp I(fnu, zn),  mp = i pi mr,
// for the general drivers (ZACON) and for the Airy functions (ZACAI, first member only).
#include <algorithm>
#include <cmath>

#include "complex_arith.h"
#include "core.h"
#include "math_constants.h"

namespace bessel {

namespace {

// cspn = exp(i fnu sgn), sgn = +-pi, with little loss for large fnu.
void order_phase(double fnu, double sgn, double& cspnr, double& cspni) {
  const int inu = static_cast<int>(static_cast<float>(fnu));
  const double arg = (fnu - inu) * sgn;
  cspnr = std::cos(arg);
  cspni = std::sin(arg);
  if (inu % 2 != 0) {
    cspnr = -cspnr;
    cspni = -cspni;
  }
}

// csgn = -i pi mr-sign (times exp(-i Im zn) for kode 2) and cspn = exp(i fnu sgn).
void continuation_factors(double fnu, int kode, int mr, double zni, double& csgnr, double& csgni,
                          double& cspnr, double& cspni) {
  const double sgn = -DSIGN(kPi, static_cast<double>(mr));
  csgnr = 0.0;
  csgni = sgn;
  if (kode != 1) {
    const double yy = -zni;
    ZMLT(csgnr, csgni, std::cos(yy), std::sin(yy), csgnr, csgni);
  }
  order_phase(fnu, sgn, cspnr, cspni);
}

}  // namespace

void ZACON(double zr, double zi, double fnu, int kode, int mr, int n, double* yr, double* yi,
           int& nz, const Tolerances& t) {
  const double tol = t.tol;
  nz = 0;
  const double znr = -zr;
  const double zni = -zi;
  int nw = 0;
  auto fail = [&] { nz = nw == -2 ? -2 : -1; };
  ZBINU(znr, zni, fnu, kode, n, yr, yi, nw, t);
  if (nw < 0) {
    fail();
    return;
  }
  double cyr[2] = {0, 0}, cyi[2] = {0, 0};
  const int nn = std::min(2, n);
  ZBKNU(znr, zni, fnu, kode, nn, cyr, cyi, nw, t);
  if (nw != 0) {
    fail();
    return;
  }
  double s1r = cyr[0], s1i = cyi[0];
  double csgnr = 0, csgni = 0, cspnr = 0, cspni = 0;
  continuation_factors(fnu, kode, mr, zni, csgnr, csgni, cspnr, cspni);
  int iuf = 0;
  const double ascle = 1.0e3 * D1MACH(1) / tol;
  double sc1r = 0, sc1i = 0, sc2r = 0, sc2i = 0;
  // Member k from its K term: y = cspn K + csgn I with I already in y, the K term as the
  // underflow test left it kept in sc; cspn changes sign for the next order.
  auto first_member = [&](int k, double kr, double ki, double& scr, double& sci) {
    double c1r = kr, c1i = ki, c2r = yr[k], c2i = yi[k];
    if (kode != 1) {
      ZS1S2(znr, zni, c1r, c1i, c2r, c2i, nw, ascle, t.alim, iuf);
      nz += nw;
      scr = c1r;
      sci = c1i;
    }
    double str = 0, sti = 0, ptr = 0, pti = 0;
    ZMLT(cspnr, cspni, c1r, c1i, str, sti);
    ZMLT(csgnr, csgni, c2r, c2i, ptr, pti);
    yr[k] = str + ptr;
    yi[k] = sti + pti;
    cspnr = -cspnr;
    cspni = -cspni;
  };
  first_member(0, s1r, s1i, sc1r, sc1i);
  if (n == 1) return;
  double s2r = cyr[1], s2i = cyi[1];
  first_member(1, s2r, s2i, sc2r, sc2i);
  if (n == 2) return;
  const double azn = ZABS(znr, zni);
  const double razn = 1.0 / azn;
  double str = znr * razn;
  double sti = -zni * razn;
  const double rzr = (str + str) * razn;
  const double rzi = (sti + sti) * razn;
  const double fn = fnu + 1.0;
  double ckr = fn * rzr;
  double cki = fn * rzi;
  // Scaling near the exponent extremes during the recurrence on K.
  const double cssr[3] = {1.0 / tol, 1.0, tol};
  const double csrr[3] = {tol, 1.0, 1.0 / tol};
  const double bry[3] = {ascle, 1.0 / ascle, D1MACH(2)};
  const double as2 = ZABS(s2r, s2i);
  int kflag = 2;
  if (as2 <= bry[0]) {
    kflag = 1;
  } else if (as2 >= bry[1]) {
    kflag = 3;
  }
  s1r *= cssr[kflag - 1];
  s1i *= cssr[kflag - 1];
  s2r *= cssr[kflag - 1];
  s2i *= cssr[kflag - 1];
  ScaledPair pair{s1r, s1i, s2r, s2i, kflag, bry, cssr, csrr};
  for (int i = 3; i <= n; ++i) {
    recur_forward(ckr, cki, rzr, rzi, s1r, s1i, s2r, s2i);
    double c1r = s2r * pair.unscale;
    double c1i = s2i * pair.unscale;
    str = c1r;
    sti = c1i;
    double c2r = yr[i - 1];
    double c2i = yi[i - 1];
    if (kode != 1 && iuf >= 0) {
      ZS1S2(znr, zni, c1r, c1i, c2r, c2i, nw, ascle, t.alim, iuf);
      nz += nw;
      sc1r = sc2r;
      sc1i = sc2i;
      sc2r = c1r;
      sc2i = c1i;
      if (iuf == 3) {
        iuf = -4;
        s1r = sc1r * cssr[kflag - 1];
        s1i = sc1i * cssr[kflag - 1];
        s2r = sc2r * cssr[kflag - 1];
        s2i = sc2i * cssr[kflag - 1];
        str = sc2r;
        sti = sc2i;
      }
    }
    const double ptr = cspnr * c1r - cspni * c1i;
    const double pti = cspnr * c1i + cspni * c1r;
    yr[i - 1] = ptr + csgnr * c2r - csgni * c2i;
    yi[i - 1] = pti + csgnr * c2i + csgni * c2r;
    cspnr = -cspnr;
    cspni = -cspni;
    pair.rise(c1r, c1i, str, sti);
  }
}

void ZACAI(double zr, double zi, double fnu, int kode, int mr, int n, double* yr, double* yi,
           int& nz, const Tolerances& t) {
  nz = 0;
  const double znr = -zr;
  const double zni = -zi;
  const double az = ZABS(zr, zi);
  const double dfnu = fnu + (n - 1);
  int nw = 0;
  auto fail = [&] { nz = nw == -2 ? -2 : -1; };
  if (az <= 2.0 || az * az * 0.25 <= dfnu + 1.0) {
    // Power series for I.
    ZSERI(znr, zni, fnu, kode, n, yr, yi, nw, t);
  } else if (az >= t.rl) {
    ZASYI(znr, zni, fnu, kode, n, yr, yi, nw, t);
    if (nw < 0) {
      fail();
      return;
    }
  } else {
    ZMLRI(znr, zni, fnu, kode, n, yr, yi, nw, t.tol);
    if (nw < 0) {
      fail();
      return;
    }
  }
  double cyr[1] = {0}, cyi[1] = {0};
  ZBKNU(znr, zni, fnu, kode, 1, cyr, cyi, nw, t);
  if (nw != 0) {
    fail();
    return;
  }
  const double sgn = -DSIGN(kPi, static_cast<double>(mr));
  double csgnr = 0.0, csgni = sgn;
  if (kode != 1) {
    const double yy = -zni;
    csgnr = -csgni * std::sin(yy);
    csgni = csgni * std::cos(yy);
  }
  double cspnr = 0, cspni = 0;
  order_phase(fnu, sgn, cspnr, cspni);
  double c1r = cyr[0], c1i = cyi[0], c2r = yr[0], c2i = yi[0];
  if (kode != 1) {
    int iuf = 0;
    const double ascle = 1.0e3 * D1MACH(1) / t.tol;
    ZS1S2(znr, zni, c1r, c1i, c2r, c2i, nw, ascle, t.alim, iuf);
    nz += nw;
  }
  yr[0] = cspnr * c1r - cspni * c1i + csgnr * c2r - csgni * c2i;
  yi[0] = cspnr * c1i + cspni * c1r + csgnr * c2i + csgni * c2r;
}

}  // namespace bessel
