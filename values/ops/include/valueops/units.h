// Unit rules: the functions through which the engine checks the units of a built-in's
// arguments and computes the unit of its result, the unit arithmetic under them, and the
// conversion of a value into a display unit.
//
// A rule receives one unit value per argument (a function, lambda or range argument arrives as
// itself) and answers a unit value or an error value; nothing throws out of a rule. Exponents
// that are added or subtracted snap to 0 below 1e-14, and a result whose nine exponents are all
// 0 is sUnitZero itself.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// ---- Table forms: (context, count, values) -------------------------------------------
// The first unit checked dimensionless; a first value that is no unit passes (sUnitZero).
Anyval* Dimless1(XfnCallContext* ctx, int32_t count, Anyval** args);
// Every argument dimensionless; functions, applications and lambdas are skipped.
Anyval* VDimless(XfnCallContext* ctx, int32_t count, Anyval** args);
// The first unit unchanged.
Anyval* AllowAnydims(XfnCallContext* ctx, int32_t count, Anyval** args);
// (base, exponent) or (base unit, exponent value, exponent unit): the unit of a power.
Anyval* DimsLikePower(XfnCallContext* ctx, int32_t count, Anyval** args);
// (unit, index) or (unit, index, index unit): the unit of a root.
Anyval* DimsLikeRoot(XfnCallContext* ctx, int32_t count, Anyval** args);
// The first unit; all others must be dimensionless units.
Anyval* DimsLikeRound(XfnCallContext* ctx, int32_t count, Anyval** args);
// (rows unit, columns unit, element units ...): the common unit of a matrix literal;
// indeterminate units and the engines' zero marker unit are skipped.
Anyval* DimsLikemkMatrix(XfnCallContext* ctx, int32_t count, Anyval** args);
// The common unit of all arguments (within 1e-14); indeterminate units are skipped. A first
// argument that is a list is replaced in args[0] by its element or by its common unit.
Anyval* EqDims(XfnCallContext* ctx, int32_t count, Anyval** args);
// All units exactly equal; a fresh dimensionless unit.
Anyval* EqDimsDimless(XfnCallContext* ctx, int32_t count, Anyval** args);
// A fresh dimensionless unit, whatever the arguments.
Anyval* StripUnits(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* tsDummyUnit(XfnCallContext* ctx, int32_t count, Anyval** args);

// ---- Table forms of fixed arity ------------------------------------------------------
// A value with units is checked by its unit, a unit as Dimless1; anything else passes.
Anyval* uvDimless1(XfnCallContext* ctx, Anyval* value);
// Dimless1 on one unit.
Anyval* CurrencyUnit(XfnCallContext* ctx, Anyval* unit);
// The unit of a product; "illegal context" / "Must be a unit" name the argument.
Anyval* DimsLikeMult(XfnCallContext* ctx, Anyval* a, Anyval* b);
// The unit of a quotient; "must be a unit" names the argument.
Anyval* DimsLikeDiv(XfnCallContext* ctx, Anyval* a, Anyval* b);
// The initial value of a range; "must be range" otherwise. Guarded.
Anyval* FirstOf(XfnCallContext* ctx, Anyval* range);
// The value unchanged (VCopy is the same function under its second name).
Anyval* ListToUnit(XfnCallContext* ctx, Anyval* value);
Anyval* VCopy(XfnCallContext* ctx, Anyval* value);

// ---- Further forms -------------------------------------------------------------------
Anyval* Dimless1(XfnCallContext* ctx, aUnit* unit);
Anyval* Dimless1(XfnCallContext* ctx, Anyval* value);
Anyval* Dimless2(XfnCallContext* ctx, aUnit* a, aUnit* b);
Anyval* Dimless3(XfnCallContext* ctx, aUnit* a, aUnit* b, aUnit* c);

aUnit* DimsLikeMult(ItsAllocator* gc, aUnit* a, aUnit* b);
aUnit* DimsLikeDiv(ItsAllocator* gc, aUnit* a, aUnit* b);
aUnit* DimsLikeDiv(ItsAllocator* gc, aUnit* a, const UnitPowers& b);
// a when the nine exponents are exactly equal, else "incompatible units".
Anyval* DimsLikePlus(XfnCallContext* ctx, aUnit* a, aUnit* b);

// The unit raised to a real power (a new unit; not snapped).
Anyval* DimsLikePower(XfnCallContext* ctx, aUnit* base, double p);
Anyval* DimsLikePower(XfnCallContext* ctx, aUnit* base, aComplex* p);
Anyval* DimsLikePower(XfnCallContext* ctx, aUnit* base, aComplex* p, aUnit* p_unit);
Anyval* DimsLikePower(XfnCallContext* ctx, Anyval* base, Anyval* p);
Anyval* DimsLikePower(XfnCallContext* ctx, Anyval* base, Anyval* p, Anyval* p_unit);

Anyval* DimsLikeRoot(XfnCallContext* ctx, aUnit* unit, aComplex* index);
Anyval* DimsLikeRoot(XfnCallContext* ctx, aUnit* unit, aComplex* index, aUnit* index_unit);
Anyval* DimsLikeRoot(XfnCallContext* ctx, Anyval* unit, Anyval* index);
Anyval* DimsLikeRoot(XfnCallContext* ctx, Anyval* unit, Anyval* index, Anyval* index_unit);

Anyval* EqDims(XfnCallContext* ctx, Anyval* a, Anyval* b);

// The unit of the first nine numbers of the chain; a fresh dimensionless unit when the chain
// ends or reaches a non-number before nine.
aUnit* ListToUnit(ItsAllocator* gc, Cons* chain);
aUnit* ListToUnit(ItsAllocator* gc, aList* list);
// A list of nine new numbers: the unit's exponents.
aList* UnitToList(ItsAllocator* gc, aUnit* unit);
aList* UnitToList(XfnCallContext* ctx, aUnit* unit);

// A value expressed in the unit of the divisor (such as a value of one foot): a new pair
// {quotient value; quotient unit}, an error value ("illegal factor", "illegal context",
// "Unknown error" or a fault of the division), or null for a null value and divisor.
Anyval* DivideOutUnits(ItsAllocator* gc, Anyval* value, Anyval* divisor);
// The same on two pairs (a new pair) and on two values with units (a new value with units).
Anyval* DivideOutUnits(ItsAllocator* gc, aPair* value, aPair* divisor);
Anyval* DivideOutUnits(ItsAllocator* gc, aUnitedValue* value, aUnitedValue* divisor);
