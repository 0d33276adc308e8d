// Units of products, quotients and sums.
#include "valueops/units_internal.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "valueops/units.h"

using namespace xfn_units;

aUnit* DimsLikeMult(ItsAllocator* gc, aUnit* a, aUnit* b) {
  if (a == sUnitZero) return b;
  if (b == sUnitZero) return a;
  UnitPowers sum;
  for (int k = 0; k < 9; ++k) sum.dims[k] = a->_powers.dims[k] + b->_powers.dims[k];
  return snapped_unit(gc, sum);
}

Anyval* DimsLikeMult(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  Anyval* operands[2] = {a, b};
  for (int k = 0; k < 2; ++k) {
    if (is_function_like(operands[k])) return error_value(ctx->gc, keys::ILLEGAL_CONTEXT, k + 1);
    if (!is_unit(operands[k])) return error_value(ctx->gc, keys::MUST_BE_A_UNIT_CAPITAL, k + 1);
  }
  return value_of(DimsLikeMult(ctx->gc, unit_view(a), unit_view(b)));
}

aUnit* DimsLikeDiv(ItsAllocator* gc, aUnit* a, const UnitPowers& b) {
  UnitPowers difference;
  for (int k = 0; k < 9; ++k) difference.dims[k] = a->_powers.dims[k] - b.dims[k];
  return snapped_unit(gc, difference);
}

aUnit* DimsLikeDiv(ItsAllocator* gc, aUnit* a, aUnit* b) {
  if (b == sUnitZero) return a;
  if (a == b) return sUnitZero;
  return DimsLikeDiv(gc, a, b->_powers);
}

Anyval* DimsLikeDiv(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  if (!is_unit(a)) return patched(ctx, keys::MUST_BE_A_UNIT, a, 1);
  if (!is_unit(b)) return patched(ctx, keys::MUST_BE_A_UNIT, b, 2);
  return value_of(DimsLikeDiv(ctx->gc, unit_view(a), unit_view(b)));
}

Anyval* DimsLikePlus(XfnCallContext* ctx, aUnit* a, aUnit* b) {
  return same_powers(a, b) ? value_of(a) : incompatible_units(ctx->gc, a, b);
}
