// Dimensionless checks, the rules that ignore or strip units, and the exponent tests that the
// other rules share.
#include <cfloat>
#include <cmath>

#include "valueops/units_internal.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "valueops/units.h"

namespace xfn_units {

bool dimensionless(const sUnit* u) {
  if (u == sUnitZero) return true;
  for (double e : u->_powers.dims)
    if (e != 0.0) return false;
  return true;
}

bool indeterminate(const sUnit* u) {
  const sAnyval* d = u->_delayed;
  if (kind_of(d) != Num) return false;
  const auto* z = reinterpret_cast<const sComplex*>(d);
  return z->data.rp == 0.0 && z->data.ip == 0.0;
}

bool zero_marker(const sUnit* u) {
  // Largest, smallest normal, largest, largest, smallest, largest, smallest, largest.
  static constexpr double kPattern[8] = {DBL_MAX, DBL_MIN, DBL_MAX, DBL_MAX,
                                         DBL_MIN, DBL_MAX, DBL_MIN, DBL_MAX};
  for (int k = 0; k < 8; ++k)
    if (u->_powers.dims[k] != kPattern[k]) return false;
  return true;
}

bool same_powers(const sUnit* a, const sUnit* b) {
  for (int k = 0; k < 9; ++k)
    if (a->_powers.dims[k] != b->_powers.dims[k]) return false;
  return true;
}

aUnit* fresh_dimensionless(ItsAllocator* gc) { return aUnit::mk(gc, UnitPowers{}); }

aUnit* snapped_unit(ItsAllocator* gc, UnitPowers powers) {
  bool all_zero = true;
  for (double& e : powers.dims) {
    if (std::fabs(e) < kSnap) e = 0.0;
    all_zero = all_zero && e == 0.0;
  }
  return all_zero ? sUnitZero : aUnit::mk(gc, powers);
}

}  // namespace xfn_units

using namespace xfn_units;

Anyval* Dimless1(XfnCallContext* ctx, aUnit* unit) {
  if (unit == sUnitZero) return value_of(sUnitZero);
  return dimensionless(unit) ? value_of(sUnitZero) : error_value(ctx->gc, keys::MUST_BE_DIMENSIONLESS);
}

Anyval* Dimless1(XfnCallContext* ctx, Anyval* v) {
  return is_unit(v) ? Dimless1(ctx, unit_view(v)) : value_of(sUnitZero);
}

Anyval* Dimless1(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return count > 0 ? Dimless1(ctx, args[0]) : value_of(sUnitZero);
}

Anyval* Dimless2(XfnCallContext* ctx, aUnit* a, aUnit* b) {
  return dimensionless(a) && dimensionless(b) ? value_of(sUnitZero)
                                              : error_value(ctx->gc, keys::MUST_BE_DIMENSIONLESS);
}

Anyval* Dimless3(XfnCallContext* ctx, aUnit* a, aUnit* b, aUnit* c) {
  return dimensionless(a) && dimensionless(b) && dimensionless(c)
             ? value_of(sUnitZero)
             : error_value(ctx->gc, keys::MUST_BE_DIMENSIONLESS);
}

Anyval* uvDimless1(XfnCallContext* ctx, Anyval* v) {
  if (kind_of(v) == UnitedValue) v = static_cast<Anyval*>(as<sPair>(v)->_second);
  return Dimless1(ctx, v);
}

Anyval* CurrencyUnit(XfnCallContext* ctx, Anyval* unit) { return Dimless1(ctx, unit); }

Anyval* VDimless(XfnCallContext* ctx, int32_t count, Anyval** args) {
  for (int32_t k = 0; k < count; ++k) {
    Anyval* v = args[k];
    if (v == value_of(sUnitZero)) continue;
    const BaseType kind = kind_of(v);
    if (kind == Fun || kind == App || kind == Lam) continue;
    if (kind != Unit) return error_value(ctx->gc, keys::MUST_BE_A_UNIT_CAPITAL);
    if (!dimensionless(unit_view(v))) return error_value(ctx->gc, keys::MUST_BE_DIMENSIONLESS);
  }
  return value_of(sUnitZero);
}

Anyval* AllowAnydims(XfnCallContext* ctx, int32_t count, Anyval** args) {
  Anyval* first = count > 0 ? args[0] : nullptr;
  return is_unit(first) ? first : patched(ctx, keys::MUST_BE_A_UNIT_CAPITAL, first, 1);
}

Anyval* StripUnits(XfnCallContext* ctx, int32_t, Anyval**) {
  return value_of(fresh_dimensionless(ctx->gc));
}

Anyval* tsDummyUnit(XfnCallContext* ctx, int32_t, Anyval**) {
  return value_of(fresh_dimensionless(ctx->gc));
}
