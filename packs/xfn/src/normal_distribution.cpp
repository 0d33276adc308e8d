// The standard normal distribution function and the step function.
#include <cmath>

#include "erf_real.h"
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

}  // namespace

void cnorm_kernel(scalar_val& out, const scalar_val& x) {
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  const long double t = x.rp * SQRT_HALF;
  const long double a = std::fabs(t);
  long double p = 0;
  if (a > FRACTION_FROM) {
    // The fraction gives erfc(a) itself: the lower tail keeps its digits.
    const long double tail = xfn_detail::erfc_fraction(a, FRACTION_TERMS) / 2;
    p = t > 0 ? 1 - tail : tail;
  } else {
    const long double e = xfn_detail::erf_series(a);
    p = t > 0 ? (1 + e) / 2 : (1 - e) / 2;
  }
  out = {static_cast<double>(p), 0};
}

void phi_kernel(scalar_val& out, const scalar_val& x) { out = {x.rp >= 0 ? 1.0 : 0.0, 0}; }

aComplex* cnorm(XfnCallContext* ctx, aComplex* x) {
  return xfn_detail::number_result(ctx, cnorm_kernel, x);
}

aVector* cnorm(XfnCallContext* ctx, aVector* v) { return tsVectorize(ctx, cnorm_kernel, v); }

Anyval* cnorm(XfnCallContext* ctx, Anyval* x) {
  return xfn_detail::number_or_vector_entry(
      ctx, x, [](XfnCallContext* c, auto* operand) { return cnorm(c, operand); });
}

Anyval* phi(XfnCallContext* ctx, Anyval* x) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (xfn_detail::classify(x) != xfn_detail::Operand::Number)
      return error_value(ctx, keys::NON_SCALAR_VALUE, 1);
    return value_of(ExecuteUnaryOp(ctx, phi_kernel, as<aComplex>(x)));
  });
}
