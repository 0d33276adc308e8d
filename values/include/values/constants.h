// Shared constant values: static records that are never freed or collected.
// Clients keep the pointers, never copies.
#pragma once

#include "values/views.h"

extern aComplex* const sComplexZero;
extern aComplex* const sComplexOne;
extern aComplex* const sComplexTwo;
extern aComplex* const sComplexThree;
extern aUnit* const sUnitZero;               // dimensionless
extern aUnit* const sIndeterminateUnitZero;  // _delayed = sComplexZero
extern aError* const sError_OutOfMemory;     // "out of memory"
extern aError* const sError_StackOverflow;   // "stack overflow"
extern aError* const sError_Invalid;         // "invalid"
extern aError* const sError_Interrupted;     // "interrupted"
