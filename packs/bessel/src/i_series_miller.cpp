// I for Re z >= 0 by the power series (ZSERI) and by Miller's backward recurrence normalised
// by the Neumann series (ZMLRI).
#include <algorithm>
#include <cmath>

#include "complex_arith.h"
#include "core.h"

namespace bessel {

namespace {

// z = 0 or |z| below the underflow bound: I(0, z) = 1, every other member 0.
void small_argument(double fnu, int n, double* yr, double* yi) {
  yr[0] = fnu == 0.0 ? 1.0 : 0.0;
  yi[0] = 0.0;
  for (int i = 2; i <= n; ++i) yr[i - 1] = yi[i - 1] = 0.0;
}

}  // namespace

void ZSERI(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           const Tolerances& t) {
  const double tol = t.tol;
  nz = 0;
  const double az = ZABS(zr, zi);
  if (az == 0.0) {
    small_argument(fnu, n, yr, yi);
    return;
  }
  const double arm = 1.0e3 * D1MACH(1);
  const double rtr1 = std::sqrt(arm);
  double crscr = 1.0;
  int iflag = 0;
  if (az < arm) {
    nz = n;
    if (fnu == 0.0) --nz;
    small_argument(fnu, n, yr, yi);
    return;
  }
  const double hzr = 0.5 * zr;
  const double hzi = 0.5 * zi;
  double czr = 0.0, czi = 0.0;
  if (az > rtr1) ZMLT(hzr, hzi, hzr, hzi, czr, czi);
  const double acz = ZABS(czr, czi);
  int nn = n;
  double ckr = 0, cki = 0;
  int idum = 0;
  ZLOG(hzr, hzi, ckr, cki, idum);
  double ss = 0.0, ascle = 0.0;
  double wr[2] = {0, 0}, wi[2] = {0, 0};
  for (;;) {
    double dfnu = fnu + (nn - 1);
    double fnup = dfnu + 1.0;
    // Underflow test of the top member.
    double ak1r = ckr * dfnu;
    const double ak1i = cki * dfnu;
    ak1r -= DGAMLN(fnup, idum);
    if (kode == 2) ak1r -= zr;
    bool underflow = ak1r <= -t.elim;
    if (!underflow) {
      if (ak1r <= -t.alim) {
        iflag = 1;
        ss = 1.0 / tol;
        crscr = tol;
        ascle = arm * ss;
      }
      double aa = std::exp(ak1r);
      if (iflag == 1) aa *= ss;
      double coefr = aa * std::cos(ak1i);
      double coefi = aa * std::sin(ak1i);
      const double atol = tol * acz / fnup;
      const int il = std::min(2, nn);
      for (int i = 1; i <= il; ++i) {
        dfnu = fnu + (nn - i);
        fnup = dfnu + 1.0;
        double s1r = 1.0, s1i = 0.0;
        if (acz >= tol * fnup) {
          double akr = 1.0, aki = 0.0;
          double ak = fnup + 2.0;
          double s = fnup;
          double a = 2.0;
          do {
            const double rs = 1.0 / s;
            const double str = akr * czr - aki * czi;
            const double sti = akr * czi + aki * czr;
            akr = str * rs;
            aki = sti * rs;
            s1r += akr;
            s1i += aki;
            s += ak;
            ak += 2.0;
            a = a * acz * rs;
          } while (a > atol);
        }
        const double s2r = s1r * coefr - s1i * coefi;
        const double s2i = s1r * coefi + s1i * coefr;
        wr[i - 1] = s2r;
        wi[i - 1] = s2i;
        if (iflag != 0) {
          int nw = 0;
          ZUCHK(s2r, s2i, nw, ascle, tol);
          if (nw != 0) {
            underflow = true;
            break;
          }
        }
        const int m = nn - i + 1;
        yr[m - 1] = s2r * crscr;
        yi[m - 1] = s2i * crscr;
        if (i != il) {
          double str = 0, sti = 0;
          ZDIV(coefr, coefi, hzr, hzi, str, sti);
          coefr = str * dfnu;
          coefi = sti * dfnu;
        }
      }
    }
    if (underflow) {
      ++nz;
      yr[nn - 1] = 0.0;
      yi[nn - 1] = 0.0;
      if (acz > dfnu) {
        // The series region is left: the caller finishes the remaining members.
        nz = -nz;
        return;
      }
      --nn;
      if (nn == 0) return;
      continue;
    }
    break;
  }
  if (nn <= 2) return;
  int k = nn - 2;
  double ak = k;
  const double raz = 1.0 / az;
  const double str0 = zr * raz;
  const double sti0 = -zi * raz;
  const double rzr = (str0 + str0) * raz;
  const double rzi = (sti0 + sti0) * raz;
  int ib = 3;
  if (iflag == 1) {
    // Recur backward on the scaled values until one is on scale.
    double s1r = wr[0], s1i = wi[0], s2r = wr[1], s2i = wi[1];
    ib = nn + 1;
    for (int l = 3; l <= nn; ++l) {
      recur_backward(ak + fnu, rzr, rzi, s1r, s1i, s2r, s2i);
      const double ckr2 = s2r * crscr;
      const double cki2 = s2i * crscr;
      yr[k - 1] = ckr2;
      yi[k - 1] = cki2;
      ak -= 1.0;
      --k;
      if (ZABS(ckr2, cki2) > ascle) {
        ib = l + 1;
        break;
      }
    }
    if (ib > nn) return;
  }
  for (int i = ib; i <= nn; ++i) {
    yr[k - 1] = (ak + fnu) * (rzr * yr[k] - rzi * yi[k]) + yr[k + 1];
    yi[k - 1] = (ak + fnu) * (rzr * yi[k] + rzi * yr[k]) + yi[k + 1];
    ak -= 1.0;
    --k;
  }
}

void ZMLRI(double zr, double zi, double fnu, int kode, int n, double* yr, double* yi, int& nz,
           double tol) {
  const double scle = D1MACH(1) / tol;
  nz = 0;
  const double az = ZABS(zr, zi);
  const int iaz = static_cast<int>(static_cast<float>(az));
  const int ifnu = static_cast<int>(static_cast<float>(fnu));
  const int inu = ifnu + n - 1;
  double at = iaz + 1.0;
  const double raz = 1.0 / az;
  double str = zr * raz;
  double sti = -zi * raz;
  double ckr = str * at * raz;
  double cki = sti * at * raz;
  const double rzr = (str + str) * raz;
  const double rzi = (sti + sti) * raz;
  double p1r = 0.0, p1i = 0.0, p2r = 1.0, p2i = 0.0;
  double ack = (at + 1.0) * raz;
  double rho = ack + std::sqrt(ack * ack - 1.0);
  const double rho2 = rho * rho;
  double tst = (rho2 + rho2) / ((rho2 - 1.0) * (rho - 1.0));
  tst /= tol;
  // Relative truncation error index of the series.
  double ak = at;
  int i = 1;
  bool found = false;
  for (; i <= 80; ++i) {
    recur_upward(ckr, cki, rzr, rzi, p1r, p1i, p2r, p2i);
    if (ZABS(p2r, p2i) > tst * ak * ak) {
      found = true;
      break;
    }
    ak += 1.0;
  }
  if (!found) {
    nz = -2;
    return;
  }
  ++i;
  int k = 0;
  if (inu >= iaz) {
    // Relative truncation error of the ratios.
    p1r = p1i = 0.0;
    p2r = 1.0;
    p2i = 0.0;
    at = inu + 1.0;
    str = zr * raz;
    sti = -zi * raz;
    ckr = str * at * raz;
    cki = sti * at * raz;
    ack = at * raz;
    tst = std::sqrt(ack / tol);
    int itime = 1;
    found = false;
    for (k = 1; k <= 80; ++k) {
      recur_upward(ckr, cki, rzr, rzi, p1r, p1i, p2r, p2i);
      const double ap = ZABS(p2r, p2i);
      if (ap < tst) continue;
      if (itime == 2) {
        found = true;
        break;
      }
      ack = ZABS(ckr, cki);
      const double flam = ack + std::sqrt(ack * ack - 1.0);
      const double fkap = ap / ZABS(p1r, p1i);
      rho = std::min(flam, fkap);
      tst *= std::sqrt(rho / (rho * rho - 1.0));
      itime = 2;
    }
    if (!found) {
      nz = -2;
      return;
    }
  }
  // Backward recurrence and the normalising sum.
  ++k;
  const int kk = std::max(i + iaz, k + inu);
  double fkk = kk;
  p1r = p1i = 0.0;
  p2r = scle;
  p2i = 0.0;
  const double fnf = fnu - ifnu;
  const double tfnf = fnf + fnf;
  int idum = 0;
  double bk = DGAMLN(fkk + tfnf + 1.0, idum) - DGAMLN(fkk + 1.0, idum) - DGAMLN(tfnf + 1.0, idum);
  bk = std::exp(bk);
  double sumr = 0.0, sumi = 0.0;
  auto step = [&] {
    recur_backward(fkk + fnf, rzr, rzi, p1r, p1i, p2r, p2i);
    const double a = 1.0 - tfnf / (fkk + tfnf);
    const double ac = bk * a;
    sumr += (ac + bk) * p1r;
    sumi += (ac + bk) * p1i;
    bk = ac;
    fkk -= 1.0;
  };
  const int km = kk - inu;
  for (int j = 1; j <= km; ++j) step();
  yr[n - 1] = p2r;
  yi[n - 1] = p2i;
  for (int j = 2; j <= n; ++j) {
    step();
    yr[n - j] = p2r;
    yi[n - j] = p2i;
  }
  for (int j = 1; j <= ifnu; ++j) step();
  double ptr = kode == 2 ? 0.0 : zr;
  double pti = zi;
  ZLOG(rzr, rzi, str, sti, idum);
  p1r = -fnf * str + ptr;
  p1i = -fnf * sti + pti;
  const double ap = DGAMLN(1.0 + fnf, idum);
  ptr = p1r - ap;
  pti = p1i;
  // exp(pt) / (sum + p2), arranged to avoid overflow in the denominator.
  p2r += sumr;
  p2i += sumi;
  const double ap2 = ZABS(p2r, p2i);
  p1r = 1.0 / ap2;
  ZEXP(ptr, pti, str, sti);
  ckr = str * p1r;
  cki = sti * p1r;
  ptr = p2r * p1r;
  pti = -p2i * p1r;
  double cnormr = 0, cnormi = 0;
  ZMLT(ckr, cki, ptr, pti, cnormr, cnormi);
  for (int j = 0; j < n; ++j) {
    const double s = yr[j] * cnormr - yi[j] * cnormi;
    yi[j] = yr[j] * cnormi + yi[j] * cnormr;
    yr[j] = s;
  }
}

}  // namespace bessel
