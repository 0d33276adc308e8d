// Making values with units. Both take the unit first and the value second; neither guards
// nor catches.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// The pair of the two, unchanged.
Anyval* mkUnitedValueOldUnit(XfnCallContext* ctx, Anyval* unit, Anyval* value);

// The value with its unit: the value itself for a dimensionless unit and for lambdas, errors
// and values that carry units already. A list of units stands for its common unit; when the
// units differ, a vector is paired element by element ("incompatible units" for a length
// that differs from the list's).
Anyval* mkUnitedValue(XfnCallContext* ctx, Anyval* unit, Anyval* value);
