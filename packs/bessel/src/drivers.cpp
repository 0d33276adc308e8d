// The seven public routines: input checks, range tests, rotation of the argument, and the
// turning of the core's counts into error flags.
#include "bessel/drivers.h"

#include <algorithm>
#include <cmath>

#include "complex_arith.h"
#include "core.h"
#include "machine_constants.h"
#include "math_constants.h"

namespace bessel {

namespace {

// 4 when |z| or the order is beyond the range limit (nothing computed; also a modulus that
// is not a number, as of two infinite parts), 3 beyond the precision limit, else 0.
int range_flag(double az, double fn, double range, double precision) {
  if (!(az <= range) || !(fn <= range)) return 4;
  if (az > precision || fn > precision) return 3;
  return 0;
}

// A NaN argument or order is an input error: nothing is computed.
bool any_nan(double a, double b, double c = 0.0) {
  return std::isnan(a) || std::isnan(b) || std::isnan(c);
}

// Core failure count -> flag: -2 did not converge, else overflow.
int failure_flag(int nw) { return nw == -2 ? 5 : 2; }

// The checks before J or I: ierr 1 for an argument or order out of its domain, else the range
// flag of |z| and the last order. False when nothing is to be computed (ierr 1 or 4).
bool start_checked(double zr, double zi, double fnu, int kode, int n, int& nz, int& ierr,
                   const Tolerances& t) {
  ierr = 0;
  nz = 0;
  if (fnu < 0.0 || kode < 1 || kode > 2 || n < 1 || any_nan(zr, zi, fnu)) {
    ierr = 1;
    return false;
  }
  ierr = range_flag(ZABS(zr, zi), fnu + (n - 1), t.range, t.precision);
  return ierr != 4;
}

// The checks before K, H and Y: false, with ierr 1, at z = 0 or for an argument, order, kode
// or count out of its domain; else ierr and nz 0.
bool k_start_checked(double zr, double zi, double fnu, int kode, int n, int& nz, int& ierr) {
  ierr = 0;
  nz = 0;
  if ((zr == 0.0 && zi == 0.0) || fnu < 0.0 || kode < 1 || kode > 2 || n < 1 ||
      any_nan(zr, zi, fnu)) {
    ierr = 1;
    return false;
  }
  return true;
}

// I members of zn by ZBINU; false, with the failure's flag and nz 0, when it failed.
bool binu_members(double znr, double zni, double fnu, int kode, int n, double* cyr, double* cyi,
               int& nz, int& ierr, const Tolerances& t) {
  ZBINU(znr, zni, fnu, kode, n, cyr, cyi, nz, t);
  if (nz >= 0) return true;
  ierr = failure_flag(nz);
  nz = 0;
  return false;
}

// member = member * csgn, rescaled by 1/tol around the product when it is tiny.
void rotate_member(double& yr, double& yi, double csgnr, double csgni, double ascle, double tol) {
  double aa = yr, bb = yi;
  double atol = 1.0;
  if (std::max(std::fabs(aa), std::fabs(bb)) <= ascle) {
    aa /= tol;
    bb /= tol;
    atol = tol;
  }
  const double str = aa * csgnr - bb * csgni;
  const double sti = aa * csgni + bb * csgnr;
  yr = str * atol;
  yi = sti * atol;
}

// The first count members rotated by csgn, csgn turning by i c from one member to the next.
void rotate_members(double* cyr, double* cyi, int count, double csgnr, double csgni, double c,
                    double ascle, double tol) {
  for (int i = 0; i < count; ++i) {
    rotate_member(cyr[i], cyi[i], csgnr, csgni, ascle, tol);
    const double str = -csgni * c;
    csgni = csgnr * c;
    csgnr = str;
  }
}

// The power series of the Airy functions for |z| <= 1: s1, s2 of Ai = c1 s1 - c2 z s2.
void airy_series(double zr, double zi, double az, double fid, double tol, double& s1r,
                 double& s1i, double& s2r, double& s2i) {
  s1r = 1.0;
  s1i = 0.0;
  s2r = 1.0;
  s2i = 0.0;
  const double aa = az * az;
  if (az < tol || aa < tol / az) return;
  double trm1r = 1.0, trm1i = 0.0, trm2r = 1.0, trm2i = 0.0;
  double atrm = 1.0;
  double str = zr * zr - zi * zi;
  double sti = zr * zi + zi * zr;
  const double z3r = str * zr - sti * zi;
  const double z3i = str * zi + sti * zr;
  const double az3 = az * aa;
  double ak = 2.0 + fid;
  double bk = 3.0 - fid - fid;
  const double ck = 4.0 - fid;
  const double dk = 3.0 + fid + fid;
  double d1 = ak * dk;
  double d2 = bk * ck;
  double ad = std::min(d1, d2);
  ak = 24.0 + 9.0 * fid;
  bk = 30.0 - 9.0 * fid;
  for (int k = 1; k <= 25; ++k) {
    str = (trm1r * z3r - trm1i * z3i) / d1;
    trm1i = (trm1r * z3i + trm1i * z3r) / d1;
    trm1r = str;
    s1r += trm1r;
    s1i += trm1i;
    str = (trm2r * z3r - trm2i * z3i) / d2;
    trm2i = (trm2r * z3i + trm2i * z3r) / d2;
    trm2r = str;
    s2r += trm2r;
    s2i += trm2i;
    atrm = atrm * az3 / ad;
    d1 += ak;
    d2 += bk;
    ad = std::min(d1, d2);
    if (atrm < tol * ad) return;
    ak += 18.0;
    bk += 18.0;
  }
}

// The checks before an Airy routine: false, with ierr 1, for id not 0 or 1, kode not 1 or 2
// or a NaN part; else ierr 0.
bool airy_start_checked(int id, int kode, double zr, double zi, int& ierr) {
  ierr = id < 0 || id > 1 || kode < 1 || kode > 2 || any_nan(zr, zi) ? 1 : 0;
  return ierr == 0;
}

// The derivative's series term c / (1 + fid) z^2 s1 added to (r, i), for |z| <= 1.
void add_derivative_term(double zr, double zi, double s1r, double s1i, double c, double fid,
                         double& r, double& i) {
  const double cc = c / (1.0 + fid);
  const double str = s1r * zr - s1i * zi;
  const double sti = s1r * zi + s1i * zr;
  r += cc * (str * zr - sti * zi);
  i += cc * (str * zi + sti * zr);
}

// The root csq = sqrt(z) and zeta = (2/3) z^(3/2) = (2/3) z csq.
void airy_zeta(double zr, double zi, double& csqr, double& csqi, double& ztar, double& ztai) {
  ZSQRT(zr, zi, csqr, csqi);
  ztar = kTth * (zr * csqr - zi * csqi);
  ztai = kTth * (zr * csqi + zi * csqr);
}

// zeta for |z| > 1, on the branches the I and K routines take: Re zeta <= 0 for Re z < 0,
// zeta imaginary on the negative real axis. ierr 4 (false: nothing to compute) beyond the
// range limit, 3 beyond the precision limit.
bool airy_far_zeta(double zr, double zi, double az, const Tolerances& t, int& ierr,
                   double& csqr, double& csqi, double& ztar, double& ztai) {
  if (!(az <= t.airy_range)) {
    ierr = 4;
    return false;
  }
  if (az > t.airy_precision) ierr = 3;
  airy_zeta(zr, zi, csqr, csqi, ztar, ztai);
  if (zr < 0.0) ztar = -std::fabs(ztar);
  if (zi == 0.0 && zr <= 0.0) ztar = 0.0;
  return true;
}

// How K(fnu, x + iy) is computed: the order of the large-order expansions (mr_large), and
// whether x + iy lies where continuation is used, with its order (mr_left).
struct KRoute {
  double x, y;
  int mr_large;
  bool left;
  int mr_left;
  // Continuation refused (overflow) when members have already underflowed.
  bool left_needs_all = false;
};

// The n members of K(fnu, x + iy) into cy, nz and ierr set as the drivers report them; nn the
// members left after underflow. False when nothing more is to be done with them.
bool k_members(const KRoute& r, double fnu, int kode, double az, double fn, int& nn, double* cyr,
               double* cyi, int& nz, int& ierr, const Tolerances& t) {
  auto overflow = [&] {
    nz = 0;
    ierr = 2;
    return false;
  };
  auto result = [&](int nw, bool add) {
    if (nw < 0) {
      nz = 0;
      ierr = failure_flag(nw);
      return false;
    }
    nz = add ? nz + nw : nw;
    return true;
  };
  if (az < t.ufl) return overflow();
  int nw = 0;
  if (fnu > t.fnul) {
    // Uniform asymptotic expansions for large order.
    ZBUNK(r.x, r.y, fnu, kode, r.mr_large, nn, cyr, cyi, nw, t);
    return result(nw, true);
  }
  if (fn > 2.0) {
    int nuf = 0;
    ZUOIK(r.x, r.y, fnu, kode, 2, nn, cyr, cyi, nuf, t);
    if (nuf < 0) return overflow();
    nz += nuf;
    nn -= nuf;
    // Every member underflows: an overflow of the continuation in the left half-plane.
    if (nn == 0) return r.x < 0.0 ? overflow() : false;
  } else if (fn > 1.0 && az <= t.tol) {
    if (-fn * std::log(0.5 * az) > t.elim) return overflow();
  }
  if (!r.left) {
    ZBKNU(r.x, r.y, fnu, kode, nn, cyr, cyi, nw, t);
    return result(nw, false);
  }
  if (r.left_needs_all && nz != 0) return overflow();
  ZACON(r.x, r.y, fnu, kode, r.mr_left, nn, cyr, cyi, nw, t);
  return result(nw, false);
}

}  // namespace

void ZBESJ(const double& zr, const double& zi, const double& fnu, const int& kode, const int& n,
           double* cyr, double* cyi, int& nz, int& ierr) {
  const Tolerances t = tolerances();
  if (!start_checked(zr, zi, fnu, kode, n, nz, ierr, t)) return;
  // J(fnu, z) = exp(fnu pi i / 2) I(fnu, -iz) for Im z >= 0, conjugate rotation below.
  double cii = 1.0;
  const int inu = static_cast<int>(fnu);
  const int inuh = inu / 2;
  const int ir = inu - 2 * inuh;
  const double arg = (fnu - (inu - ir)) * kHpi;
  double csgnr = std::cos(arg);
  double csgni = std::sin(arg);
  if (inuh % 2 != 0) {
    csgnr = -csgnr;
    csgni = -csgni;
  }
  double znr = zi;
  double zni = -zr;
  if (zi < 0.0) {
    znr = -znr;
    zni = -zni;
    csgni = -csgni;
    cii = -1.0;
  }
  if (!binu_members(znr, zni, fnu, kode, n, cyr, cyi, nz, ierr, t)) return;
  const double ascle = D1MACH(1) * (1.0 / t.tol) * 1.0e3;
  rotate_members(cyr, cyi, n - nz, csgnr, csgni, cii, ascle, t.tol);
}

void ZBESI(const double& zr, const double& zi, const double& fnu, const int& kode, const int& n,
           double* cyr, double* cyi, int& nz, int& ierr) {
  const Tolerances t = tolerances();
  if (!start_checked(zr, zi, fnu, kode, n, nz, ierr, t)) return;
  double znr = zr, zni = zi;
  double csgnr = 1.0, csgni = 0.0;
  if (zr < 0.0) {
    // I(fnu, z) = exp(+-fnu pi i) I(fnu, -z) in the left half-plane.
    znr = -zr;
    zni = -zi;
    const int inu = static_cast<int>(fnu);
    double arg = (fnu - inu) * kPi;
    if (zi < 0.0) arg = -arg;
    csgnr = std::cos(arg);
    csgni = std::sin(arg);
    if (inu % 2 != 0) {
      csgnr = -csgnr;
      csgni = -csgni;
    }
  }
  if (!binu_members(znr, zni, fnu, kode, n, cyr, cyi, nz, ierr, t)) return;
  if (zr >= 0.0) return;
  const int nn = n - nz;
  const double ascle = D1MACH(1) * (1.0 / t.tol) * 1.0e3;
  for (int i = 0; i < nn; ++i) {
    rotate_member(cyr[i], cyi[i], csgnr, csgni, ascle, t.tol);
    csgnr = -csgnr;
    csgni = -csgni;
  }
}

void ZBESK(const double& zr, const double& zi, const double& fnu, const int& kode, const int& n,
           double* cyr, double* cyi, int& nz, int& ierr) {
  if (!k_start_checked(zr, zi, fnu, kode, n, nz, ierr)) return;
  int nn = n;
  const Tolerances t = tolerances();
  const double az = ZABS(zr, zi);
  const double fn = fnu + (nn - 1);
  ierr = range_flag(az, fn, t.range, t.precision);
  if (ierr == 4) return;
  // The left half-plane by continuation.
  const bool left = zr < 0.0;
  const int mr = zi < 0.0 ? -1 : 1;
  k_members({zr, zi, left ? mr : 0, left, mr, true}, fnu, kode, az, fn, nn, cyr, cyi, nz, ierr, t);
}

void ZBESH(const double& zr, const double& zi, const double& fnu, const int& kode, const int& m,
           const int& n, double* cyr, double* cyi, int& nz, int& ierr) {
  if (!k_start_checked(zr, zi, fnu, kode, n, nz, ierr)) return;
  if (m < 1 || m > 2) {
    ierr = 1;
    return;
  }
  int nn = n;
  const Tolerances t = tolerances();
  const double fn = fnu + (nn - 1);
  const int mm = 3 - m - m;
  const double fmm = mm;
  double znr = fmm * zi;
  double zni = -fmm * zr;
  const double az = ZABS(zr, zi);
  ierr = range_flag(az, fn, t.range, t.precision);
  if (ierr == 4) return;
  // The left half-plane of the rotated argument by continuation.
  const bool left = znr < 0.0 || (znr == 0.0 && zni < 0.0 && m == 2);
  int mr = 0;
  if (fnu > t.fnul && !(znr >= 0.0 && (znr != 0.0 || zni >= 0.0 || m != 2))) {
    mr = -mm;
    if (znr == 0.0 && zni < 0.0) {
      znr = -znr;
      zni = -zni;
    }
  }
  // A failure of the K routine is reported, not rotated into a value.
  if (!k_members({znr, zni, mr, left, -mm}, fnu, kode, az, fn, nn, cyr, cyi, nz, ierr, t)) return;
  // H(m, fnu, z) = -fmm (i / hpi) exp(-fmm fnu hpi i) K(fnu, zn).
  const double sgn = DSIGN(kHpi, -fmm);
  const int inu = static_cast<int>(fnu);
  const int inuh = inu / 2;
  const int ir = inu - 2 * inuh;
  const double arg = (fnu - (inu - ir)) * sgn;
  const double rhpi = 1.0 / sgn;
  double csgni = rhpi * std::cos(arg);
  double csgnr = -rhpi * std::sin(arg);
  if (inuh % 2 != 0) {
    csgnr = -csgnr;
    csgni = -csgni;
  }
  rotate_members(cyr, cyi, nn, csgnr, csgni, -fmm, t.ufl / t.tol, t.tol);
}

void ZBESY(const double& zr, const double& zi, const double& fnu, const int& kode, const int& n,
           double* cyr, double* cyi, int& nz, double* cwrkr, double* cwrki, int& ierr) {
  if (!k_start_checked(zr, zi, fnu, kode, n, nz, ierr)) return;
  int nz1 = 0, nz2 = 0;
  ZBESH(zr, zi, fnu, kode, 1, n, cyr, cyi, nz1, ierr);
  if (ierr != 0 && ierr != 3) {
    nz = 0;
    return;
  }
  ZBESH(zr, zi, fnu, kode, 2, n, cwrkr, cwrki, nz2, ierr);
  if (ierr != 0 && ierr != 3) {
    nz = 0;
    return;
  }
  nz = std::min(nz1, nz2);
  if (kode != 2) {
    // Y = (i/2)(H2 - H1).
    for (int i = 0; i < n; ++i) {
      const double str = cwrkr[i] - cyr[i];
      const double sti = cwrki[i] - cyi[i];
      cyr[i] = -0.5 * sti;
      cyi[i] = 0.5 * str;
    }
    return;
  }
  const double tol = std::max(D1MACH(4), 1.0e-18);
  const int k = std::min(std::abs(I1MACH(15)), std::abs(I1MACH(16)));
  const double elim = 2.303 * (k * D1MACH(5) - 3.0);
  const double exr = std::cos(zr);
  const double exi = std::sin(zr);
  const double tay = std::fabs(zi + zi);
  const double ey = tay < elim ? std::exp(-tay) : 0.0;
  double c1r = 0, c1i = 0, c2r = 0, c2i = 0;
  if (zi < 0.0) {
    c1r = exr;
    c1i = exi;
    c2r = exr * ey;
    c2i = -exi * ey;
  } else {
    c1r = exr * ey;
    c1i = exi * ey;
    c2r = exr;
    c2i = -exi;
  }
  nz = 0;
  const double rtol = 1.0 / tol;
  const double ascle = D1MACH(1) * rtol * 1.0e3;
  // A product with rescaling around it when the factor is tiny.
  auto scaled_product = [&](double ar, double ai, double br, double bi, double& pr, double& pi) {
    double atol = 1.0;
    if (std::max(std::fabs(ar), std::fabs(ai)) <= ascle) {
      ar *= rtol;
      ai *= rtol;
      atol = tol;
    }
    pr = (ar * br - ai * bi) * atol;
    pi = (ar * bi + ai * br) * atol;
  };
  for (int i = 0; i < n; ++i) {
    double s2r = 0, s2i = 0, s1r = 0, s1i = 0;
    scaled_product(cwrkr[i], cwrki[i], c2r, c2i, s2r, s2i);
    scaled_product(cyr[i], cyi[i], c1r, c1i, s1r, s1i);
    const double str = s2r - s1r;
    const double sti = s2i - s1i;
    cyr[i] = -0.5 * sti;
    cyi[i] = 0.5 * str;
    if (str == 0.0 && sti == 0.0 && ey == 0.0) ++nz;
  }
}

void ZAIRY(const double& zr, const double& zi, const int& id, const int& kode, double& air,
           double& aii, int& nz, int& ierr) {
  constexpr double c1 = 3.55028053887817240e-01;
  constexpr double c2 = 2.58819403792806799e-01;
  constexpr double coef = 1.83776298473930683e-01;
  nz = 0;
  if (!airy_start_checked(id, kode, zr, zi, ierr)) return;
  const double az = ZABS(zr, zi);
  const double tol = std::max(D1MACH(4), 1.0e-18);
  const double fid = id;
  if (az <= 1.0) {
    if (az < tol) {
      // Leading terms only.
      const double aa = 1.0e3 * D1MACH(1);
      if (id == 0) {
        double s1r = 0.0, s1i = 0.0;
        if (az > aa) {
          s1r = c2 * zr;
          s1i = c2 * zi;
        }
        air = c1 - s1r;
        aii = -s1i;
        return;
      }
      air = -c2;
      aii = 0.0;
      if (az > std::sqrt(aa)) {
        const double s1r = 0.5 * (zr * zr - zi * zi);
        const double s1i = zr * zi;
        air += c1 * s1r;
        aii += c1 * s1i;
      }
      return;
    }
    double s1r = 0, s1i = 0, s2r = 0, s2i = 0;
    airy_series(zr, zi, az, fid, tol, s1r, s1i, s2r, s2i);
    if (id == 0) {
      air = s1r * c1 - c2 * (zr * s2r - zi * s2i);
      aii = s1i * c1 - c2 * (zr * s2i + zi * s2r);
    } else {
      air = -s2r * c2;
      aii = -s2i * c2;
      add_derivative_term(zr, zi, s1r, s1i, c1, fid, air, aii);
    }
    if (kode == 1) return;
    double str = 0, sti = 0, ztar = 0, ztai = 0;
    airy_zeta(zr, zi, str, sti, ztar, ztai);
    ZEXP(ztar, ztai, str, sti);
    const double ptr = str * air - sti * aii;
    aii = str * aii + sti * air;
    air = ptr;
    return;
  }
  const double fnu = (1.0 + fid) / 3.0;
  const Tolerances t = tolerances();
  const double alaz = std::log(az);
  double csqr = 0, csqi = 0, ztar = 0, ztai = 0;
  if (!airy_far_zeta(zr, zi, az, t, ierr, csqr, csqi, ztar, ztai)) return;
  double sfac = 1.0;
  double aa = ztar;
  double cyr[1] = {0}, cyi[1] = {0};
  int nn = 0;
  if (aa >= 0.0 && zr > 0.0) {
    if (kode != 2 && aa >= t.alim) {
      aa = -aa - 0.25 * alaz;
      sfac = 1.0 / tol;
      if (aa < -t.elim) {
        nz = 1;
        air = 0.0;
        aii = 0.0;
        return;
      }
    }
    ZBKNU(ztar, ztai, fnu, kode, 1, cyr, cyi, nz, t);
  } else {
    if (kode != 2 && aa <= -t.alim) {
      aa = -aa + 0.25 * alaz;
      sfac = tol;
      if (aa > t.elim) {
        nz = 0;
        ierr = 2;
        return;
      }
    }
    const int mr = zi < 0.0 ? -1 : 1;
    ZACAI(ztar, ztai, fnu, kode, mr, 1, cyr, cyi, nn, t);
    if (nn < 0) {
      nz = 0;
      ierr = failure_flag(nn);
      return;
    }
    nz += nn;
  }
  // sfac is 1 unless the exponent was scaled.
  const double s1r = cyr[0] * coef * sfac;
  const double s1i = cyi[0] * coef * sfac;
  if (id == 0) {
    air = (csqr * s1r - csqi * s1i) / sfac;
    aii = (csqr * s1i + csqi * s1r) / sfac;
  } else {
    air = -(zr * s1r - zi * s1i) / sfac;
    aii = -(zr * s1i + zi * s1r) / sfac;
  }
}

void ZBIRY(const double& zr, const double& zi, const int& id, const int& kode, double& bir,
           double& bii, int& ierr) {
  constexpr double c1 = 6.14926627446000736e-01;
  constexpr double c2 = 4.48288357353826359e-01;
  constexpr double coef = 5.77350269189625765e-01;
  if (!airy_start_checked(id, kode, zr, zi, ierr)) return;
  const double az = ZABS(zr, zi);
  const double tol = std::max(D1MACH(4), 1.0e-18);
  const double fid = id;
  if (az <= 1.0) {
    double s1r = 0, s1i = 0, s2r = 0, s2i = 0;
    airy_series(zr, zi, az, fid, tol, s1r, s1i, s2r, s2i);
    if (id == 0) {
      bir = c1 * s1r + c2 * (zr * s2r - zi * s2i);
      bii = c1 * s1i + c2 * (zr * s2i + zi * s2r);
    } else {
      bir = s2r * c2;
      bii = s2i * c2;
      if (az > tol) add_derivative_term(zr, zi, s1r, s1i, c1, fid, bir, bii);
    }
    if (kode == 1) return;
    double str = 0, sti = 0, ztar = 0, ztai = 0;
    airy_zeta(zr, zi, str, sti, ztar, ztai);
    const double eaa = std::exp(-std::fabs(ztar));
    bir *= eaa;
    bii *= eaa;
    return;
  }
  double fnu = (1.0 + fid) / 3.0;
  const Tolerances t = tolerances();
  double csqr = 0, csqi = 0, ztar = 0, ztai = 0;
  if (!airy_far_zeta(zr, zi, az, t, ierr, csqr, csqi, ztar, ztai)) return;
  const double aa = ztar;
  double sfac = 1.0;
  if (kode != 2) {
    double bb = std::fabs(aa);
    if (bb >= t.alim) {
      bb += 0.25 * std::log(az);
      sfac = tol;
      if (bb > t.elim) {
        ierr = 2;
        return;
      }
    }
  }
  double fmr = 0.0;
  if (!(aa >= 0.0 && zr > 0.0)) {
    fmr = zi < 0.0 ? -kPi : kPi;
    ztar = -ztar;
    ztai = -ztai;
  }
  // Bi from I(+-1/3, zeta) (or +-2/3 for Bi').
  double cyr[2] = {0, 0}, cyi[2] = {0, 0};
  int nz = 0;
  ZBINU(ztar, ztai, fnu, kode, 1, cyr, cyi, nz, t);
  if (nz < 0) {
    ierr = failure_flag(nz);
    return;
  }
  double ang = fmr * fnu;
  double s1r = (std::cos(ang) * cyr[0] - std::sin(ang) * cyi[0]) * sfac;
  double s1i = (std::cos(ang) * cyi[0] + std::sin(ang) * cyr[0]) * sfac;
  fnu = (2.0 - fid) / 3.0;
  ZBINU(ztar, ztai, fnu, kode, 2, cyr, cyi, nz, t);
  cyr[0] *= sfac;
  cyi[0] *= sfac;
  cyr[1] *= sfac;
  cyi[1] *= sfac;
  // One backward step for the negative order.
  double str = 0, sti = 0;
  ZDIV(cyr[0], cyi[0], ztar, ztai, str, sti);
  const double s2r = (fnu + fnu) * str + cyr[1];
  const double s2i = (fnu + fnu) * sti + cyi[1];
  ang = fmr * (fnu - 1.0);
  str = std::cos(ang);
  sti = std::sin(ang);
  s1r = coef * (s1r + s2r * str - s2i * sti);
  s1i = coef * (s1i + s2r * sti + s2i * str);
  if (id == 0) {
    str = csqr * s1r - csqi * s1i;
    s1i = csqr * s1i + csqi * s1r;
    s1r = str;
  } else {
    str = zr * s1r - zi * s1i;
    s1i = zr * s1i + zi * s1r;
    s1r = str;
  }
  bir = s1r / sfac;
  bii = s1i / sfac;
}

}  // namespace bessel
