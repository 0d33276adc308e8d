// The unit rules of the coordinate transforms and "-DummyUnit".
#include <cstring>

#include "graphics/graphics.h"
#include "valuehelpers/value_casts.h"
#include "valueops/units.h"
#include "values/constants.h"

namespace {

constexpr const char* kMustBeAUnit = "Must be a unit";

bool is_unit(const sAnyval* v) { return v != nullptr && v->type == Unit; }
bool is_error(const sAnyval* v) { return v != nullptr && v->type == Err; }

Anyval* not_a_unit(XfnCallContext* ctx, int argument) {
  return value_of(aError::mk(ctx->gc, kMustBeAUnit, 0, argument, nullptr, nullptr));
}

// Null when `unit` is dimensionless, else an error with Dimless1's text at the argument.
Anyval* dimensionless(XfnCallContext* ctx, Anyval* unit, int argument) {
  Anyval* args[] = {unit};
  Anyval* r = Dimless1(ctx, 1, args);
  if (!is_error(r)) return nullptr;
  return value_of(aError::mk(ctx->gc, static_cast<const aString*>(reinterpret_cast<const sError*>(r)->description), 0, argument, nullptr));
}

Anyval* units_list(XfnCallContext* ctx, std::initializer_list<Anyval*> units) {
  Cons* c = nullptr;
  for (auto it = std::rbegin(units); it != std::rend(units); ++it) c = Cons::mk(ctx->gc, *it, c);
  return value_of(aList::mk(ctx->gc, c, 0));
}

Anyval* dimensionless_unit() { return value_of(sUnitZero); }

}  // namespace

Anyval* DimsLikecir2xyCoords(XfnCallContext* ctx, Anyval* r, Anyval* theta) {
  if (!is_unit(r)) return not_a_unit(ctx, 1);
  if (!is_unit(theta)) return not_a_unit(ctx, 2);
  if (Anyval* e = dimensionless(ctx, theta, 2)) return e;
  return r;
}

Anyval* DimsLikexy2cirCoords(XfnCallContext* ctx, Anyval* x, Anyval* y) {
  if (!is_unit(x)) return not_a_unit(ctx, 1);
  if (!is_unit(y)) return not_a_unit(ctx, 2);
  Anyval* args[] = {x, y};
  Anyval* common = EqDims(ctx, 2, args);
  if (is_error(common)) return common;
  return units_list(ctx, {common, dimensionless_unit()});
}

Anyval* DimsLikecyl2xyzCoords(XfnCallContext* ctx, Anyval* r, Anyval* theta, Anyval* z) {
  Anyval* args[] = {r, z};
  Anyval* common = EqDims(ctx, 2, args);
  if (is_error(common))
    return value_of(aError::mk(ctx->gc, static_cast<const aString*>(reinterpret_cast<const sError*>(common)->description), 0, 3, nullptr));
  if (Anyval* e = dimensionless(ctx, theta, 2)) return e;
  return common;
}

Anyval* DimsLikesph2xyzCoords(XfnCallContext* ctx, Anyval* r, Anyval* theta, Anyval* phi) {
  if (Anyval* e = dimensionless(ctx, theta, 2)) return e;
  if (Anyval* e = dimensionless(ctx, phi, 3)) return e;
  if (!is_unit(r)) return not_a_unit(ctx, 1);
  return r;
}

namespace {
Anyval* cartesian_common(XfnCallContext* ctx, Anyval* x, Anyval* y, Anyval* z) {
  Anyval* xyz[] = {x, y, z};
  for (int k = 0; k < 3; ++k)
    if (!is_unit(xyz[k])) return not_a_unit(ctx, k + 1);
  return EqDims(ctx, 3, xyz);
}
}  // namespace

Anyval* DimsLikexyz2cylCoords(XfnCallContext* ctx, Anyval* x, Anyval* y, Anyval* z) {
  Anyval* common = cartesian_common(ctx, x, y, z);
  if (is_error(common)) return common;
  return units_list(ctx, {common, dimensionless_unit(), common});
}

Anyval* DimsLikexyz2sphCoords(XfnCallContext* ctx, Anyval* x, Anyval* y, Anyval* z) {
  Anyval* common = cartesian_common(ctx, x, y, z);
  if (is_error(common)) return common;
  return units_list(ctx, {common, dimensionless_unit(), dimensionless_unit()});
}

Anyval* DummyUnit(XfnCallContext* ctx, int32_t, Anyval**) {
  return value_of(aUnit::mk(ctx->gc, UnitPowers{}));
}
