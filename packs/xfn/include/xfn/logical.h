// The Boolean operators on numbers (with short-circuit forms whose right operand is a
// function value) and the kind tests. Truth is a number: false when both parts are 0.
//
// The operator names and, or, xor and not are reserved words of C++: their entries carry a
// trailing underscore.
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "xfn/xfn_entries.h"

// ---- Value entries (declared from the table): guarded; results are new numbers 1 or 0 -----
//   and_(a, f): short-circuit conjunction: a false gives 0 without evaluating f; otherwise f
//     (a lambda whose argument is a placeholder) is evaluated once and its truth is the
//     result. An error value from f is the result itself; a non-number "invalid arguments" on
//     argument 2. "invalid arguments" on 1 for a non-number a, "illegal context" on 2 for a
//     non-lambda f.
//   or_(a, f): short-circuit disjunction: a true gives 1 without evaluating f; otherwise as
//     and_.
//   and_function(a, b), or_function(a, b), xor_(a, b) (1 when exactly one of the two is
//     true): both numbers ("invalid arguments" with the argument's number otherwise, 1 tested
//     first); not_(a).

// ---- Typed forms: no guard ---------------------------------------------------------------
// Evaluate f only when a does not decide; errors of f and failures are values, as above.
Anyval* and_(XfnCallContext* ctx, aComplex* a, aLambda* f);
Anyval* or_(XfnCallContext* ctx, aComplex* a, aLambda* f);
aComplex* and_function(XfnCallContext* ctx, aComplex* a, aComplex* b);
aComplex* or_function(XfnCallContext* ctx, aComplex* a, aComplex* b);
aComplex* xor_(XfnCallContext* ctx, aComplex* a, aComplex* b);
aComplex* not_(XfnCallContext* ctx, aComplex* a);

// ---- Kind tests (declared from the table): plain functions; a new number 1 or 0 -----------
// IsScalar: a number; IsArray: a matrix; IsString: a string; IsLambda: a lambda.
