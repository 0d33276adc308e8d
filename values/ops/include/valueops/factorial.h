// The factorial: a process-wide table of n! and the "!" kernel and entries.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// n! from a process-wide table of 0! .. 32!, filled on demand; larger n multiply on from
// 32!. Throws "1.domain error" for n < 0. From 171 on the result is beyond the double range:
// +infinity, with the overflow flag raised. Not safe for concurrent first use.
double factorial(int n);
// Drops every entry filled on demand, leaving the preset 0! .. 4! (tests).
void reset_factorial_table();
// The highest table entry filled so far (4 after a reset).
int factorial_table_mark();

// x! for a real whole x in 0..170: "1.must be real", "1.domain error", "overflow".
void fact_kernel(scalar_val& out, const scalar_val& x);

// A number or element by element on a one-column matrix; the entries give "illegal context"
// / "XfnMustBeScalarOrVector" for anything else.
aComplex* fact(XfnCallContext* ctx, aComplex* x);
aVector* fact(XfnCallContext* ctx, aVector* v);
Anyval* fact(XfnCallContext* ctx, Anyval* x);
