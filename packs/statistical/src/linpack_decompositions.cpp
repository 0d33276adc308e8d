// LINPACK's Householder QR (dqrdc, dqrsl) and singular value decomposition (dsvdc),
// transcribed with 1-based indices over column-major storage.
#include <algorithm>
#include <cmath>

#include "linpack.h"

namespace statistical {
namespace {

constexpr int ONE = 1;
constexpr int MAX_SWEEPS = 30;

// Element (i, j), 1-based, of a column-major matrix with leading dimension ld.
struct Columns {
  double* base;
  int ld;
  double& operator()(int i, int j) const { return base[(i - 1) + static_cast<long>(j - 1) * ld]; }
  double* at(int i, int j) const { return &(*this)(i, j); }
};

}  // namespace

int dqrdc(double* x_, const int* ldx, const int* n_, const int* p_, double* qraux, int*, double*,
          const int*) {
  const Columns x{x_, *ldx};
  const int n = *n_, p = *p_;
  const int lup = std::min(n, p);
  for (int l = 1; l <= lup; ++l) {
    qraux[l - 1] = 0;
    if (l == n) continue;
    const int len = n - l + 1;
    double nrmxl = dnrm2(&len, x.at(l, l), &ONE);
    if (nrmxl == 0) continue;
    if (x(l, l) != 0) nrmxl = copy_sign(nrmxl, x(l, l));
    const double inverse = 1 / nrmxl;
    dscal(&len, &inverse, x.at(l, l), &ONE);
    x(l, l) = 1 + x(l, l);
    for (int j = l + 1; j <= p; ++j) {
      const double t = -ddot(&len, x.at(l, l), &ONE, x.at(l, j), &ONE) / x(l, l);
      daxpy(&len, &t, x.at(l, l), &ONE, x.at(l, j), &ONE);
    }
    qraux[l - 1] = x(l, l);
    x(l, l) = -nrmxl;
  }
  return 0;
}

int dqrsl(double* x_, const int* ldx, const int* n_, const int* k_, const double* qraux,
          const double* y, double* qy, double* qty, double*, double*, double*, const int* job,
          int* info) {
  const Columns x{x_, *ldx};
  const int n = *n_, k = *k_;
  *info = 0;
  const bool cqy = *job / 10000 != 0;
  const bool cqty = *job % 10000 != 0;
  const int ju = std::min(k, n - 1);
  if (ju == 0) {
    if (cqy) qy[0] = y[0];
    if (cqty) qty[0] = y[0];
    return 0;
  }
  if (cqy) std::copy(y, y + n, qy);
  if (cqty && qty != y) std::copy(y, y + n, qty);
  auto apply = [&](int j, double* v) {
    if (qraux[j - 1] == 0) return;
    const int len = n - j + 1;
    const double saved = x(j, j);
    x(j, j) = qraux[j - 1];
    const double t = -ddot(&len, x.at(j, j), &ONE, v + (j - 1), &ONE) / x(j, j);
    daxpy(&len, &t, x.at(j, j), &ONE, v + (j - 1), &ONE);
    x(j, j) = saved;
  };
  if (cqy)
    for (int j = ju; j >= 1; --j) apply(j, qy);
  if (cqty)
    for (int j = 1; j <= ju; ++j) apply(j, qty);
  return 0;
}

int dsvdc(double* x_, const int* ldx, const int* n_, const int* p_, double* s_, double* e_,
          double* u_, const int* ldu, double* v_, const int* ldv, double* work_, const int* job,
          int* info) {
  const Columns x{x_, *ldx}, u{u_, *ldu}, v{v_, *ldv};
  const int n = *n_, p = *p_;
  double* s = s_ - 1;  // s[1..], e[1..], work[1..]
  double* e = e_ - 1;
  double* work = work_ - 1;
  const int jobu = (*job % 100) / 10;
  const int ncu = jobu > 1 ? std::min(n, p) : n;
  const bool wantu = jobu != 0;
  const bool wantv = *job % 10 != 0;
  *info = 0;
  const int nct = std::min(n - 1, p);
  const int nrt = std::max(0, std::min(p - 2, n));
  const int lu = std::max(nct, nrt);
  // Reduction to bidiagonal form: the diagonal in s, the super-diagonal in e.
  for (int l = 1; l <= lu; ++l) {
    const int lp1 = l + 1;
    if (l <= nct) {
      const int len = n - l + 1;
      s[l] = dnrm2(&len, x.at(l, l), &ONE);
      if (s[l] != 0) {
        if (x(l, l) != 0) s[l] = copy_sign(s[l], x(l, l));
        const double inverse = 1 / s[l];
        dscal(&len, &inverse, x.at(l, l), &ONE);
        x(l, l) = 1 + x(l, l);
      }
      s[l] = -s[l];
    }
    for (int j = lp1; j <= p; ++j) {
      if (l <= nct && s[l] != 0) {
        const int len = n - l + 1;
        const double t = -ddot(&len, x.at(l, l), &ONE, x.at(l, j), &ONE) / x(l, l);
        daxpy(&len, &t, x.at(l, l), &ONE, x.at(l, j), &ONE);
      }
      e[j] = x(l, j);
    }
    if (wantu && l <= nct)
      for (int i = l; i <= n; ++i) u(i, l) = x(i, l);
    if (l <= nrt) {
      const int len = p - l;
      e[l] = dnrm2(&len, &e[lp1], &ONE);
      if (e[l] != 0) {
        if (e[lp1] != 0) e[l] = copy_sign(e[l], e[lp1]);
        const double inverse = 1 / e[l];
        dscal(&len, &inverse, &e[lp1], &ONE);
        e[lp1] = 1 + e[lp1];
      }
      e[l] = -e[l];
      if (lp1 <= n && e[l] != 0) {
        const int rows = n - l;
        for (int i = lp1; i <= n; ++i) work[i] = 0;
        for (int j = lp1; j <= p; ++j) daxpy(&rows, &e[j], x.at(lp1, j), &ONE, &work[lp1], &ONE);
        for (int j = lp1; j <= p; ++j) {
          const double t = -e[j] / e[lp1];
          daxpy(&rows, &t, &work[lp1], &ONE, x.at(lp1, j), &ONE);
        }
      }
      if (wantv)
        for (int i = lp1; i <= p; ++i) v(i, l) = e[i];
    }
  }
  // The final bidiagonal matrix of order m.
  int m = std::min(p, n + 1);
  const int nctp1 = nct + 1, nrtp1 = nrt + 1;
  if (nct < p) s[nctp1] = x(nctp1, nctp1);
  if (n < m) s[m] = 0;
  if (nrtp1 < m) e[nrtp1] = x(nrtp1, m);
  e[m] = 0;
  if (wantu) {
    for (int j = nctp1; j <= ncu; ++j) {
      for (int i = 1; i <= n; ++i) u(i, j) = 0;
      u(j, j) = 1;
    }
    for (int l = nct; l >= 1; --l) {
      if (s[l] != 0) {
        const int len = n - l + 1;
        for (int j = l + 1; j <= ncu; ++j) {
          const double t = -ddot(&len, u.at(l, l), &ONE, u.at(l, j), &ONE) / u(l, l);
          daxpy(&len, &t, u.at(l, l), &ONE, u.at(l, j), &ONE);
        }
        const double minus_one = -1;
        dscal(&len, &minus_one, u.at(l, l), &ONE);
        u(l, l) = 1 + u(l, l);
        for (int i = 1; i <= l - 1; ++i) u(i, l) = 0;
      } else {
        for (int i = 1; i <= n; ++i) u(i, l) = 0;
        u(l, l) = 1;
      }
    }
  }
  if (wantv) {
    for (int l = p; l >= 1; --l) {
      const int lp1 = l + 1;
      if (l <= nrt && e[l] != 0) {
        const int len = p - l;
        for (int j = lp1; j <= p; ++j) {
          const double t = -ddot(&len, v.at(lp1, l), &ONE, v.at(lp1, j), &ONE) / v(lp1, l);
          daxpy(&len, &t, v.at(lp1, l), &ONE, v.at(lp1, j), &ONE);
        }
      }
      for (int i = 1; i <= p; ++i) v(i, l) = 0;
      v(l, l) = 1;
    }
  }
  // Main iteration for the singular values.
  const int mm = m;
  int iter = 0;
  while (m != 0) {
    if (iter >= MAX_SWEEPS) {
      *info = m;
      break;
    }
    // Negligible elements: kase 1 s(m) and e(l-1) negligible, l < m; 2 s(l) negligible,
    // l < m; 3 e(l-1) negligible, l < m (a QR step); 4 e(m-1) negligible (convergence).
    int l = 0;
    for (int ll = 1; ll <= m; ++ll) {
      l = m - ll;
      if (l == 0) break;
      const double test = std::fabs(s[l]) + std::fabs(s[l + 1]);
      const double ztest = test + std::fabs(e[l]);
      if (ztest == test) {
        e[l] = 0;
        break;
      }
    }
    int kase;
    if (l == m - 1) {
      kase = 4;
    } else {
      int ls = 0;
      for (int lls = l + 1; lls <= m + 1; ++lls) {
        ls = m - lls + l + 1;
        if (ls == l) break;
        double test = 0;
        if (ls != m) test += std::fabs(e[ls]);
        if (ls != l + 1) test += std::fabs(e[ls - 1]);
        const double ztest = test + std::fabs(s[ls]);
        if (ztest == test) {
          s[ls] = 0;
          break;
        }
      }
      if (ls == l) {
        kase = 3;
      } else if (ls == m) {
        kase = 1;
      } else {
        kase = 2;
        l = ls;
      }
    }
    l = l + 1;
    double cs = 0, sn = 0;
    switch (kase) {
      case 1: {  // deflate negligible s(m)
        double f = e[m - 1];
        e[m - 1] = 0;
        for (int k = m - 1; k >= l; --k) {
          double t1 = s[k];
          drotg(&t1, &f, &cs, &sn);
          s[k] = t1;
          if (k != l) {
            f = -sn * e[k - 1];
            e[k - 1] = cs * e[k - 1];
          }
          if (wantv) drot(&p, v.at(1, k), &ONE, v.at(1, m), &ONE, &cs, &sn);
        }
        break;
      }
      case 2: {  // split at negligible s(l)
        double f = e[l - 1];
        e[l - 1] = 0;
        for (int k = l; k <= m; ++k) {
          double t1 = s[k];
          drotg(&t1, &f, &cs, &sn);
          s[k] = t1;
          f = -sn * e[k];
          e[k] = cs * e[k];
          if (wantu) drot(&n, u.at(1, k), &ONE, u.at(1, l - 1), &ONE, &cs, &sn);
        }
        break;
      }
      case 3: {  // one QR step
        const double scale = std::max({std::fabs(s[m]), std::fabs(s[m - 1]), std::fabs(e[m - 1]),
                                       std::fabs(s[l]), std::fabs(e[l])});
        const double sm = s[m] / scale, smm1 = s[m - 1] / scale, emm1 = e[m - 1] / scale;
        const double sl = s[l] / scale, el = e[l] / scale;
        const double b = ((smm1 + sm) * (smm1 - sm) + emm1 * emm1) / 2;
        const double c = (sm * emm1) * (sm * emm1);
        double shift = 0;
        if (b != 0 || c != 0) {
          shift = std::sqrt(b * b + c);
          if (b < 0) shift = -shift;
          shift = c / (b + shift);
        }
        double f = (sl + sm) * (sl - sm) + shift;
        double g = sl * el;
        for (int k = l; k <= m - 1; ++k) {
          drotg(&f, &g, &cs, &sn);
          if (k != l) e[k - 1] = f;
          f = cs * s[k] + sn * e[k];
          e[k] = cs * e[k] - sn * s[k];
          g = sn * s[k + 1];
          s[k + 1] = cs * s[k + 1];
          if (wantv) drot(&p, v.at(1, k), &ONE, v.at(1, k + 1), &ONE, &cs, &sn);
          drotg(&f, &g, &cs, &sn);
          s[k] = f;
          f = cs * e[k] + sn * s[k + 1];
          s[k + 1] = -sn * e[k] + cs * s[k + 1];
          g = sn * e[k + 1];
          e[k + 1] = cs * e[k + 1];
          if (wantu && k < n) drot(&n, u.at(1, k), &ONE, u.at(1, k + 1), &ONE, &cs, &sn);
        }
        e[m - 1] = f;
        iter += 1;
        break;
      }
      default: {  // convergence
        if (s[l] < 0) {
          s[l] = -s[l];
          const double minus_one = -1;
          if (wantv) dscal(&p, &minus_one, v.at(1, l), &ONE);
        }
        while (l != mm && s[l] < s[l + 1]) {
          std::swap(s[l], s[l + 1]);
          if (wantv && l < p) dswap(&p, v.at(1, l), &ONE, v.at(1, l + 1), &ONE);
          if (wantu && l < n) dswap(&n, u.at(1, l), &ONE, u.at(1, l + 1), &ONE);
          l = l + 1;
        }
        iter = 0;
        m = m - 1;
        break;
      }
    }
  }
  return 0;
}

}  // namespace statistical
