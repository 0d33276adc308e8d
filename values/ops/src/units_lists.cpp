// Units to and from lists of exponents, and the first value of a range.
#include "valueops/units_internal.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "valueops/units.h"
#include "valuehelpers/engine_values.h"

using namespace xfn_units;

Anyval* ListToUnit(XfnCallContext*, Anyval* v) { return v; }

Anyval* VCopy(XfnCallContext* ctx, Anyval* v) { return ListToUnit(ctx, v); }

aUnit* ListToUnit(ItsAllocator* gc, Cons* chain) {
  UnitPowers powers;
  int n = 0;
  for (const sCons* cell = chain; cell != nullptr && n < 9; cell = cell->_tl) {
    if (kind_of(cell->_hd) != Num) break;
    powers.dims[n++] = as<sComplex>(cell->_hd)->data.rp;
  }
  return n == 9 ? aUnit::mk(gc, powers) : fresh_dimensionless(gc);
}

aUnit* ListToUnit(ItsAllocator* gc, aList* list) {
  return ListToUnit(gc, list != nullptr ? static_cast<Cons*>(list->_list) : nullptr);
}

aList* UnitToList(ItsAllocator* gc, aUnit* unit) {
  Cons* chain = nullptr;
  for (int k = 8; k >= 0; --k) {
    sComplex* z = make_number(gc, unit->_powers.dims[k], 0.0);
    chain = Cons::mk(gc, value_of(z), chain);
  }
  return aList::mk(gc, chain, 0);
}

aList* UnitToList(XfnCallContext* ctx, aUnit* unit) { return UnitToList(ctx->gc, unit); }

Anyval* FirstOf(XfnCallContext* ctx, Anyval* range) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (kind_of(range) != Rng) return patched(ctx, keys::MUST_BE_RANGE, range, 1);
    return static_cast<Anyval*>(as<sRange>(range)->_initial);
  });
}
