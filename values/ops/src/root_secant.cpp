// The search from one guess: a complex secant iteration with Muller's method as fallback.
#include <cmath>
#include <complex>

#include "valueops/root_secant.h"
#include "valueops/std_complex.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace {

using std_complex::cplx;
using std_complex::magnitude;
using std_complex::new_number;
using std_complex::quotient;

constexpr int kSecantSteps = 50;
constexpr int kMullerLimit = 50;
constexpr int kMaxBadSteps = 7;
constexpr double kEps = 2.220446049250313e-16;

Anyval* error(XfnCallContext* ctx, const char* key, int argno, Anyval* carried = nullptr) {
  return reinterpret_cast<Anyval*>(aError::mk(ctx->gc, key, 0, argno, carried, nullptr));
}

// The error value of a failed evaluation: the function's own error, or a general one.
Anyval* evaluation_error(XfnCallContext* ctx, Anyval* got) {
  if (got && got->type == Err) {
    const sString* text = as<sError>(got)->description;
    return error(ctx, text && text->data.val ? text->data.val : keys::ARGUMENT_FUNCTION_ERROR, 1, got);
  }
  return error(ctx, keys::ARGUMENT_FUNCTION_ERROR, 1);
}

// The function at a point: an evaluation that fails keeps its value in `failed`, and error()
// gives the search's answer for it.
struct Evaluation {
  XfnCallContext* ctx;
  RootFunction f;
  Anyval* failed = nullptr;

  cplx operator()(cplx z) {
    const scalar_val v = f(ctx, {z.real(), z.imag()}, &failed);
    return cplx(v.rp, v.ip);
  }
  Anyval* error() const { return evaluation_error(ctx, failed); }
};

// Muller's method from the guess: the fallback of the secant iteration.
Anyval* root_muller(XfnCallContext* ctx, RootFunction f, cplx guess, double ftol,
                    double steptol, int limit) {
  if (ftol < 1e-32) ftol = 1e-4;
  if (steptol < 1e-24) steptol = 1e-4;
  if (limit < 4 || limit > 131072) limit = 128;
  Evaluation eval{ctx, f};
  // A failed evaluation ends the search with an error value (never the function's other
  // result as if it were a root).
  const cplx f0 = eval(guess);
  if (eval.failed) return eval.error();
  if (f0 == cplx(0, 0)) return new_number(ctx->gc, guess);

  const double h = 0.032 * magnitude(guess) + std::pow(kEps, 0.3);
  cplx p0 = guess + h, p1 = guess + cplx(0, h), z = guess;
  const cplx fp0 = eval(p0);
  if (eval.failed) return eval.error();
  cplx fp1 = eval(p1);
  if (eval.failed) return eval.error();
  cplx q_prev = quotient(fp1 - fp0, p1 - p0);
  double last_step = std::ldexp(1.0, 1022), prev_step = std::ldexp(1.0, 1023);
  double prev_f = std::ldexp(1.0, 1023);
  int bad = 0;
  for (int iteration = 0;; ++iteration) {
    const cplx fz = eval(z);
    if (eval.failed) return eval.error();
    const double afz = magnitude(fz);
    const bool small_f = afz < ftol, small_step = last_step < steptol;
    if (last_step >= prev_step || afz > prev_f)
      ++bad;
    else
      bad /= 2;
    if (small_f && small_step) return new_number(ctx->gc, z);
    if (iteration >= limit || bad > kMaxBadSteps) {
      if ((small_f || small_step) && std::log(afz) > 14 * std::log(last_step))
        return new_number(ctx->gc, z);
      return error(ctx, keys::NOT_CONVERGING, 0);
    }
    if (ctx->callback && ctx->callback->ContinuingAction(1) == 1) return error(ctx, keys::INTERRUPTED, 0);
    prev_step = last_step;
    prev_f = afz;
    const cplx q = quotient(fz - fp1, z - p1);
    const cplx r = quotient(q - q_prev, z - p0);
    const cplx b2 = (q + r * (z - p1)) / 2.0;
    const cplx disc = std::sqrt(b2 * b2 - r * fz);
    const cplx plus = b2 + disc, minus = b2 - disc;
    const double mp = magnitude(plus), mm = magnitude(minus);
    if (mp == 0 && mm == 0) return error(ctx, keys::NOT_CONVERGING, 0);
    const cplx den = mp > mm ? plus : minus;
    const cplx step = quotient(fz, den);
    p0 = p1;
    p1 = z;
    fp1 = fz;
    q_prev = q;
    z = z - step;
    last_step = magnitude(step);
  }
}

}  // namespace

Anyval* root_secant(XfnCallContext* ctx, RootFunction f, Anyval* guess, Anyval* tol) {
  const scalar_val t = as<sComplex>(tol)->data;
  const double TOL = t.rp;
  if (!(TOL > 0) || TOL >= 1 || t.ip != 0) return error(ctx, keys::ILLEGAL_TOL, 0);
  const scalar_val g = as<sComplex>(guess)->data;
  const cplx x0(g.rp, g.ip);
  const cplx x1(g.rp == 0 ? TOL : g.rp * (1 + TOL), g.ip == 0 ? 0 : g.ip * (1 + TOL));
  Evaluation eval{ctx, f};
  const cplx f0 = eval(x0);
  if (eval.failed) return eval.error();
  if (f0 == cplx(0, 0)) return new_number(ctx->gc, x0);
  const cplx f1 = eval(x1);
  if (eval.failed) return eval.error();
  const bool one_first = magnitude(f1) <= magnitude(f0);
  cplx cur = one_first ? x1 : x0, fc = one_first ? f1 : f0;
  cplx prev = one_first ? x0 : x1, fp = one_first ? f0 : f1;
  for (int k = 0; k < kSecantSteps; ++k) {
    const cplx d = fc - fp;
    if (d == cplx(0, 0)) break;
    const cplx num = (prev - cur) * fc;
    const cplx step = num == cplx(0, 0) ? cplx(0, 0) : quotient(num, d);
    prev = cur;
    fp = fc;
    cur = cur + step;
    fc = eval(cur);
    if (eval.failed) return eval.error();
    if (magnitude(fc) <= TOL) {
      if (cur.imag() != 0 && g.ip == 0) {
        if (std::fabs(cur.imag()) >= TOL) return error(ctx, keys::NOT_CONVERGING, 0);
        cur = cplx(cur.real(), 0);
      }
      return new_number(ctx->gc, cur);
    }
  }
  return root_muller(ctx, f, x0, TOL, TOL, kMullerLimit);
}
