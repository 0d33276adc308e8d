// Units of powers and roots.
#include "valueops/units_internal.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "valueops/units.h"

using namespace xfn_units;

namespace {

const scalar_val& number_of(const Anyval* v) { return as<sComplex>(v)->data; }

// Every exponent scaled by `factor`; a new unit, not snapped.
Anyval* scaled(XfnCallContext* ctx, const aUnit* base, double factor, bool divide) {
  UnitPowers powers;
  for (int k = 0; k < 9; ++k)
    powers.dims[k] = divide ? base->_powers.dims[k] / factor : base->_powers.dims[k] * factor;
  return value_of(aUnit::mk(ctx->gc, powers));
}

// A base unit to a number p.
Anyval* power_by_number(XfnCallContext* ctx, aUnit* base, const scalar_val& p) {
  if (dimensionless(base)) return value_of(base);
  if (p.ip != 0.0) return error_value(ctx->gc, keys::DIMENSION_TO_NONREAL_POWER, 2);
  return scaled(ctx, base, p.rp, false);
}

// A unit under a root of the given index.
Anyval* root_by_index(XfnCallContext* ctx, aUnit* unit, Anyval* index) {
  if (dimensionless(unit)) return value_of(unit);
  if (kind_of(index) != Num) return error_value(ctx->gc, keys::NON_SCALAR_VALUE);
  const scalar_val& n = number_of(index);
  if (n.ip != 0.0) return error_value(ctx->gc, keys::DIMENSION_TO_NONREAL_POWER, 1);
  // A zeroth root would give infinite exponents.
  if (n.rp == 0.0) return error_value(ctx->gc, keys::SINGULARITY, 1);
  return scaled(ctx, unit, n.rp, true);
}

}  // namespace

Anyval* DimsLikePower(XfnCallContext* ctx, aUnit* base, double p) {
  return power_by_number(ctx, base, scalar_val{p, 0.0});
}

Anyval* DimsLikePower(XfnCallContext* ctx, aUnit* base, aComplex* p) {
  return power_by_number(ctx, base, p->data);
}

Anyval* DimsLikePower(XfnCallContext* ctx, Anyval* base, Anyval* p, Anyval* p_unit) {
  if (!is_unit(base)) return error_value(ctx->gc, keys::MUST_BE_UNIT_CAPITAL, 1);
  if (!is_unit(p_unit)) return error_value(ctx->gc, keys::MUST_BE_UNIT_CAPITAL, 2);
  aUnit* b = unit_view(base);
  if (is_unit(p)) return Dimless2(ctx, b, unit_view(p));
  if (!dimensionless(unit_view(p_unit))) return error_value(ctx->gc, keys::MUST_BE_DIMENSIONLESS, 2);
  if (dimensionless(b)) return base;
  if (kind_of(p) != Num) return error_value(ctx->gc, keys::MUST_BE_DIMENSIONLESS, 1);
  return power_by_number(ctx, b, number_of(p));
}

Anyval* DimsLikePower(XfnCallContext* ctx, aUnit* base, aComplex* p, aUnit* p_unit) {
  return DimsLikePower(ctx, value_of(base), value_of(p), value_of(p_unit));
}

Anyval* DimsLikePower(XfnCallContext* ctx, Anyval* base, Anyval* p) {
  if (kind_of(base) == UnitedValue) base = static_cast<Anyval*>(as<sPair>(base)->_second);
  aUnit* b = is_unit(base) ? unit_view(base) : fresh_dimensionless(ctx->gc);
  switch (kind_of(p)) {
    case UnitedValue: {
      const sPair* with_unit = as<sPair>(p);
      return DimsLikePower(ctx, value_of(b), static_cast<Anyval*>(with_unit->_first),
                           static_cast<Anyval*>(with_unit->_second));
    }
    case Unit:
      return Dimless2(ctx, b, unit_view(p));
    case Num:
      return power_by_number(ctx, b, number_of(p));
    default:
      return dimensionless(b) ? value_of(b) : error_value(ctx->gc, keys::MUST_BE_DIMENSIONLESS, 1);
  }
}

Anyval* DimsLikePower(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count < 2) return error_value(ctx->gc, keys::TOO_FEW_ARGUMENTS);
  if (count > 3) return error_value(ctx->gc, keys::TOO_MANY_ARGUMENTS);
  return count == 2 ? DimsLikePower(ctx, args[0], args[1])
                    : DimsLikePower(ctx, args[0], args[1], args[2]);
}

Anyval* DimsLikeRoot(XfnCallContext* ctx, Anyval* unit, Anyval* index) {
  if (!is_unit(unit)) return error_value(ctx->gc, keys::MUST_BE_UNIT_CAPITAL);
  if (is_unit(index)) return Dimless2(ctx, unit_view(unit), unit_view(index));
  return root_by_index(ctx, unit_view(unit), index);
}

Anyval* DimsLikeRoot(XfnCallContext* ctx, Anyval* unit, Anyval* index, Anyval* index_unit) {
  if (!is_unit(unit) || !is_unit(index_unit)) return error_value(ctx->gc, keys::MUST_BE_UNIT_CAPITAL);
  if (is_unit(index)) return Dimless2(ctx, unit_view(unit), unit_view(index));
  if (kind_of(index) != Num) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, 1);
  if (!dimensionless(unit_view(index_unit))) return error_value(ctx->gc, keys::MUST_BE_DIMENSIONLESS, 1);
  return root_by_index(ctx, unit_view(unit), index);
}

Anyval* DimsLikeRoot(XfnCallContext* ctx, aUnit* unit, aComplex* index) {
  return DimsLikeRoot(ctx, value_of(unit), value_of(index));
}

Anyval* DimsLikeRoot(XfnCallContext* ctx, aUnit* unit, aComplex* index, aUnit* index_unit) {
  return DimsLikeRoot(ctx, value_of(unit), value_of(index), value_of(index_unit));
}

Anyval* DimsLikeRoot(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count < 2) return error_value(ctx->gc, keys::TOO_FEW_ARGUMENTS);
  if (count > 3) return error_value(ctx->gc, keys::TOO_MANY_ARGUMENTS);
  return count == 2 ? DimsLikeRoot(ctx, args[0], args[1])
                    : DimsLikeRoot(ctx, args[0], args[1], args[2]);
}
