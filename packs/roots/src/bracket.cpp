// The search inside a bracket: Ridders' method, then Brent's on the same bracket.
#include <cmath>

#include "roots_internal.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuehelpers/engine_values.h"

namespace roots {

namespace {

constexpr int kRiddersSteps = 60;
constexpr int kBrentSteps = 100;
constexpr double kNoAnswer = -1.11e30;

// f(x) for a real x; a failure is thrown as the error value that ends the search.
double at(XfnCallContext* ctx, sLambda* f, double x) {
  sComplex* arg = make_number(ctx->gc, x, 0);
  Cons* args = Cons::mk(ctx->gc, reinterpret_cast<Anyval*>(arg), nullptr);
  sAnyval* out = nullptr;
  if (FAILED(ctx->callback->EvalLambda(f, args, &out)) || out == nullptr)
    throw error(ctx, keys::ARGUMENT_FUNCTION_ERROR, 1);
  if (out->type == Num && as<sComplex>(out)->data.ip == 0) return as<sComplex>(out)->data.rp;
  if (out->type == Err) {
    const sString* text = as<sError>(out)->description;
    throw error(ctx, text && text->data.val ? text->data.val : keys::ARGUMENT_FUNCTION_ERROR, 1,
                static_cast<Anyval*>(out));
  }
  throw error(ctx, keys::ARGUMENT_FUNCTION_ERROR, 1);
}

Anyval* real_number(XfnCallContext* ctx, double x) { return new_number(ctx->gc, {x, 0}); }

}  // namespace

Anyval* root_in_bracket(XfnCallContext* ctx, sLambda* f, Anyval* a, Anyval* b, Anyval* tol) {
  const scalar_val za = as<sComplex>(a)->data, zb = as<sComplex>(b)->data,
                   zt = as<sComplex>(tol)->data;
  if (za.ip != 0) return error(ctx, keys::MUST_BE_REAL, 3);
  if (zb.ip != 0 || zt.ip != 0) return error(ctx, keys::MUST_BE_REAL, 4);
  if (!(zt.rp > 0) || zt.rp >= 1) return error(ctx, keys::ILLEGAL_TOL, 0);
  if (zt.rp < 1e-16) return error(ctx, keys::MAGNITUDE_TOO_SMALL, 4);
  try {
    return root_ridders(ctx, f, za.rp, zb.rp, zt.rp);
  } catch (Anyval* e) {
    return e;
  }
}

Anyval* root_ridders(XfnCallContext* ctx, sLambda* f, double a, double b, double tol) {
  double fl = at(ctx, f, a), fh = at(ctx, f, b);
  if ((fl > 0 && fh < 0) || (fl < 0 && fh > 0)) {
    double xl = a, xh = b, ans = kNoAnswer;
    for (int step = 0; step < kRiddersSteps; ++step) {
      const double xm = 0.5 * (xl + xh), fm = at(ctx, f, xm);
      const double s = std::sqrt(fm * fm - fl * fh);
      if (s == 0) return real_number(ctx, ans);
      const double xnew = xm + (xm - xl) * ((fl >= fh ? 1.0 : -1.0) * fm / s);
      if (std::fabs(xnew - ans) <= tol && std::fabs(fm) <= tol) return real_number(ctx, ans);
      ans = xnew;
      const double fnew = at(ctx, f, ans);
      if (fnew == 0) return real_number(ctx, ans);
      if (std::copysign(fm, fnew) != fm) {
        xl = xm;
        fl = fm;
        xh = ans;
        fh = fnew;
      } else if (std::copysign(fl, fnew) != fl) {
        xh = ans;
        fh = fnew;
      } else if (std::copysign(fh, fnew) != fh) {
        xl = ans;
        fl = fnew;
      } else {
        return error(ctx, keys::NEVER_GET_HERE, 0);
      }
      if (std::fabs(xh - xl) <= tol && std::fabs(fnew) <= tol) return real_number(ctx, ans);
    }
    return root_brent(ctx, f, a, b, tol);
  }
  if (fl == 0) return real_number(ctx, a);
  if (fh == 0) return real_number(ctx, b);
  return error(ctx, keys::ROOT_MUST_BE_BRACKETED_IN_ZRIDDR, 0);
}

Anyval* root_brent(XfnCallContext* ctx, sLambda* f, double a, double b, double tol) {
  double fa = at(ctx, f, a), fb = at(ctx, f, b);
  if ((fa > 0 && fb > 0) || (fa < 0 && fb < 0)) return error(ctx, keys::ROOT_MUST_BE_BRACKETED_IN_ZBRENT, 0);
  double c = b, fc = fb, d = b - a, e = d;
  for (int iteration = 0; iteration < kBrentSteps; ++iteration) {
    if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
      c = a;
      fc = fa;
      e = d = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol1 = 6e-16 * std::fabs(b) + 0.5 * tol;
    const double xm = 0.5 * (c - b);
    if ((std::fabs(xm) <= tol1 && std::fabs(fb) <= tol) || fb == 0) return real_number(ctx, b);
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      const double s = fb / fa;
      double p, q;
      if (a == c) {
        p = 2 * xm * s;
        q = 1 - s;
      } else {
        const double qq = fa / fc, r = fb / fc;
        p = s * (2 * xm * qq * (qq - r) - (b - a) * (r - 1));
        q = (qq - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) q = -q;
      p = std::fabs(p);
      const double min1 = 3 * xm * q - std::fabs(tol1 * q), min2 = std::fabs(e * q);
      if (2 * p < (min1 < min2 ? min1 : min2)) {
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
    } else {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol1 ? d : std::copysign(tol1, xm);
    fb = at(ctx, f, b);
  }
  return error(ctx, keys::NOT_CONVERGING, 0);
}

}  // namespace roots
