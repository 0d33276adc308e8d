// The unit of a definite integral: the limits must agree in their dimensions, and the result
// has those dimensions times the integrand's, probed at a limit or at an interior point.
#include <new>

#include "integration/entries.h"
#include "integration_values.h"
#include "values/constants.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/units.h"

namespace {

// The number a limit stands for: the value part of a value with units, element (0, 0) of a
// matrix.
sAnyval* limit_value(ItsAllocator* gc, sAnyval* limit) {
  if (is_kind(limit, UnitedValue)) limit = reinterpret_cast<sPair*>(limit)->_first;
  if (is_kind(limit, Mat)) {
    auto* m = reinterpret_cast<aMatrix*>(limit);
    if (m->rows() < 1 || m->cols() < 1) return nullptr;
    return m->select(gc, 0, 0, false, false);
  }
  return limit;
}

// The unit of a value: its own for a value with units or a unit, else the indeterminate unit
// when the number it stands for is a plain 0, the dimensionless unit otherwise.
Anyval* unit_of(sAnyval* v, sAnyval* number) {
  if (is_kind(v, UnitedValue)) return static_cast<Anyval*>(reinterpret_cast<sPair*>(v)->_second);
  if (is_kind(v, Unit)) return static_cast<Anyval*>(v);
  if (is_kind(number, Num)) {
    const scalar_val& z = reinterpret_cast<sComplex*>(number)->data;
    if (z.rp == 0 && z.ip == 0) return reinterpret_cast<Anyval*>(sIndeterminateUnitZero);
  }
  return reinterpret_cast<Anyval*>(sUnitZero);
}

Anyval* incompatible(XfnCallContext* ctx) {
  return reinterpret_cast<Anyval*>(
      mkError(ctx->gc, keys::INCOMPATIBLE_UNITS, integration::LOWER_LIMIT_ARGUMENT, 0));
}

// f evaluated on the value with units (x, u): null when nothing comes back.
sAnyval* probe(XfnCallContext* ctx, Anyval* f, sAnyval* x, Anyval* u) {
  aUnitedValue* argument = aUnitedValue::mk(ctx->gc, u, static_cast<Anyval*>(x));
  sCons cell{reinterpret_cast<sAnyval*>(argument), nullptr};
  sAnyval* result = nullptr;
  ctx->callback->EvalLambdaByRef(reinterpret_cast<sLambda*>(f), &cell, &result);
  return result;
}

// The interior point probed when the integrand fails at both limits.
double interior_point(double a, double b) {
  constexpr double c = 0.24159265;
  const double lo = a < b ? a : b;
  const double hi = a < b ? b : a;
  if (lo < 0.1 && hi > 0.5) return c;
  if (hi - lo < 100) return lo + c * (hi - lo);
  if (lo < 0.1) return hi - c;
  return lo + c;
}

}  // namespace

Anyval* LambdaUnitOf(XfnCallContext*, Anyval* f) { return f; }

Anyval* DimsLikeIntegration(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b) {
  try {
    sAnyval* va = limit_value(ctx->gc, a);
    sAnyval* vb = limit_value(ctx->gc, b);
    if (!is_kind(f, Lam) || !integration::is_real_number(va) || !integration::is_real_number(vb))
      return reinterpret_cast<Anyval*>(sUnitZero);
    Anyval* u = EqDims(ctx, unit_of(a, va), unit_of(b, vb));
    if (is_kind(u, Err)) return incompatible(ctx);

    sAnyval* result = nullptr;
    for (sAnyval* x : {va, vb}) {
      result = probe(ctx, f, x, u);
      if (result == nullptr) return incompatible(ctx);
      if (!is_kind(result, Err)) return DimsLikeMult(ctx, unit_of(result, result), u);
    }
    const double x = interior_point(integration::real_part(va), integration::real_part(vb));
    result = probe(ctx, f, integration::number_value(ctx, x, 0.0), u);
    if (result == nullptr) return incompatible(ctx);
    if (is_kind(result, Err)) return static_cast<Anyval*>(result);
    return DimsLikeMult(ctx, unit_of(result, result), u);
  } catch (const std::bad_alloc&) {
    return reinterpret_cast<Anyval*>(sError_OutOfMemory);
  }
}
