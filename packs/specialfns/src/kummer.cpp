// Kummer's confluent hypergeometric function 1F1(a; b; x): the power series, and where its
// own error estimate is poor the asymptotic form from two 2F0 series, whichever estimates
// the smaller error.
#include <mpfr.h>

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

// 1F1(c; b; y) for y > 0, summed until the terms fall below the sum's last digit: in extended
// precision, and where the first terms (of either sign, for b - a < 0) cancel more digits than
// that keeps, again in binary floating point of as many bits as the cancellation needs.
constexpr ld TRANSFORMED_ERROR = 1e-17L;
constexpr int TRANSFORMED_TERMS = 40000;
constexpr long MAX_PRECISION = 8192;
// Beyond this -x the terms (up to about e^-x) would leave the extended range.
constexpr ld TRANSFORMED_RANGE = 11000;

// Both sums stop once the terms fall by a ratio under 1/4 (so under 1/2 from there on) with
// c + n and b + n positive and the last term is below the sum's last extended digit.
// The cancellation is left negative when the series does not end (b a whole number <= 0, or
// too many terms).
bool extendedSeries(ld c, ld b, ld y, ld* value, ld* cancellation) {
  ld cn = c, bn = b, term = 1, sum = 1, largest = 1;
  int n = 1;
  *cancellation = -1;
  for (;; ++n) {
    if (cn == 0) break;  // b - a a whole number <= 0: a polynomial
    if (bn == 0 || n > TRANSFORMED_TERMS) return false;
    term *= cn / bn * (y / n);
    sum += term;
    largest = std::fmax(largest, std::fabs(term));
    cn += 1;
    bn += 1;
    const ld ratio = std::fabs(cn / bn) * (y / (n + 1));
    if (ratio < 0.25L && cn > 0 && bn > 0 && std::fabs(term) <= 0x1p-64L * std::fabs(sum)) break;
  }
  *cancellation = sum != 0 ? largest / std::fabs(sum) : INFINITY;
  *value = sum;
  return (*cancellation + n) * 0x1p-63L <= TRANSFORMED_ERROR;
}

// The same sum with `bits` of precision; false when it still cancels too far.
bool preciseSeries(ld c, ld b, ld y, long bits, ld* value) {
  mpfr_t cn, bn, yy, term, sum, largest, t;
  mpfr_inits2(bits, cn, bn, yy, term, sum, largest, t, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ld(cn, c, MPFR_RNDN);
  mpfr_set_ld(bn, b, MPFR_RNDN);
  mpfr_set_ld(yy, y, MPFR_RNDN);
  mpfr_set_ui(term, 1, MPFR_RNDN);
  mpfr_set_ui(sum, 1, MPFR_RNDN);
  mpfr_set_ui(largest, 1, MPFR_RNDN);
  bool ok = true;
  int n = 1;
  for (;; ++n) {
    if (mpfr_zero_p(cn)) break;
    if (mpfr_zero_p(bn) || n > TRANSFORMED_TERMS) {
      ok = false;
      break;
    }
    mpfr_mul(term, term, cn, MPFR_RNDN);
    mpfr_div(term, term, bn, MPFR_RNDN);
    mpfr_mul(term, term, yy, MPFR_RNDN);
    mpfr_div_ui(term, term, static_cast<unsigned long>(n), MPFR_RNDN);
    mpfr_add(sum, sum, term, MPFR_RNDN);
    mpfr_abs(t, term, MPFR_RNDN);
    if (mpfr_cmp(t, largest) > 0) mpfr_set(largest, t, MPFR_RNDN);
    mpfr_add_ui(cn, cn, 1, MPFR_RNDN);
    mpfr_add_ui(bn, bn, 1, MPFR_RNDN);
    const ld ratio = std::fabs(mpfr_get_ld(cn, MPFR_RNDN) / mpfr_get_ld(bn, MPFR_RNDN)) *
                     (y / (n + 1));
    const ld rest = mpfr_get_ld(t, MPFR_RNDN), whole = std::fabs(mpfr_get_ld(sum, MPFR_RNDN));
    if (ratio < 0.25L && mpfr_sgn(cn) > 0 && mpfr_sgn(bn) > 0 && rest <= 0x1p-64L * whole) break;
  }
  if (ok) {
    const ld whole = std::fabs(mpfr_get_ld(sum, MPFR_RNDN));
    const ld cancellation = whole != 0 ? mpfr_get_ld(largest, MPFR_RNDN) / whole : INFINITY;
    ok = std::ldexp(cancellation + n, static_cast<int>(1 - bits)) <= TRANSFORMED_ERROR;
    *value = mpfr_get_ld(sum, MPFR_RNDN);
  }
  mpfr_clears(cn, bn, yy, term, sum, largest, t, static_cast<mpfr_ptr>(nullptr));
  return ok;
}

// 1F1(c; b; y) for 0 < y <= TRANSFORMED_RANGE, whose terms keep one sign after the first |c|:
// in extended precision, or with as many bits as those first terms cancel.
bool controlledSeries(ld c, ld b, ld y, ld* value) {
  if (y > TRANSFORMED_RANGE) return false;
  ld cancellation = 0;
  if (extendedSeries(c, b, y, value, &cancellation)) return true;
  if (cancellation < 0) return false;
  if (!std::isfinite(cancellation)) cancellation = 0x1p64L;
  long bits = 96 + static_cast<long>(std::log2(std::fmax(cancellation, 1.0L)));
  for (;; bits *= 2) {
    if (bits > MAX_PRECISION) return false;
    if (preciseSeries(c, b, y, bits, value)) return true;
  }
}

// Kummer's transformation for x < 0: 1F1(a; b; x) = e^x 1F1(b - a; b; -x).
bool kummerTransformed(ld a, ld b, ld x, ld* value) {
  ld sum = 0;
  if (!controlledSeries(b - a, b, -x, &sum)) return false;
  *value = std::exp(x) * sum;
  return true;
}

}  // namespace

const char* kummerFunction(ld a, ld b, ld x, ld* value) try {
  if (x < 0 && kummerTransformed(a, b, x, value)) return nullptr;
  ld p = 0, ep = 0;
  if (const char* failure = kummerSeries(a, b, x, &ep, &p)) {
    // Too many terms for the plain sum (x far above the parameters): its terms keep one sign
    // there, and the controlled sum runs until they have fallen.
    if (x > 0 && controlledSeries(a, b, x, value)) return nullptr;
    return failure;
  }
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
