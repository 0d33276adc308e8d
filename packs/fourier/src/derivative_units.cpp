// The unit rules of the derivative operators: the unit of f(x) over the unit of x, to the
// power n for NthDerivative.
#include "fourier/fourier.h"
#include "fourier_values.h"
#include "valueops/constructors.h"
#include "valueops/units.h"
#include "values/engine_callback.h"
#include "values/errors.h"

using namespace fourier;

namespace {

Anyval* function_error(XfnCallContext* ctx, Anyval* f) {
  if (is_value(f, Rng)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 2);
  if (!is_value(f, Lam)) return error_value(ctx, keys::MUST_BE_FUNCTION, 2);
  return nullptr;
}

// f applied to the unit of the point.
Anyval* unit_of_value(XfnCallContext* ctx, Anyval* f, Anyval* ux) {
  sAnyval* r = nullptr;
  ctx->callback->EvalLambda1(as<sLambda>(f), ux, &r);
  return reinterpret_cast<Anyval*>(r);
}

}  // namespace

Anyval* DimsLikeDeriv(XfnCallContext* ctx, Anyval* f, Anyval* ux) {
  if (Anyval* e = function_error(ctx, f)) return e;
  if (is_callable(ux)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
  if (!is_value(ux, Unit)) return ux;
  Anyval* r = unit_of_value(ctx, f, ux);
  if (r == nullptr || is_value(r, Err)) return r;
  const UnitPowers& powers = as<sUnit>(ux)->_powers;
  if (is_value(r, Unit)) return reinterpret_cast<Anyval*>(DimsLikeDiv(ctx->gc, as<aUnit>(r), powers));
  return reinterpret_cast<Anyval*>(mkUnit(ctx, powers));
}

Anyval* DimsLikeNDeriv(XfnCallContext* ctx, Anyval* n, Anyval* f, Anyval* un, Anyval* ux) {
  if (Anyval* e = function_error(ctx, f)) return e;
  if (is_callable(ux)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
  if (!is_value(ux, Unit)) return ux;
  if (!is_value(un, Unit)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 2);
  for (double d : as<sUnit>(un)->_powers.dims)
    if (d != 0) return error_value(ctx, keys::MUST_BE_DIMENSIONLESS, 2);
  if (!is_value(n, Num)) return un;
  const scalar_val order = as<sComplex>(n)->data;
  if (order.ip != 0 || nonint(order.rp) == 1) return un;
  Anyval* p = DimsLikePower(ctx, as<aUnit>(ux), order.rp);
  Anyval* r = unit_of_value(ctx, f, ux);
  if (r == nullptr || is_value(r, Err)) return r;
  return DimsLikeDiv(ctx, r, p);
}
