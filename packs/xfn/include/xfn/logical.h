// The Boolean operators on numbers (with short-circuit forms whose right operand is a
// function value) and the kind tests. Truth is a number: false when both parts are 0.
//
// The operator names and, or, xor and not are reserved words of C++: their entries carry a
// trailing underscore.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// ---- Value entries: guarded; results are new numbers 1 or 0 -----------------------------
// Short-circuit conjunction: a false gives 0 without evaluating f; otherwise f (a lambda
// whose argument is a placeholder) is evaluated once and its truth is the result. An error
// value from f is the result itself; a non-number "invalid arguments" on argument 2.
// "invalid arguments" on 1 for a non-number a, "illegal context" on 2 for a non-lambda f.
Anyval* and_(XfnCallContext* ctx, Anyval* a, Anyval* f);
// Short-circuit disjunction: a true gives 1 without evaluating f; otherwise as and_.
Anyval* or_(XfnCallContext* ctx, Anyval* a, Anyval* f);
// Both numbers ("invalid arguments" with the argument's number otherwise, 1 tested first).
Anyval* and_function(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* or_function(XfnCallContext* ctx, Anyval* a, Anyval* b);
// 1 when exactly one of the two is true.
Anyval* xor_(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* not_(XfnCallContext* ctx, Anyval* a);

// ---- Typed forms: no guard ---------------------------------------------------------------
// Evaluate f only when a does not decide; errors of f and failures are values, as above.
Anyval* and_(XfnCallContext* ctx, aComplex* a, aLambda* f);
Anyval* or_(XfnCallContext* ctx, aComplex* a, aLambda* f);
aComplex* and_function(XfnCallContext* ctx, aComplex* a, aComplex* b);
aComplex* or_function(XfnCallContext* ctx, aComplex* a, aComplex* b);
aComplex* xor_(XfnCallContext* ctx, aComplex* a, aComplex* b);
aComplex* not_(XfnCallContext* ctx, aComplex* a);

// ---- Kind tests: plain functions; a new number 1 or 0 ------------------------------------
Anyval* IsScalar(XfnCallContext* ctx, Anyval* v);  // a number
Anyval* IsArray(XfnCallContext* ctx, Anyval* v);   // a matrix
Anyval* IsString(XfnCallContext* ctx, Anyval* v);  // a string
Anyval* IsLambda(XfnCallContext* ctx, Anyval* v);  // a lambda
