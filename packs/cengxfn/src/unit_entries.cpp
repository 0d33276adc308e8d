// The small unit helpers that unit rules and compiled code call: values and units out of
// united values and definitions, dimension tests and guards. None runs under the entry
// wrapper: each answers its failures as error values.
#include "cengxfn/units.h"
#include "entries.h"
#include "own_functions.h"
#include "pack_values.h"
#include "valuehelpers/value_casts.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "valueops/units.h"


namespace {

// The computed value of the identifier's definition, or null.
sAnyval* computed_value(const aIdentifier* name) {
  return name->_defn != nullptr ? name->_defn->_computed_value : nullptr;
}

// The function that applies the row's built-in to the lambda's result.
Anyval* composed_with(XfnCallContext* ctx, int row, Anyval* lambda) {
  return cengxfn::compose(ctx, cengxfn::own_function(ctx->gc, row), lambda);
}

}  // namespace

Anyval* ExtractUnits(XfnCallContext* ctx, aIdentifier* name) {
  if (name->_idtype == IDTYPE_UNBOUND) return error_value(ctx, keys::UNDEFINED_VARIABLE);
  // Only a united value carries a unit; any other computed value has none to give.
  sAnyval* computed = computed_value(name);
  if (!is_kind(computed, UnitedValue) || as<sPair>(computed)->_second == nullptr)
    return error_value(ctx, keys::COULD_NOT_EXTRACT_UNITS);
  return static_cast<Anyval*>(as<sPair>(computed)->_second);
}

Anyval* ExtractMatrixUnits(XfnCallContext* ctx, aIdentifier* name) {
  sAnyval* computed = computed_value(name);
  if (!is_kind(computed, UnitedValue) || !is_kind(as<sPair>(computed)->_first, Mat))
    return cengxfn::delayed_dimensionless_unit();
  if (as<sPair>(computed)->_second == nullptr) return error_value(ctx, keys::COULD_NOT_EXTRACT_UNITS);
  return static_cast<Anyval*>(as<sPair>(computed)->_second);
}

namespace cengxfn {

Anyval* ValueOf(XfnCallContext* ctx, Anyval* v) {
  if (is_kind(v, UnitedValue)) return static_cast<Anyval*>(as<sPair>(v)->_first);
  if (is_kind(v, Lam)) return composed_with(ctx, ROW_VALUE_OF, v);
  return v;
}

Anyval* ExtractUnits(XfnCallContext* ctx, Anyval* v) {
  switch (kind_of(v)) {
    case UnitedValue:
      return static_cast<Anyval*>(as<sPair>(v)->_second);
    case Unit:
      return v;
    case Id:
      return ::ExtractUnits(ctx, as<aIdentifier>(v));
    case Lam:
      return composed_with(ctx, ROW_EXTRACT_UNIT, v);
    default:
      return plain_dimensionless_unit();
  }
}

Anyval* ExtractMatrixUnits(XfnCallContext* ctx, Anyval* v) {
  if (is_kind(v, Id)) return ::ExtractMatrixUnits(ctx, as<aIdentifier>(v));
  if (is_kind(v, tSymbolicSwitch)) return delayed_dimensionless_unit();
  return error_value(ctx, keys::COULD_NOT_EXTRACT_UNITS);
}

Anyval* Idd(XfnCallContext*, Anyval* v) { return v; }

Anyval* units_of(XfnCallContext* ctx, Anyval* v) {
  if (is_kind(v, Num) || is_kind(v, Mat)) return value_of(sComplexOne);
  return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
}

Anyval* is_dimless(XfnCallContext*, Anyval* v) {
  if (!is_kind(v, Unit)) return value_of(sComplexOne);
  for (double power : as<sUnit>(v)->_powers.dims)
    if (power != 0.0) return value_of(sComplexZero);
  return value_of(sComplexOne);
}

Anyval* dims_like_if(XfnCallContext* ctx, Anyval*, Anyval* a, Anyval* b) {
  const bool a_lambda = is_kind(a, Lam);
  const bool b_lambda = is_kind(b, Lam);
  if (a_lambda && b_lambda) return a;
  if (a_lambda || b_lambda) return error_value(ctx, keys::ILLEGAL_CONTEXT, 2);
  return EqDims(ctx, a, b);
}

Anyval* ensure_not_range(XfnCallContext* ctx, Anyval* v) {
  if (is_kind(v, Rng) || is_function(v)) return error_value(ctx, keys::ILLEGAL_CONTEXT);
  return v;
}

Anyval* available(XfnCallContext*, Anyval* v) {
  return value_of(v == value_of(not_available_sUnIdent) ? sComplexZero : sComplexOne);
}

Anyval* set_quill_bit(XfnCallContext*, Anyval* v) {
  constexpr int32_t QUILL_BIT = 0x100;
  if (is_kind(v, Mat)) as<sMatrix>(v)->_flags |= QUILL_BIT;
  return v;
}

}  // namespace cengxfn
