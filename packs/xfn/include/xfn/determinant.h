// The determinant operator and the sorting of a matrix's rows by one of its columns.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// Value entry of "-det" (guarded): a number, or an error value ("illegal context", "must be
// array", "may not be nested", "must be square" on argument 1).
Anyval* det(XfnCallContext* ctx, Anyval* m);
// The determinant of a square matrix as a new number; a singular matrix gives 0. Throws
// "1.may not be nested", "1.must be square", "1.invalid dimension", "out of memory", and
// floating-point faults; run it under the entry guard.
aComplex* det(XfnCallContext* ctx, aMatrix* m);

// Value entry of "csort" (guarded): the rows of M in ascending order of column j, where j
// counts from ORIGIN (the record's implicit last argument).
Anyval* csort(XfnCallContext* ctx, Anyval* m, Anyval* j, Anyval* origin);
// The same on typed arguments; failures come back as error values.
aMatrix* csort(XfnCallContext* ctx, aMatrix* m, aComplex* j, aComplex* origin);
