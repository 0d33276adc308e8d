// Shared pieces of the unit rules: kind tests that accept null and small integers, exponent
// tests and the makers of unit results.
#pragma once

#include <string>

#include "valuehelpers/value_casts.h"
#include "values/allocator.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/views.h"

namespace xfn_units {

// Exponents closer to 0 than this become exactly 0 after an addition or subtraction.
inline constexpr double kSnap = 1e-14;

// The kind of a value; AUnknown for null and pseudo-pointers.
inline BaseType kind_of(const sAnyval* v) {
  return v == nullptr || is_pseudo_pointer(v) ? AUnknown : v->type;
}
inline bool is_unit(const sAnyval* v) { return kind_of(v) == Unit; }
inline bool is_function_like(const sAnyval* v) {
  const BaseType k = kind_of(v);
  return k == Fun || k == Lam || k == Rng;
}

inline aUnit* unit_view(sAnyval* v) { return as<aUnit>(v); }

inline Anyval* patched(XfnCallContext* ctx, const char* key, Anyval* v, int argno) {
  return value_of(patch_error(ctx, key, v, argno));
}

// All nine exponents exactly 0 (sUnitZero by address first).
bool dimensionless(const sUnit* u);
// The delayed value is the number 0 + 0i.
bool indeterminate(const sUnit* u);
// The first eight exponents carry the engines' zero marker pattern.
bool zero_marker(const sUnit* u);
// The nine exponents compare exactly equal.
bool same_powers(const sUnit* a, const sUnit* b);

// The unit as a product of SI base units ("kg*m^2*s^-2"); "1" when dimensionless.
std::string unit_symbols(const sUnit* u);
// The "incompatible units" error with the two units as its extra text ("m and s").
Anyval* incompatible_units(ItsAllocator* gc, const sUnit* a, const sUnit* b);

// A new unit with nine zero exponents and no delayed value (not sUnitZero).
aUnit* fresh_dimensionless(ItsAllocator* gc);
// Snaps every exponent below 1e-14 to 0; sUnitZero when all are 0, else a new unit.
aUnit* snapped_unit(ItsAllocator* gc, UnitPowers powers);

}  // namespace xfn_units
