// "-DERIVATIVE" and NthDerivative: central differences of order n refined by Ridders'
// extrapolation (complex values, the max-norm), retried from several first steps until an
// estimate meets its tolerance; the best near miss answers when none does.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fourier/fourier.h"
#include "fourier_values.h"
#include "platform/fp_guard.h"
#include "valuehelpers/builtin_entry.h"
#include "valueops/constructors.h"
#include "values/constants.h"
#include "values/engine_callback.h"
#include "values/errors.h"

using namespace fourier;

namespace {

constexpr int kMaxTab = 30;
constexpr double kSmallStep = 0.027172649945531;
constexpr double kStepFactor = 0.229415733870562;

struct cplx {
  double re = 0, im = 0;
};
cplx operator+(cplx a, cplx b) { return {a.re + b.re, a.im + b.im}; }
cplx operator-(cplx a, cplx b) { return {a.re - b.re, a.im - b.im}; }
cplx operator*(double s, cplx a) { return {s * a.re, s * a.im}; }
double norm(cplx z) { return std::max(std::fabs(z.re), std::fabs(z.im)); }  // max_abs_part

// A user interruption: ends the whole computation, not one attempt.
struct Interrupted {};

// f at a complex point: an error answer is thrown as its message text, another value that
// is no number as "2.non-scalar value".
cplx evaluate_at(XfnCallContext* ctx, sLambda* f, cplx z) {
  sCons argument{reinterpret_cast<sAnyval*>(mkComplex(ctx, z.re, z.im)), nullptr};
  sAnyval* out = nullptr;
  const HRESULT status = ctx->callback->EvalLambda(f, &argument, &out);
  if (status == 1) throw Interrupted{};
  if (is_value(out, Err)) {
    const sString* key = reinterpret_cast<const sError*>(out)->description;
    throw key && key->data.val ? static_cast<const char*>(key->data.val) : keys::NON_SCALAR_VALUE_ARG[2];
  }
  if (!is_value(out, Num)) throw keys::NON_SCALAR_VALUE_ARG[2];
  const scalar_val v = reinterpret_cast<const sComplex*>(out)->data;
  return {v.rp, v.ip};
}

struct derivative_state {
  XfnCallContext* ctx;
  sLambda* f;
  int n;
  cplx x;
  double c[6];
  double tol, safe, con = 1.410274626492373, con2 = 1.9888745221282018;
  int ntab;
  cplx a[kMaxTab][kMaxTab];
  int near_misses = 0;
  double best_err = 0;
  cplx best_ans;
  Anyval* result = nullptr;

  derivative_state(XfnCallContext* context, sLambda* function, int order, cplx point)
      : ctx(context), f(function), n(order), x(point) {
    c[n] = 1;
    for (int t = n; t >= 1; --t) c[t - 1] = -t * c[t] / (n - t + 1);
    tol = n == 1 ? 1e-8 : n == 5 ? 1e-4 : 1e-5;
    safe = 2.0 * n * n;
    ntab = n == 1 ? 10 : 30;
  }

  // The exact step at the point: (Re x + h) − Re x.
  double representable(double h) const {
    volatile double sum = x.re + h;
    return sum - x.re;
  }

  cplx central_difference(double h) {
    const double s = 2 * h / n;
    cplx sum;
    for (int t = 0; t <= n; ++t) sum = sum + c[t] * evaluate_at(ctx, f, {x.re - h + t * s, x.im});
    const double sn = std::exp2(n * std::log2(s));
    return {sum.re / sn, sum.im / sn};
  }

  // One attempt from the step h; true when its estimate meets the tolerance.
  bool ridders_extrapolate(double h) {
    for (auto& row : a)
      for (auto& e : row) e = {};
    double err = 1e30;
    cplx ans;
    try {
      ts::FpGuard masked;  // overflows and invalid operations give infinities and NaNs here
      h = representable(h);
      a[0][0] = central_difference(h);
      for (int i = 1; i < ntab; ++i) {
        h = representable(h / con);
        a[0][i] = central_difference(h);
        double fac = con2;
        for (int j = 1; j <= i; ++j) {
          a[j][i] = (1 / (fac - 1)) * (fac * a[j - 1][i] - a[j - 1][i - 1]);
          fac *= con2;
          const double errt = std::max(norm(a[j][i] - a[j - 1][i]), norm(a[j][i] - a[j - 1][i - 1]));
          if (errt <= err) {
            err = errt;
            ans = a[j][i];
          }
        }
        if (norm(a[i][i] - a[i - 1][i - 1]) > safe * err) break;
      }
    } catch (const char* key) {
      result = error_value(ctx, key);
      return false;
    }
    const double m = norm(ans) + std::exp(-1e15 * norm(ans));
    if (tol * m > err) {
      result = value_of(mkComplex(ctx, ans.re, ans.im));
      return true;
    }
    if (err < 0.001 * m) {
      if (near_misses == 0 || err < best_err) {
        best_err = err;
        best_ans = ans;
      }
      ++near_misses;
    }
    result = error_value(ctx, keys::NOT_CONVERGING, 0);
    return false;
  }

  Anyval* attempts() {
    const double t = norm(x);
    const double B = std::pow(10.0, 308 / n);
    const double h0 = t >= B ? B : t >= 1e-15 ? kStepFactor * t : kSmallStep;
    const double e = t != 0 ? std::floor(std::log10(kStepFactor * t)) : 0;
    auto step = [&](int shift) { return t != 0 ? std::pow(10.0, e + shift) : kSmallStep * std::pow(10.0, shift); };
    for (double h : {h0, 1.0, step(-3), step(-8), step(3), step(6)})
      if (ridders_extrapolate(h)) return result;
    if (t == 0) {
      tol = 1e-5;
      con = 50;
      con2 = 2500;
      if (ridders_extrapolate(kSmallStep * 1e-15)) return result;
    } else {
      result = error_value(ctx, keys::NOT_CONVERGING, 0);
    }
    if (near_misses > 0) return value_of(mkComplex(ctx, best_ans.re, best_ans.im));
    return result;
  }
};

// Steps 5 to 9 of NthDerivative, inside the guard.
Anyval* nth_derivative_checked(XfnCallContext* ctx, sLambda* f, const scalar_val& order, const scalar_val& point) {
  if (order.ip != 0 || nonint(order.rp) == 1) return error_value(ctx, keys::MUST_BE_INTEGER, 1);
  const cplx x{point.rp, point.ip};
  try {
    sCons argument{reinterpret_cast<sAnyval*>(mkComplex(ctx, x.re, x.im)), nullptr};
    sAnyval* value = nullptr;
    if (ctx->callback->EvalLambda(f, &argument, &value) == 1) throw Interrupted{};
    if (is_value(value, Err)) return reinterpret_cast<Anyval*>(value);
    const double k = std::trunc(order.rp);
    if (!(k >= 0 && k <= 5)) return error_value(ctx, keys::MUST_BE_BETWEEN_0_AND_5, 1);
    if (k == 0) {
      const cplx v = evaluate_at(ctx, f, x);
      return value_of(mkComplex(ctx, v.re, v.im));
    }
    derivative_state state(ctx, f, static_cast<int>(k), x);
    return state.attempts();
  } catch (const Interrupted&) {
    return value_of(sError_Interrupted);
  }
}

// The kind of a number argument: null when it is one.
Anyval* number_error(XfnCallContext* ctx, Anyval* v, int argno) {
  return is_value(v, Num) ? nullptr : kind_error(ctx, v, keys::NON_SCALAR_VALUE, argno);
}

// The kind of the function argument: null for a lambda.
Anyval* function_error(XfnCallContext* ctx, Anyval* f, int argno) {
  if (is_value(f, Rng)) return error_value(ctx, keys::ILLEGAL_CONTEXT, argno);
  if (!is_value(f, Lam)) return error_value(ctx, keys::MUST_BE_FUNCTION, argno);
  return nullptr;
}

}  // namespace

Anyval* derivative(XfnCallContext* ctx, Anyval* f, Anyval* x) {
  if (Anyval* e = function_error(ctx, f, 2)) return e;
  if (Anyval* e = number_error(ctx, x, 1)) return e;
  return guarded_entry(ctx, [&] {
    return nth_derivative_checked(ctx, as<sLambda>(f), {1, 0}, as<sComplex>(x)->data);
  });
}

Anyval* NthDerivative_entry(XfnCallContext* ctx, Anyval* f, Anyval* n, Anyval* x) {
  if (Anyval* e = function_error(ctx, f, 3)) return e;
  if (Anyval* e = number_error(ctx, n, 1)) return e;
  if (Anyval* e = number_error(ctx, x, 2)) return e;
  return guarded_entry(ctx, [&] {
    return nth_derivative_checked(ctx, as<sLambda>(f), as<sComplex>(n)->data, as<sComplex>(x)->data);
  });
}
