// The two building blocks that the real and the complex adaptive quadrature share, written
// once over a value policy: the ordering of the error list (QUADPACK dqpsrt) and Wynn's
// epsilon algorithm (QUADPACK dqelg). Arrays are numbered from 1, as in the published
// routines; element 0 is not used.
#pragma once

#include <cmath>

#include "complex_parts.h"

namespace integration {

// Real values: the published comparisons.
struct RealParts {
  using V = double;
  static V big() { return LARGEST; }
  static V abs(V x) { return std::fabs(x); }
  static V max(V a, V b) { return a >= b ? a : b; }
  static bool le(V a, V b) { return a <= b; }
  static bool ge(V a, V b) { return a >= b; }
  // The strict test that stops the bottom-up insertion.
  static bool insert_before(V errmin, V e) { return errmin < e; }
  static V scale(double c, V x) { return c * x; }
  static V mul(V a, V b) { return a * b; }
  static V recip(V x) { return 1.0 / x; }
  static bool converged(V err2, V tol2, V err3, V tol3) { return err2 <= tol2 && err3 <= tol3; }
  static bool irregular(V epsinf) { return epsinf <= 1e-4; }
  // The error floor: half the machine epsilon relative to the result.
  static V floor(V abserr, V result) { return max(abserr, 0.5 * EPMACH * std::fabs(result)); }
  static V short_table(V result) { return floor(big(), result); }
};

// Complex values, part by part (error estimates are real numbers held in the real part).
struct ComplexParts {
  using V = DCOMPLEX;
  static V big() { return {LARGEST, 0.0}; }
  static V abs(V z) { return abs_parts(z); }
  static V max(V a, V b) { return max_parts(a, b); }
  static bool le(V a, V b) { return complex_le(a, b); }
  static bool ge(V a, V b) { return complex_ge(a, b); }
  // Stops also at an equal estimate: a new subinterval goes below older ones of its error.
  static bool insert_before(V errmin, V e) { return complex_le(errmin, e); }
  static V scale(double c, V z) { return scaled(c, z); }
  static V mul(V a, V b) { return Cmul(a, b); }
  static V recip(V z) { return Cdiv({1.0, 0.0}, z); }
  // Convergence of the table reads the real parts only.
  static bool converged(V err2, V tol2, V err3, V tol3) {
    return err2.r <= tol2.r && err3.r <= tol3.r;
  }
  static bool irregular(V epsinf) { return complex_le(epsinf, {1e-4, 0.0}); }
  static V floor(V abserr, V result) { return max_parts(abserr, scaled(0.5 * EPMACH, abs_parts(result))); }
  static V short_table(V result) {
    const double m = 0.5 * EPMACH * modulus(result);
    return {LARGEST >= m ? LARGEST : m, m >= 0.0 ? m : 0.0};
  }
};

// Keeps iord[1..] ordered by decreasing error after a bisection; maxerr, ermax and nrmax then
// name the subinterval to bisect next.
template <class P>
void order_errors(int limit, int last, int& maxerr, typename P::V& ermax,
                  const typename P::V* elist, int* iord, int& nrmax) {
  using V = typename P::V;
  if (last <= 2) {
    iord[1] = 1;
    iord[2] = 2;
  } else {
    const V errmax = elist[maxerr];
    // A difficult integrand may have raised the error of the bisected subinterval: move it
    // up first.
    const int ido = nrmax - 1;
    for (int i = 1; i <= ido; ++i) {
      const int isucc = iord[nrmax - 1];
      if (P::le(errmax, elist[isucc])) break;
      iord[nrmax] = isucc;
      --nrmax;
    }
    const int jupbn = last > limit / 2 + 2 ? limit + 3 - last : last;
    const V errmin = elist[last];
    const int jbnd = jupbn - 1;
    const int ibeg = nrmax + 1;
    bool placed = false;
    for (int i = ibeg; i <= jbnd; ++i) {
      const int isucc = iord[i];
      if (P::ge(errmax, elist[isucc])) {
        // Insert errmin bottom-up.
        iord[i - 1] = maxerr;
        int k = jbnd;
        bool inserted = false;
        for (int j = i; j <= jbnd; ++j) {
          const int next = iord[k];
          if (P::insert_before(errmin, elist[next])) {
            iord[k + 1] = last;
            inserted = true;
            break;
          }
          iord[k + 1] = next;
          --k;
        }
        if (!inserted) iord[i] = last;
        placed = true;
        break;
      }
      iord[i - 1] = isucc;
    }
    if (!placed) {
      iord[jbnd] = maxerr;
      iord[jupbn] = last;
    }
  }
  maxerr = iord[nrmax];
  ermax = elist[maxerr];
}

// Wynn's epsilon algorithm on epstab[1..n] (epstab must hold n + 2 elements): the
// extrapolated limit in result with its error estimate; the table, n, the last three results
// res3la[1..3] and their count nres are updated for the next call.
template <class P>
void epsilon_table(int& n, typename P::V* epstab, int limexp, typename P::V& result,
                   typename P::V& abserr, typename P::V* res3la, int& nres) {
  using V = typename P::V;
  ++nres;
  abserr = P::big();
  result = epstab[n];
  if (n < 3) {
    abserr = P::short_table(result);
    return;
  }
  epstab[n + 2] = epstab[n];
  const int newelm = (n - 1) / 2;
  epstab[n] = P::big();
  const int num = n;
  int k1 = n;
  bool converged = false;
  for (int i = 1; i <= newelm; ++i) {
    const int k2 = k1 - 1;
    const int k3 = k1 - 2;
    V res = epstab[k1 + 2];
    const V e0 = epstab[k3];
    const V e1 = epstab[k2];
    const V e2 = res;
    const V e1abs = P::abs(e1);
    const V delta2 = e2 - e1;
    const V err2 = P::abs(delta2);
    const V tol2 = P::scale(EPMACH, P::max(P::abs(e2), e1abs));
    const V delta3 = e1 - e0;
    const V err3 = P::abs(delta3);
    const V tol3 = P::scale(EPMACH, P::max(e1abs, P::abs(e0)));
    if (P::converged(err2, tol2, err3, tol3)) {
      // e0, e1 and e2 agree to machine accuracy.
      result = res;
      abserr = err2 + err3;
      converged = true;
      break;
    }
    const V e3 = epstab[k1];
    epstab[k1] = e1;
    const V delta1 = e1 - e3;
    const V err1 = P::abs(delta1);
    const V tol1 = P::scale(EPMACH, P::max(e1abs, P::abs(e3)));
    if (P::le(err1, tol1) || P::le(err2, tol2) || P::le(err3, tol3)) {
      n = i + i - 1;
      break;
    }
    const V ss = P::recip(delta1) + P::recip(delta2) - P::recip(delta3);
    const V epsinf = P::abs(P::mul(ss, e1));
    if (P::irregular(epsinf)) {
      n = i + i - 1;
      break;
    }
    res = e1 + P::recip(ss);
    epstab[k1] = res;
    k1 -= 2;
    const V error = err2 + P::abs(res - e2) + err3;
    if (P::le(error, abserr)) {
      abserr = error;
      result = res;
    }
  }
  if (!converged) {
    if (n == limexp) n = 2 * (limexp / 2) - 1;
    int ib = num % 2 == 0 ? 2 : 1;
    for (int i = 1; i <= newelm + 1; ++i) {
      epstab[ib] = epstab[ib + 2];
      ib += 2;
    }
    if (num != n) {
      int indx = num - n + 1;
      for (int i = 1; i <= n; ++i) epstab[i] = epstab[indx++];
    }
    if (nres < 4) {
      res3la[nres] = result;
      abserr = P::big();
    } else {
      abserr = P::abs(result - res3la[3]) + P::abs(result - res3la[2]) +
               P::abs(result - res3la[1]);
      res3la[1] = res3la[2];
      res3la[2] = res3la[3];
      res3la[3] = result;
    }
  }
  abserr = P::floor(abserr, result);
}

}  // namespace integration
