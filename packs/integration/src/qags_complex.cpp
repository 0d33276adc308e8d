// Globally adaptive quadrature with extrapolation (QUADPACK dqagse) on a complex integrand:
// integrals are complex, error estimates real numbers in the real part, and every tolerance
// test is made on both parts. No round-off detection and no early return after the first
// estimate; every failure status reads "not converging".
#include <cmath>
#include <vector>

#include "quadrature.h"
#include "values/interruption.h"
#include "values/message_keys.h"

namespace integration {

namespace {

constexpr double LIMIT_BOUND = 1e307;

struct Work {
  explicit Work(int limit)
      : alist(limit + 1), blist(limit + 1), rlist(limit + 1), elist(limit + 1),
        iord(limit + 1), rlist2(limit + 3) {}
  std::vector<double> alist, blist;
  std::vector<DCOMPLEX> rlist, elist;
  std::vector<int> iord;
  std::vector<DCOMPLEX> rlist2;  // the epsilon table, limit + 2 elements
};

}  // namespace

const char* qags_complex(double_to_cplx_lambda& f, double a, double b, double epsabs,
                         double epsrel, int limit, int limexp, DCOMPLEX& result,
                         DCOMPLEX& abserr, int& neval) {
  if (!(std::fabs(a) <= LIMIT_BOUND) || !(std::fabs(b) <= LIMIT_BOUND)) return keys::INFINITE_BOUNDS;
  if (limit < 1) return keys::INPUT_ERROR;
  if (limexp < 3) return keys::BAD_EPSILON_TABLE;
  if (epsabs < 0 && epsrel < 0) return keys::BAD_VALUE_FOR_TOL;
  if (limexp > limit) limexp = limit;  // the table holds limit + 2 elements

  Work w(limit);
  result = abserr = {0.0, 0.0};
  neval = 0;
  w.alist[1] = a;
  w.blist[1] = b;

  // First approximation.
  DCOMPLEX defabs{}, resabs{};
  if (const char* m = kronrod21_complex(f, a, b, result, abserr, defabs, resabs)) return m;
  DCOMPLEX dres = abs_parts(result);
  const DCOMPLEX errbnd = part_bound(epsabs, epsrel, result);
  int last = 1;
  w.rlist[1] = result;
  w.elist[1] = abserr;
  w.iord[1] = 1;
  int ier = 0;
  const double roundoff = 100.0 * EPMACH;
  if ((abserr.r <= roundoff * defabs.r && abserr.r > errbnd.r) ||
      (abserr.i <= roundoff * defabs.i && abserr.i > errbnd.i))
    ier = 2;
  if (limit == 1) ier = 1;

  if (ier != 0) {
    neval = 42 * last - 21;
    return keys::NOT_CONVERGING;
  }

  // Initialisation of the loop.
  w.rlist2[1] = result;
  DCOMPLEX errmax = abserr;
  int maxerr = 1;
  DCOMPLEX area = result;
  DCOMPLEX errsum = abserr;
  abserr = {LARGEST, 0.0};
  int nrmax = 1, nres = 0, numrl2 = 2, ktmin = 0;
  bool extrap = false, noext = false;
  const int ksgn = dres.r >= (1.0 - 50.0 * EPMACH) * defabs.r ? 1 : -1;
  DCOMPLEX res3la[4]{};
  DCOMPLEX erlarg{}, ertest{};
  double small = 0.0;
  bool sum_up = false;  // leave by summing the subintervals (else through the final test)

  for (last = 2; last <= limit; ++last) {
    if (user_interrupted(f.context())) return keys::INTERRUPTED;
    // Bisect the subinterval with the largest error estimate.
    const double a1 = w.alist[maxerr];
    const double b2 = w.blist[maxerr];
    const double b1 = 0.5 * (a1 + b2);
    const double a2 = b1;
    const DCOMPLEX erlast = errmax;
    DCOMPLEX area1{}, error1{}, area2{}, error2{}, scratch1{}, scratch2{};
    if (const char* m = kronrod21_complex(f, a1, b1, area1, error1, scratch1, scratch2)) return m;
    if (const char* m = kronrod21_complex(f, a2, b2, area2, error2, scratch1, scratch2)) return m;

    const DCOMPLEX area12 = area1 + area2;
    const DCOMPLEX erro12 = error1 + error2;
    // A subinterval where the integrand gave an error value carries the largest double.
    errsum = errmax.r == LARGEST ? erro12 : errsum + erro12 - errmax;
    area = area + area12 - w.rlist[maxerr];
    w.rlist[maxerr] = area1;
    w.rlist[last] = area2;
    const DCOMPLEX errbnd_now = part_bound(epsabs, epsrel, area);

    if (last == limit) ier = 1;
    if (std::fmax(std::fabs(a1), std::fabs(b2)) <=
        (1.0 + 100.0 * EPMACH) * (std::fabs(a2) + 1000.0 * UFLOW))
      ier = 4;

    if (modulus(error1) >= modulus(error2)) {
      w.alist[last] = a2;
      w.blist[maxerr] = b1;
      w.blist[last] = b2;
      w.elist[maxerr] = error1;
      w.elist[last] = error2;
    } else {
      w.alist[maxerr] = a2;
      w.alist[last] = a1;
      w.blist[last] = b1;
      w.rlist[maxerr] = area2;
      w.rlist[last] = area1;
      w.elist[maxerr] = error2;
      w.elist[last] = error1;
    }
    order_error_list_complex(limit, last, maxerr, errmax, w.elist.data(), w.iord.data(), nrmax);

    if (complex_le(errsum, errbnd_now)) {
      sum_up = true;
      break;
    }
    if (ier != 0) break;
    if (last == 2) {
      small = std::fabs(b - a) * 0.375;
      erlarg = errsum;
      ertest = errbnd_now;
      w.rlist2[2] = area;
      continue;
    }
    if (noext) continue;
    erlarg = erlarg - erlast;
    if (std::fabs(b1 - a1) > small) erlarg = erlarg + erro12;
    if (!extrap) {
      // Extrapolate only once the subinterval to bisect next is among the smallest.
      if (std::fabs(w.blist[maxerr] - w.alist[maxerr]) > small) continue;
      extrap = true;
      nrmax = 2;
    }
    if (!complex_le(erlarg, ertest)) {
      // Bisect the large subintervals first.
      const int jupbnd = last > 2 + limit / 2 ? limit + 3 - last : last;
      bool large_left = false;
      for (int k = nrmax; k <= jupbnd; ++k) {
        maxerr = w.iord[nrmax];
        errmax = w.elist[maxerr];
        if (std::fabs(w.blist[maxerr] - w.alist[maxerr]) > small) {
          large_left = true;
          break;
        }
        ++nrmax;
      }
      if (large_left) continue;
    }
    // Extrapolate.
    ++numrl2;
    w.rlist2[numrl2] = area;
    DCOMPLEX reseps{}, abseps{0.0, 0.0};
    qelg_complex(numrl2, w.rlist2.data(), limexp, reseps, abseps, res3la, nres);
    ++ktmin;
    if (ktmin > 5 && complex_le(abserr, scaled(0.001, errsum))) ier = 5;
    if (complex_le(abseps, abserr)) {
      ktmin = 0;
      abserr = abseps;
      result = reseps;
      ertest = part_bound(epsabs, epsrel, reseps);
      if (complex_le(abserr, ertest)) break;
    }
    if (numrl2 == 1) noext = true;
    if (ier == 5) break;
    // Go on with the smallest subintervals.
    maxerr = w.iord[1];
    errmax = w.elist[maxerr];
    nrmax = 1;
    extrap = false;
    small *= 0.5;
    erlarg = errsum;
  }
  if (last > limit) last = limit;

  if (!sum_up) {
    if (complex_eq(abserr, {LARGEST, 0.0})) {
      sum_up = true;
    } else if (ier == 0) {
      // The extrapolated result stands: test for divergence.
      if (!(ksgn == -1 && std::fmax(std::fabs(result.r), std::fabs(area.r)) <= 0.01 * defabs.r)) {
        const DCOMPLEX q = Cdiv(result, area);
        if (complex_gt({0.01, 0.01}, q) || complex_gt(q, {100.0, 0.0}) ||
            complex_gt(errsum, abs_parts(area)))
          ier = 5;
      }
    }
  }
  if (sum_up) {
    DCOMPLEX sum{0.0, 0.0};
    for (int k = 1; k <= last; ++k) sum = sum + w.rlist[k];
    result = sum;
    abserr = errsum;
  }
  neval = 42 * last - 21;
  return ier == 0 ? nullptr : keys::NOT_CONVERGING;
}

}  // namespace integration
