// Values with units from a unit (or a list of units) and a value.
#include "xfn/united_values.h"

#include <cstdint>

#include "valueops/units_internal.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valueops/units.h"
#include "valuehelpers/engine_values.h"

using namespace xfn_units;

namespace {

// The common unit of a chain of two or more: the first must be a unit and the fold with
// EqDims must end in one; null otherwise (the fold stops at the first error).
Anyval* common_unit(XfnCallContext* ctx, const sCons* chain) {
  Anyval* running = static_cast<Anyval*>(chain->_hd);
  if (!is_unit(running)) return nullptr;
  for (const sCons* cell = chain->_tl; cell != nullptr; cell = cell->_tl) {
    running = EqDims(ctx, running, static_cast<Anyval*>(cell->_hd));
    if (!is_unit(running)) return nullptr;
  }
  return running;
}

// Element i of a one-column matrix as a value: its embedded value, or a new number.
Anyval* element_value(ItsAllocator* gc, const sMatrix* v, int i) {
  const double word = v->data.rvp != nullptr ? v->data.rvp[i] : 0.0;
  if (is_embedded(word)) return static_cast<Anyval*>(embedded_value(word));
  sComplex* z = make_number(gc, plain_number(word), v->data.ivp != nullptr ? v->data.ivp[i] : 0.0);
  return value_of(z);
}

// Element i of `units` paired with element i of the vector, each stored embedded.
Anyval* paired_vector(XfnCallContext* ctx, const sCons* units, int n, const sMatrix* v) {
  if (v->data.dims[0] != n) return error_value(ctx->gc, keys::INCOMPATIBLE_UNITS);
  aMatrix* result = aMatrix::mk(ctx->gc, n, 1, nullptr, nullptr);
  result->_flags |= MATRIX_HAS_EMBEDDED;
  int i = 0;
  for (const sCons* cell = units; cell != nullptr; cell = cell->_tl, ++i) {
    Anyval* e = mkUnitedValue(ctx, static_cast<Anyval*>(cell->_hd), element_value(ctx->gc, v, i));
    const BaseType kind = kind_of(e);
    if (kind == Mat || kind == UMat) {
      sMatrix* nested = as<sMatrix>(e);
      ++nested->_copy_on_write_info;
      nested->_flags |= MATRIX_SHARED;
    }
    result->data.rvp[i] = make_embedded(e);
  }
  return value_of(result);
}

}  // namespace

Anyval* mkUnitedValueOldUnit(XfnCallContext* ctx, Anyval* unit, Anyval* v) {
  return value_of(aUnitedValue::mk(ctx->gc, unit, v));
}

Anyval* mkUnitedValue(XfnCallContext* ctx, Anyval* unit, Anyval* v) {
  const BaseType kind = kind_of(v);
  if (kind == Lam || kind == Err || kind == UnitedValue || kind == UMat) return v;
  while (kind_of(unit) == List) {
    const sCons* chain = as<sList>(unit)->_list;
    const int n = list_length(chain);
    if (n == 0) return v;
    if (n == 1) {
      unit = static_cast<Anyval*>(chain->_hd);
      continue;
    }
    if (Anyval* common = common_unit(ctx, chain)) {
      unit = common;
      break;
    }
    if (kind == Mat && as<sMatrix>(v)->data.dims[1] == 1)
      return paired_vector(ctx, chain, n, as<sMatrix>(v));
    break;
  }
  if (is_unit(unit) && dimensionless(unit_view(unit))) return v;
  return value_of(aUnitedValue::mk(ctx->gc, unit, v));
}
