// The absolute value and its two unit functions.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// Value entry (guarded): the magnitude of a number, the length of a vector, the determinant
// of any other matrix; "may not be nested", "illegal context", "XfnMustBeScalarOrArray" on
// argument 1.
Anyval* abs(XfnCallContext* ctx, Anyval* v);

// Typed overloads: no guard; they throw message keys and floating-point exceptions.
aComplex* abs(XfnCallContext* ctx, aComplex* z);
// The square root of the sum of |element|^2, summed in extended precision.
aComplex* abs(XfnCallContext* ctx, aVector* v);
// The determinant of a copy of m; an error value when the copy cannot be made.
Anyval* abs(XfnCallContext* ctx, aMatrix* m);

// Unit functions (not guarded; failures are never thrown).
// The unit of abs(value) for an argument of that unit: a square matrix of n rows raises it
// to the n-th power; anything else, and a dimensionless unit, leave it unchanged.
Anyval* AbsUnit(XfnCallContext* ctx, Anyval* value, Anyval* unit);
// The same from a value that may carry its unit: a value with units gives AbsUnit of its
// value and unit, a unit itself, anything else the shared dimensionless unit.
Anyval* uvAbsUnit(XfnCallContext* ctx, Anyval* value);
