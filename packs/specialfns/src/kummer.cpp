// Kummer's confluent hypergeometric function 1F1(a; b; x): the power series, and where its
// own error estimate is poor the asymptotic form from two 2F0 series, whichever estimates
// the smaller error.
#include <cmath>

#include "fp_trap.h"
#include "specialfns/kernels.h"
#include "tolerances.h"
#include "values/message_keys.h"

namespace specialfns {
namespace {

constexpr ld EPS = 0x1p-52L;
constexpr ld BIG = 0x1p1023L;
constexpr int MAX_TERMS = 200;
constexpr ld TRY_ASYMPTOTIC = 1e-6L;

const char* kummerSeries(ld a, ld b, ld x, ld* error, ld* value) {
  ld an = a, bn = b, n = 1, term = 1, sum = 1, maxt = 0, t = 1;
  while (t > EPS) {
    if (an == 0) {
      *value = sum;
      *error = 0;
      return nullptr;
    }
    if (n > MAX_TERMS) {
      trap_point();
      return keys::OVERFLOW;
    }
    const ld u = std::fabs(x) >= EPS ? x * (an / (bn * n)) : 0 * (an / (bn * n));
    if (std::fabs(u) > 1 && maxt > BIG / std::fabs(u)) {
      *value = sum;
      *error = 1;
      return nullptr;
    }
    term *= u;
    t = std::fabs(term);
    sum += term;
    if (t > maxt) maxt = t;
    an += 1;
    bn += 1;
    n += 1;
  }
  if (sum != 0) maxt /= std::fabs(sum);
  *error = std::fabs(n * EPS + maxt * EPS);
  *value = sum;
  return nullptr;
}

// 2F0(a, b; ; x) summed while its terms fall, with the converging factor of `type` (1, 2).
void asymptotic2F0(ld a, ld b, ld x, int type, ld* error, ld* value) {
  ld an = a, bn = b, n = 1, alast = 1, sum = 0, tlast = 1e9L, maxt = 0, term = 0;
  bool converged = false;
  for (;;) {
    if (an == 0 || bn == 0) {
      converged = true;
      break;
    }
    const ld u = an * (bn * x / n);
    if (std::fabs(u) > 1 && maxt > BIG / std::fabs(u)) {
      *error = BIG;
      *value = sum;
      return;
    }
    term = alast * u;
    const ld t = std::fabs(term);
    if (t > tlast) break;
    tlast = t;
    sum += alast;
    alast = term;
    if (n > MAX_TERMS) break;
    an += 1;
    bn += 1;
    n += 1;
    if (t > maxt) maxt = t;
    if (!(t > EPS)) {
      converged = true;
      break;
    }
  }
  if (converged) {
    *error = std::fabs((n + maxt) * EPS);
    *value = sum + alast;
    return;
  }
  n -= 1;
  const ld y = 1 / x;
  if (type == 1)
    alast *= 0.5L + (0.125L + 0.25L * b - 0.5L * a + 0.25L * y - 0.25L * n) / y;
  else
    alast *= 2.0L / 3.0L - b + 2 * a + y - n;
  *error = std::fabs(term) + (n + maxt) * EPS;
  *value = sum + alast;
}

const char* kummerAsymptotic(ld a, ld b, ld x, ld* error, ld* value) {
  if (x == 0) {
    *value = BIG;
    *error = 1;
    return nullptr;
  }
  const ld L = std::log(std::fabs(x));
  ld t = x + (a - b) * L;
  ld u = -a * L;
  if (b > 0) {
    ld g = 0;
    if (const char* failure = lnGammaReal(b, &g)) return failure;
    t += g;
    u += g;
  }
  ld h1 = 0, e1 = 0, h2 = 0, e2 = 0;
  asymptotic2F0(a, a - b + 1, -1 / x, 1, &e1, &h1);
  ld k = std::exp(u) / realGamma(b - a);
  h1 *= k;
  e1 *= k;
  asymptotic2F0(b - a, 1 - a, 1 / x, 2, &e2, &h2);
  if (a >= 0) {
    ld la = 0;
    if (const char* failure = lnGammaReal(a, &la)) return failure;
    k = std::exp(t - la);
  } else {
    k = std::exp(t) / realGamma(a);
  }
  h2 *= k;
  e2 *= k;
  ld v = x < 0 ? h1 : h2;
  ld err = std::fabs(e1) + std::fabs(e2);
  if (b < 0) {
    const ld g = realGamma(b);
    v *= g;
    err *= std::fabs(g);
  }
  if (v != 0) err /= std::fabs(v);
  *value = v;
  *error = err * 30;
  return nullptr;
}

// 1F1(c; b; y) for y > 0 summed in R, the terms taken until they fall below the sum's last
// digit. False when the sum's estimated relative error (cancellation among the first terms of
// either sign) exceeds TRANSFORMED_ERROR, or the terms do not end in time.
constexpr ld TRANSFORMED_ERROR = 1e-17L;
constexpr int TRANSFORMED_TERMS = 40000;

template <class R>
R magnitude(R v) {
  return v < 0 ? -v : v;
}

template <class R>
bool positiveSeries(ld c, ld b, ld y, R eps, ld* value) {
  const R yr = y;
  R cn = c, bn = b, term = 1, sum = 1, largest = 1;
  int n = 1;
  for (;; ++n) {
    if (cn == 0) break;  // b - a a whole number <= 0: a polynomial
    if (bn == 0 || n > TRANSFORMED_TERMS) return false;
    term *= cn / bn * (yr / n);
    sum += term;
    if (magnitude(term) > largest) largest = magnitude(term);
    cn += 1;
    bn += 1;
    // The rest is below the last digit once the terms fall by a ratio under 1/4 (so under 1/2
    // from here on).
    const R ratio = magnitude(cn / bn) * (yr / (n + 1));
    if (ratio < R(0.25) && cn > 0 && bn > 0 && magnitude(term) <= eps * magnitude(sum)) break;
  }
  if (sum == 0) return false;
  const ld error = static_cast<ld>((largest / magnitude(sum) + R(n)) * eps);
  if (error > TRANSFORMED_ERROR) return false;
  *value = static_cast<ld>(sum);
  return true;
}

// Kummer's transformation for x < 0: 1F1(a; b; x) = e^x 1F1(b - a; b; -x), whose terms keep
// one sign after the first |b - a|; an extended sum first, a quadruple one where the first
// terms cancel.
bool kummerTransformed(ld a, ld b, ld x, ld* value) {
  const ld c = b - a;
  ld sum = 0;
  if (!positiveSeries<ld>(c, b, -x, 0x1p-63L, &sum) &&
      !positiveSeries<__float128>(c, b, -x, static_cast<__float128>(0x1p-112L), &sum))
    return false;
  *value = std::exp(x) * sum;
  return true;
}

}  // namespace

const char* kummerFunction(ld a, ld b, ld x, ld* value) try {
  if (x < 0 && kummerTransformed(a, b, x, value)) return nullptr;
  ld p = 0, ep = 0;
  if (const char* failure = kummerSeries(a, b, x, &ep, &p)) return failure;
  if (ep >= TRY_ASYMPTOTIC) {
    ld q = 0, eq = 0;
    if (const char* failure = kummerAsymptotic(a, b, x, &eq, &q)) return failure;
    *value = eq < ep ? q : p;
    return nullptr;
  }
  *value = p;
  return nullptr;
} catch (const char* failure) {
  return failure;
}

}  // namespace specialfns
