#include "complex_arith.h"

#include <algorithm>
#include <cmath>

#include "coefficient_tables.inc"
#include "machine_constants.h"
#include "math_constants.h"

namespace bessel {

namespace {
constexpr double kRootHalf = 0.7071067811865475244;
constexpr double kLn2Pi = 1.83787706640934548;

// The argument of ar + i ai off both axes, in (-pi, pi], from atan(ai / ar).
double off_axis_argument(double ar, double ai) {
  double theta = std::atan(ai / ar);
  if (theta <= 0.0) {
    if (ar < 0.0) theta += kPi;
  } else if (ar < 0.0) {
    theta -= kPi;
  }
  return theta;
}
}  // namespace

double ZABS(double zr, double zi) {
  const double u = std::fabs(zr);
  const double v = std::fabs(zi);
  if (u + v == 0.0) return 0.0;
  if (u > v) {
    const double q = v / u;
    return u * std::sqrt(1.0 + q * q);
  }
  const double q = u / v;
  return v * std::sqrt(1.0 + q * q);
}

void ZDIV(double ar, double ai, double br, double bi, double& cr, double& ci) {
  const double bm = 1.0 / ZABS(br, bi);
  const double cc = br * bm;
  const double cd = bi * bm;
  const double ca = (ar * cc + ai * cd) * bm;
  const double cb = (ai * cc - ar * cd) * bm;
  cr = ca;
  ci = cb;
}

void ZEXP(double ar, double ai, double& br, double& bi) {
  const double zm = std::exp(ar);
  const double ca = zm * std::cos(ai);
  const double cb = zm * std::sin(ai);
  br = ca;
  bi = cb;
}

void ZLOG(double ar, double ai, double& br, double& bi, int& ierr) {
  ierr = 0;
  if (ar == 0.0) {
    if (ai == 0.0) {
      ierr = 1;
      return;
    }
    bi = ai > 0 ? kHpi : -kHpi;
    br = std::log(std::fabs(ai));
    return;
  }
  if (ai == 0.0) {
    br = std::log(std::fabs(ar));
    bi = ar > 0.0 ? 0.0 : kPi;
    return;
  }
  br = std::log(ZABS(ar, ai));
  bi = off_axis_argument(ar, ai);
}

void ZMLT(double ar, double ai, double br, double bi, double& cr, double& ci) {
  const double ca = ar * br - ai * bi;
  const double cb = ar * bi + ai * br;
  cr = ca;
  ci = cb;
}

void ZSQRT(double ar, double ai, double& br, double& bi) {
  const double zm = std::sqrt(ZABS(ar, ai));
  if (ar == 0.0) {
    if (ai > 0.0) {
      br = zm * kRootHalf;
      bi = zm * kRootHalf;
    } else if (ai < 0.0) {
      br = zm * kRootHalf;
      bi = -zm * kRootHalf;
    } else {
      br = 0.0;
      bi = 0.0;
    }
    return;
  }
  if (ai == 0.0) {
    if (ar > 0.0) {
      br = std::sqrt(ar);
      bi = 0.0;
    } else {
      br = 0.0;
      bi = std::sqrt(std::fabs(ar));
    }
    return;
  }
  const double theta = 0.5 * off_axis_argument(ar, ai);
  br = zm * std::cos(theta);
  bi = zm * std::sin(theta);
}

void ZSHCH(double zr, double zi, double& cshr, double& cshi, double& cchr, double& cchi) {
  const double sh = std::sinh(zr);
  const double ch = std::cosh(zr);
  const double sn = std::sin(zi);
  const double cn = std::cos(zi);
  cshr = sh * cn;
  cshi = ch * sn;
  cchr = ch * cn;
  cchi = sh * sn;
}

void ZUCHK(double yr, double yi, int& nz, double ascle, double tol) {
  nz = 0;
  const double wr = std::fabs(yr);
  const double wi = std::fabs(yi);
  double st = std::min(wr, wi);
  if (st > ascle) return;
  const double ss = std::max(wr, wi);
  st /= tol;
  if (ss < st) nz = 1;
}

void ZS1S2(double zrr, double zri, double& s1r, double& s1i, double& s2r, double& s2i, int& nz,
           double ascle, double alim, int& iuf) {
  nz = 0;
  double as1 = ZABS(s1r, s1i);
  const double as2 = ZABS(s2r, s2i);
  if ((s1r != 0.0 || s1i != 0.0) && as1 != 0.0) {
    const double aln = -zrr - zrr + std::log(as1);
    const double s1dr = s1r;
    const double s1di = s1i;
    s1r = 0.0;
    s1i = 0.0;
    as1 = 0.0;
    if (aln >= -alim) {
      double c1r = 0, c1i = 0;
      int idum = 0;
      ZLOG(s1dr, s1di, c1r, c1i, idum);
      c1r = c1r - zrr - zrr;
      c1i = c1i - zri - zri;
      ZEXP(c1r, c1i, s1r, s1i);
      as1 = ZABS(s1r, s1i);
      ++iuf;
    }
  }
  if (std::max(as1, as2) > ascle) return;
  s1r = s1i = s2r = s2i = 0.0;
  nz = 1;
  iuf = 0;
}

bool unscaled_member(double sr, double si, double zdr, double zdi, double ascle, double tol,
                     double& csr, double& csi) {
  int idum = 0;
  ZLOG(sr, si, csr, csi, idum);
  csr -= zdr;
  csi -= zdi;
  const double str = std::exp(csr) / tol;
  csr = str * std::cos(csi);
  csi = str * std::sin(csi);
  int nw = 0;
  ZUCHK(csr, csi, nw, ascle, tol);
  return nw == 0;
}

void shift_scaled_pair(double alas, double helim, double elim, double celm, double& zdr,
                       double& s1r, double& s1i, double& s2r, double& s2i) {
  if (alas < helim) return;
  zdr -= elim;
  s1r *= celm;
  s1i *= celm;
  s2r *= celm;
  s2i *= celm;
}

void ZKSCL(double zrr, double zri, double fnu, int n, double* yr, double* yi, int& nz, double rzr,
           double rzi, double ascle, double tol, double elim) {
  double cyr[2] = {0, 0};
  double cyi[2] = {0, 0};
  nz = 0;
  int ic = 0;
  const int nn = std::min(2, n);
  for (int i = 1; i <= nn; ++i) {
    const double s1r = yr[i - 1];
    const double s1i = yi[i - 1];
    cyr[i - 1] = s1r;
    cyi[i - 1] = s1i;
    const double as = ZABS(s1r, s1i);
    const double acs = -zrr + std::log(as);
    ++nz;
    yr[i - 1] = 0.0;
    yi[i - 1] = 0.0;
    if (acs < -elim) continue;
    double csr = 0, csi = 0;
    if (!unscaled_member(s1r, s1i, zrr, zri, ascle, tol, csr, csi)) continue;
    yr[i - 1] = csr;
    yi[i - 1] = csi;
    ic = i;
    --nz;
  }
  if (n == 1) return;
  if (ic <= 1) {
    yr[0] = 0.0;
    yi[0] = 0.0;
    nz = 2;
  }
  if (n == 2 || nz == 0) return;
  const double fn = fnu + 1.0;
  double ckr = fn * rzr;
  double cki = fn * rzi;
  double s1r = cyr[0], s1i = cyi[0];
  double s2r = cyr[1], s2i = cyi[1];
  const double helim = 0.5 * elim;
  const double celm = std::exp(-elim);
  double zdr = zrr;
  // Forward recurrence on the scaled values until two members in a row are on scale.
  int kk = 0;
  bool two_in_a_row = false;
  for (int i = 3; i <= n; ++i) {
    kk = i;
    recur_forward(ckr, cki, rzr, rzi, s1r, s1i, s2r, s2i);
    const double as = ZABS(s2r, s2i);
    const double alas = std::log(as);
    const double acs = -zdr + alas;
    ++nz;
    yr[i - 1] = 0.0;
    yi[i - 1] = 0.0;
    double csr = 0, csi = 0;
    if (acs >= -elim && unscaled_member(s2r, s2i, zdr, zri, ascle, tol, csr, csi)) {
      yr[i - 1] = csr;
      yi[i - 1] = csi;
      --nz;
      if (ic == kk - 1) {
        two_in_a_row = true;
        break;
      }
      ic = kk;
      continue;
    }
    shift_scaled_pair(alas, helim, elim, celm, zdr, s1r, s1i, s2r, s2i);
  }
  if (two_in_a_row) {
    nz = kk - 2;
  } else {
    nz = n;
    if (ic == n) nz = n - 1;
  }
  for (int k = 1; k <= nz; ++k) {
    yr[k - 1] = 0.0;
    yi[k - 1] = 0.0;
  }
}

double DGAMLN(double z, int& ierr) {
  ierr = 0;
  if (z <= 0.0) {
    ierr = 1;
    return D1MACH(2);
  }
  int nz = 0;
  if (z <= 101.0) {
    nz = static_cast<int>(z);
    const double fz = z - nz;
    if (fz <= 0.0 && nz <= 100) return tables::GLN[nz - 1];
  }
  const double wdtol = std::max(D1MACH(4), 0.5e-18);
  const double rln = D1MACH(5) * I1MACH(14);
  double fln = std::min(rln, 20.0);
  fln = std::max(fln, 3.0);
  fln -= 3.0;
  const double zm = 1.8 + 0.3875 * fln;
  const int mz = static_cast<int>(zm) + 1;
  const double zmin = mz;
  double zdmy = z;
  double zinc = 0.0;
  if (z < zmin) {
    zinc = zmin - nz;
    zdmy = z + zinc;
  }
  double zp = 1.0 / zdmy;
  const double t1 = tables::CF[0] * zp;
  double s = t1;
  if (zp >= wdtol) {
    const double zsq = zp * zp;
    const double tst = t1 * wdtol;
    for (int k = 2; k <= 22; ++k) {
      zp *= zsq;
      const double trm = tables::CF[k - 1] * zp;
      if (std::fabs(trm) < tst) break;
      s += trm;
    }
  }
  if (zinc == 0.0) {
    const double tlg = std::log(z);
    return z * (tlg - 1.0) + 0.5 * (kLn2Pi - tlg) + s;
  }
  zp = 1.0;
  const int ninc = static_cast<int>(zinc);
  for (int i = 1; i <= ninc; ++i) zp *= (z + (i - 1));
  const double tlg = std::log(zdmy);
  return zdmy * (tlg - 1.0) - std::log(zp) + 0.5 * (kLn2Pi - tlg) + s;
}

}  // namespace bessel
