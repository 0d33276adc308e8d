// The adaptive and the infinite-range methods of the definite integral: argument checks,
// the integrand wrappers and the conversion of the quadrature's outcome into a value.
#include <cmath>
#include <cstring>
#include <utility>

#include "entries.h"
#include "integration_values.h"
#include "quadrature.h"
#include "values/message_keys.h"

namespace integration {

namespace {

constexpr int ADAPTIVE_LIMIT = 1000;
constexpr int ADAPTIVE_LIMEXP = 100;
constexpr double INFINITE = 1e307;

// TOL as the methods read it: the real part of a number; NaN for any other value, which
// every range test refuses.
double tolerance_of(Anyval* tol) { return is_kind(tol, Num) ? real_part(tol) : std::nan(""); }

}  // namespace

Anyval* adaptive_integral(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b, Anyval* tol) {
  const double lower = real_part(a);
  const double upper = real_part(b);
  if (lower == upper) return number_value(ctx, 0.0, 0.0);
  const double t = tolerance_of(tol);
  if (!(t > 0.0 && t <= 1.0))
    return error_value(ctx->gc, keys::ILLEGAL_TOL, TOLERANCE_ARGUMENT);
  double_to_cplx_lambda integrand(ctx, f);
  DCOMPLEX result{}, abserr{};
  int neval = 0;
  if (const char* m = qags_complex(integrand, lower, upper, t, t, ADAPTIVE_LIMIT,
                                   ADAPTIVE_LIMEXP, result, abserr, neval))
    return error_value(ctx->gc, m, NO_ARGUMENT);
  return number_value(ctx, result.r, result.i);
}

Anyval* adaptive_integral_entry(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b,
                                Anyval* tol) {
  return guarded_integration(ctx, [&]() -> Anyval* {
    if (Anyval* e = check_integrand(ctx, f, NO_ARGUMENT, INTEGRAND_ARGUMENT)) return e;
    if (!is_real_number(b))
      return error_value(ctx->gc, keys::MUST_BE_REAL, ADAPTIVE_UPPER_LIMIT_ARGUMENT);
    if (!is_real_number(a))
      return error_value(ctx->gc, keys::MUST_BE_REAL, ADAPTIVE_LOWER_LIMIT_ARGUMENT);
    return adaptive_integral(ctx, f, a, b, tol);
  });
}

Anyval* infinite_integral_core(XfnCallContext* ctx, Anyval* f, double a, double b, double tol) {
  const bool swapped = a > b;
  if (swapped) std::swap(a, b);
  if (!(tol > 0.0 && tol <= 1.0)) return error_value(ctx->gc, keys::ILLEGAL_TOL, NO_ARGUMENT);
  if (a > INFINITE) throw keys::INVALID_LOWER_BOUND;
  if (b < -INFINITE) throw keys::INVALID_UPPER_BOUND;
  const bool lower_infinite = a <= -INFINITE;
  const bool upper_infinite = b >= INFINITE;
  if (!lower_infinite && !upper_infinite) throw keys::ONE_LIMIT_MUST_BE_INFINITY;
  const int inf = lower_infinite && upper_infinite ? 2 : lower_infinite ? -1 : 1;
  const double bound = inf == 2 ? 0.0 : lower_infinite ? b : a;
  const int n = static_cast<int>(std::fmin(3000.0, std::fmax(10.0, std::trunc(1.0 / tol))));

  double_to_double_lambda integrand(ctx, f);
  double result = 0.0, abserr = 0.0;
  int neval = 0;
  if (const char* m = infinite_range_quadrature(integrand, bound, inf, tol, tol, n, n, result,
                                                abserr, neval)) {
    // The integrand's own error value is the answer to its failure.
    if (std::strcmp(m, keys::FUNCTION_ERROR) == 0 && integrand.result_is_error())
      return reinterpret_cast<Anyval*>(integrand.result());
    return error_value(ctx->gc, m, NO_ARGUMENT);
  }
  return number_value(ctx, swapped ? -result : result, 0.0);
}

Anyval* infinite_integral_auto(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b,
                               Anyval* tol) {
  if (!is_real_number(a) || !is_real_number(b))
    return error_value(ctx->gc, keys::NON_SCALAR_VALUE, LIMITS_ARGUMENT);
  return infinite_integral_core(ctx, f, real_part(a), real_part(b), tolerance_of(tol));
}

Anyval* infinite_integral_entry(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b,
                                Anyval* tol) {
  return guarded_integration(ctx, [&]() -> Anyval* {
    if (Anyval* e = check_integral_arguments(ctx, f, a, b, tol)) return e;
    return infinite_integral_core(ctx, f, real_part(a), real_part(b), real_part(tol));
  });
}

}  // namespace integration
