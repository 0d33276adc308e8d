// Iterated sums and products over an integer index or a range variable, the sum of a
// vector's elements and the cross product. The iterated forms evaluate their body, a
// function value of one argument, through the engine and combine the terms with add and
// mult, so a body may yield numbers or arrays.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// ---- Value entries: guarded ------------------------------------------------------------
// Sum / product of f(i) for the whole numbers i from a to b (a sum exchanges reversed
// bounds, a product steps downwards). a, b: "illegal context" or "non-scalar value" on
// their numbers; f must be a lambda ("must be function", 3).
Anyval* range_sum(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* f);
Anyval* range_product(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* f);
// Sum / product of f(x) for x running through the range r ("must be range" on 1, "illegal
// context" on 1 for a function or lambda, "must be function" on 2 for an f that is not a
// function or lambda).
Anyval* sum_op(XfnCallContext* ctx, Anyval* r, Anyval* f);
Anyval* prod_op(XfnCallContext* ctx, Anyval* r, Anyval* f);
// The sum of the elements of a column or row, a new number.
Anyval* sigmasum(XfnCallContext* ctx, Anyval* v);
// The cross product of two 3 x 1 matrices, a new 3 x 1 matrix.
Anyval* crossprod(XfnCallContext* ctx, Anyval* a, Anyval* b);

// ---- Typed forms: no guard; failures are thrown as message keys --------------------------
// The range's first, second and last values must be real numbers ("must be real"); a
// product snaps those that are whole to whole numbers.
Anyval* sum_op(XfnCallContext* ctx, aRange* r, Anyval* f);
Anyval* prod_op(XfnCallContext* ctx, aRange* r, Anyval* f);
// The stepping loop over start, second, ... up to end (the end widened by its span times
// machine epsilon). Throws "increment can not be zero" (sum) or "increment may not be zero"
// (product), "illegal range" for a product stepping away from its end, for bounds that are
// not finite and for a step too small to move the running value. An error value of a term,
// of add or of mult ends the loop and is the result; an interruption gives the shared
// interrupted error value.
Anyval* sum_op(XfnCallContext* ctx, double start, double second, double end, Anyval* f);
Anyval* prod_op(XfnCallContext* ctx, double start, double second, double end, Anyval* f);

// ---- Unit function: plain --------------------------------------------------------------
// u1 when the unit u2 is dimensionless, else "must be dimensionless" on argument 2.
Anyval* sum_op_dimcheck(XfnCallContext* ctx, Anyval* u1, Anyval* u2);
