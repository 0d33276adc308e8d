// Romberg integration of a real- or complex-valued integrand over a finite interval: the
// closed form (trapezoid halving with Richardson extrapolation), or, when the integrand cannot
// be evaluated at a limit, the open form (midpoint tripling after a cubic change of variable
// whose derivative vanishes at both ends).
#include <cmath>
#include <utility>

#include "collector/value_root.h"
#include "complex_parts.h"
#include "entries.h"
#include "integration_values.h"
#include "values/interruption.h"
#include "values/message_keys.h"

namespace integration {

namespace {

constexpr int CLOSED_LEVELS = 14;
constexpr int OPEN_LEVELS = 7;
constexpr int TABLE = 16;

using Row = DCOMPLEX[TABLE];

// The error value of a failed evaluation: the integrand's own error value, "interrupted" or
// "non-scalar value".
Anyval* evaluation_failure(XfnCallContext* ctx, const double_to_cplx_lambda& f) {
  if (f.result_is_error()) return reinterpret_cast<Anyval*>(f.result());
  return error_value(ctx->gc, f.stopped() ? keys::INTERRUPTED
                                      : keys::NON_SCALAR_VALUE, NO_ARGUMENT);
}

// Both parts divided by a real number.
DCOMPLEX divided(DCOMPLEX z, double d) { return {z.r / d, z.i / d}; }

// |current[k] - previous[k - 1]| against max(tol |current[k]|, tol).
struct Convergence {
  double d;
  double threshold;
};
Convergence convergence(const DCOMPLEX* current, const DCOMPLEX* previous, int k, double tol) {
  const DCOMPLEX diff = Csub(current[k], previous[k - 1]);
  const double d = scaled_hypot(diff.r, diff.i);
  const double size = tol * scaled_hypot(current[k].r, current[k].i);
  return {d, size > tol ? size : tol};
}

// Richardson extrapolation of the current row against the previous one with the given
// ratio (4 for halving, 9 for tripling).
void extrapolate(DCOMPLEX* current, const DCOMPLEX* previous, int k, double ratio) {
  double factor = 1.0;
  for (int j = 1; j <= k; ++j) {
    factor *= ratio;
    const DCOMPLEX step = Csub(current[j - 1], previous[j - 1]);
    current[j] = Cadd(current[j - 1], divided(step, factor - 1.0));
  }
}

}  // namespace

void cubic_endpoint_substitution(double a, double b, double t, double& x, double& w) {
  const double u = 2.0 * t - 1.0;
  x = a + (b - a) * (0.5 + 0.75 * u - 0.25 * u * u * u);
  w = 1.0 - u * u;
}

Anyval* romberg_open(XfnCallContext* ctx, double_to_cplx_lambda& f, double a, double b,
                     double tol) {
  Row rows[2]{};
  DCOMPLEX* previous = rows[0];
  DCOMPLEX* current = rows[1];
  double x = 0, w = 0;
  cubic_endpoint_substitution(a, b, 0.5, x, w);
  DCOMPLEX s = RCmul(w, f.evaluate(x));
  if (integrand_failed(f)) return evaluation_failure(ctx, f);
  current[0] = s;
  int it = 1;
  for (int k = 1;; ++k) {
    if (k > OPEN_LEVELS) return error_value(ctx->gc, keys::NOT_CONVERGING, NO_ARGUMENT);
    if (user_interrupted(ctx)) return error_value(ctx->gc, keys::INTERRUPTED, NO_ARGUMENT);
    const double del = 1.0 / (3.0 * it);
    const double ddel = 2.0 * del;
    double t = 0.5 * del;
    DCOMPLEX sum{0.0, 0.0};
    for (int j = 0; j < it; ++j) {
      for (const double step : {ddel, del}) {
        cubic_endpoint_substitution(a, b, t, x, w);
        sum = Cadd(sum, RCmul(w, f.evaluate(x)));
        if (integrand_failed(f)) return evaluation_failure(ctx, f);
        t += step;
      }
    }
    s = divided(Cadd(s, divided(sum, it)), 3.0);
    it *= 3;
    std::swap(previous, current);
    current[0] = s;
    extrapolate(current, previous, k, 9.0);
    const Convergence c = convergence(current, previous, k, tol);
    if (k >= 2 && c.d < c.threshold) {
      const DCOMPLEX r = RCmul(1.5 * (b - a), current[k]);
      return number_value(ctx, r.r, r.i);
    }
  }
}

Anyval* romberg_closed(XfnCallContext* ctx, double_to_cplx_lambda& f, double a, double b,
                       double tol) {
  if (!(tol > 0.0 && tol <= 1.0))
    return error_value(ctx->gc, keys::ILLEGAL_TOL, TOLERANCE_ARGUMENT);
  const DCOMPLEX fa = f.evaluate(a);
  if (integrand_failed(f)) return romberg_open(ctx, f, a, b, tol);
  const DCOMPLEX fb = f.evaluate(b);
  if (integrand_failed(f)) return romberg_open(ctx, f, a, b, tol);
  Row rows[2]{};
  DCOMPLEX* previous = rows[0];
  DCOMPLEX* current = rows[1];
  DCOMPLEX trapezoid = RCmul(0.5 * (b - a), Cadd(fa, fb));
  current[0] = trapezoid;
  int count = 1;
  int n = 1;
  for (int k = 1;; ++k) {
    if (k == CLOSED_LEVELS && count == 0)
      return error_value(ctx->gc, keys::NOT_CONVERGING, NO_ARGUMENT);
    if (user_interrupted(ctx)) return error_value(ctx->gc, keys::INTERRUPTED, NO_ARGUMENT);
    const double h = (b - a) / n;
    double x = a + 0.5 * h;
    DCOMPLEX sum{0.0, 0.0};
    for (int j = 0; j < n; ++j) {
      sum = Cadd(sum, f.evaluate(x));
      if (integrand_failed(f)) return evaluation_failure(ctx, f);
      x += h;
    }
    n *= 2;
    trapezoid = divided(Cadd(trapezoid, RCmul(h, sum)), 2.0);
    std::swap(previous, current);
    current[0] = trapezoid;
    extrapolate(current, previous, k, 4.0);
    const Convergence c = convergence(current, previous, k, tol);
    count = c.d <= c.threshold ? count + 1 : 0;
    if (k >= 5 && count >= 2) return number_value(ctx, current[k].r, current[k].i);
    if (k + 1 > CLOSED_LEVELS) return error_value(ctx->gc, keys::NOT_CONVERGING, NO_ARGUMENT);
  }
}

Anyval* integrate_romberg_lambda(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b,
                                 Anyval* tol) {
  double_to_cplx_lambda integrand(ctx, f);
  return romberg_closed(ctx, integrand, real_part(a), real_part(b), real_part(tol));
}

Anyval* integrate_romberg_entry(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b,
                                Anyval* tol) {
  return guarded_integration(ctx, [&]() -> Anyval* {
    if (Anyval* e = check_integral_arguments(ctx, f, a, b, tol)) return e;
    return integrate_romberg_lambda(ctx, f, a, b, tol);
  });
}

}  // namespace integration
