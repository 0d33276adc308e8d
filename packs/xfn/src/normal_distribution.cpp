// The standard normal distribution function (in extended precision) and the step function.
#include <cmath>

#include "erf_real.h"
#include "elementwise_entries.h"
#include "valueops/numeric_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "valueops/executors.h"
#include "xfn/normal.h"

namespace {

constexpr long double SQRT_HALF = 0.7071067811865475244008443621048490392848L;
constexpr long double FRACTION_FROM = 1.5;  // |x| / sqrt(2) beyond: continued fraction
constexpr int FRACTION_TERMS = 120;

// erfc(a) for a > 1.5: the continued fraction 1 / (a + (1/2) / (a + 1 / (a + ...))) with
// `terms` terms, evaluated from the tail, times e^(-a^2) / sqrt(pi).
long double erfc_fraction(long double a, int terms) {
  long double e = 1;
  for (int n = terms; n >= 1; --n) e = n / (2 * (a + e));
  return std::exp(-a * a) * xfn_detail::ONE_OVER_SQRT_PI / (a + e);
}

// erf(a) for 0 <= a <= 1.5: 2/sqrt(pi) e^(-a^2) times the sum of 2^n a^(2n+1) / (1 3 ... (2n+1)),
// summed until a term no longer changes the sum.
long double erf_series(long double a) {
  // The ratio of terms is 2a^2 / (2g - 1) <= 4.5 / (2g - 1): a few dozen terms suffice; the
  // cap only stops a NaN.
  constexpr int MAX_TERMS = 400;
  if (a == 0) return 0;
  const long double a2 = a * a;
  long double t = a;
  long double s = a;
  for (int g = 2; g < MAX_TERMS; ++g) {
    t = t * a2 * 2 / (2 * g - 1);
    const long double next = s + t;
    if (next == s) break;
    s = next;
  }
  return xfn_detail::TWO_OVER_SQRT_PI * std::exp(-a2) * s;
}

}  // namespace

void cnorm_kernel(scalar_val& out, const scalar_val& x) {
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  const long double t = x.rp * SQRT_HALF;
  const long double a = std::fabs(t);
  long double p = 0;
  if (a > FRACTION_FROM) {
    // The fraction gives erfc(a) itself: the lower tail keeps its digits.
    const long double tail = erfc_fraction(a, FRACTION_TERMS) / 2;
    p = t > 0 ? 1 - tail : tail;
  } else {
    const long double e = erf_series(a);
    p = t > 0 ? (1 + e) / 2 : (1 - e) / 2;
  }
  out = {static_cast<double>(p), 0};
}

void phi_kernel(scalar_val& out, const scalar_val& x) { out = {x.rp >= 0 ? 1.0 : 0.0, 0}; }

Anyval* cnorm(XfnCallContext* ctx, Anyval* x) {
  return xfn_detail::elementwise_entry<cnorm_kernel>(ctx, x);
}

Anyval* phi(XfnCallContext* ctx, Anyval* x) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (xfn_detail::classify(x) != xfn_detail::Operand::Number)
      return error_value(ctx, keys::NON_SCALAR_VALUE, 1);
    return value_of(ExecuteUnaryOp(ctx, phi_kernel, as<aComplex>(x)));
  });
}
