// The arithmetic operators: scalar kernels (called directly by compiled arithmetic), value
// entries of the pack and the typed overloads behind them.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// ---- Kernels: out may be an operand itself ----------------------------------------------
void tsadd(scalar_val& out, const scalar_val& a, const scalar_val& b);
void tssub(scalar_val& out, const scalar_val& a, const scalar_val& b);
void tsmult(scalar_val& out, const scalar_val& a, const scalar_val& b);
// a / b. A zero part over a zero divisor gives 0 (so 0 / 0 is 0); a non-zero part over a
// zero divisor raises the division-by-zero flag ("singularity" under a guard).
void tsdiv(scalar_val& out, const scalar_val& a, const scalar_val& b);
// (-rp, -ip) and (rp, -ip).
void tsneg(scalar_val& out, const scalar_val& a);
void tsconjugate(scalar_val& out, const scalar_val& a);

// ---- Value entries: guarded; every failure comes back as an error value ------------------
// A two-operand kernel applied with the operand rules of addition: two numbers, a number and
// an array either way round (element by element), two arrays of the same class and shape.
Anyval* elementwise_operator(XfnCallContext* ctx,
                             void (*kernel)(scalar_val&, const scalar_val&, const scalar_val&),
                             Anyval* a, Anyval* b);
Anyval* add(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* sub(XfnCallContext* ctx, Anyval* a, Anyval* b);
// Scalar, element-wise, inner or matrix product.
Anyval* mult(XfnCallContext* ctx, Anyval* a, Anyval* b);
// The placeholder-multiplication operator: the same as mult.
Anyval* opholder_mult(XfnCallContext* ctx, Anyval* a, Anyval* b);
// A matrix divisor (more than one column) means multiplication by its inverse.
Anyval* div(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* neg(XfnCallContext* ctx, Anyval* a);
Anyval* conjugate(XfnCallContext* ctx, Anyval* a);

// ---- Typed overloads: no guard; they throw message keys and leave floating-point flags to
// the caller's guard. Vector forms read the first column; matrix forms every element. ----
aComplex* add(XfnCallContext* ctx, aComplex* a, aComplex* b);
aVector* add(XfnCallContext* ctx, aComplex* a, aVector* b);
aVector* add(XfnCallContext* ctx, aVector* a, aComplex* b);
aVector* add(XfnCallContext* ctx, aVector* a, aVector* b);
aMatrix* add(XfnCallContext* ctx, aComplex* a, aMatrix* b);
aMatrix* add(XfnCallContext* ctx, aMatrix* a, aComplex* b);
aMatrix* add(XfnCallContext* ctx, aMatrix* a, aMatrix* b);

aComplex* sub(XfnCallContext* ctx, aComplex* a, aComplex* b);
aVector* sub(XfnCallContext* ctx, aComplex* a, aVector* b);
aVector* sub(XfnCallContext* ctx, aVector* a, aComplex* b);
aVector* sub(XfnCallContext* ctx, aVector* a, aVector* b);
aMatrix* sub(XfnCallContext* ctx, aComplex* a, aMatrix* b);
aMatrix* sub(XfnCallContext* ctx, aMatrix* a, aComplex* b);
aMatrix* sub(XfnCallContext* ctx, aMatrix* a, aMatrix* b);

aComplex* mult(XfnCallContext* ctx, aComplex* a, aComplex* b);
aVector* mult(XfnCallContext* ctx, aComplex* a, aVector* b);
aVector* mult(XfnCallContext* ctx, aVector* a, aComplex* b);
aMatrix* mult(XfnCallContext* ctx, aComplex* a, aMatrix* b);
aMatrix* mult(XfnCallContext* ctx, aMatrix* a, aComplex* b);
// The matrix rules: a number for a 1 x k row times a k x 1 column and for two columns of
// equal length (their inner product, the second conjugated); else the matrix product or
// "array size mismatch". Neither may hold embedded values.
Anyval* mult(XfnCallContext* ctx, aMatrix* a, aMatrix* b);

aComplex* div(XfnCallContext* ctx, aComplex* a, aComplex* b);
aMatrix* div(XfnCallContext* ctx, aMatrix* a, aComplex* b);
aVector* div(XfnCallContext* ctx, aComplex* a, aVector* b);
// The same quotient through the operation executors (own guard; floating-point faults come
// back as error values under the declared type).
aComplex* div(ItsAllocator* gc, aComplex* a, aComplex* b);
aMatrix* div(ItsAllocator* gc, aMatrix* a, aComplex* b);
// Also divides the arrays nested in a; nested strings stay as they are.
aMatrix* divRecursive(ItsAllocator* gc, aMatrix* a, aComplex* b);

aComplex* neg(XfnCallContext* ctx, aComplex* a);
aVector* neg(XfnCallContext* ctx, aVector* a);
aMatrix* neg(XfnCallContext* ctx, aMatrix* a);
aComplex* conjugate(XfnCallContext* ctx, aComplex* a);
aVector* conjugate(XfnCallContext* ctx, aVector* a);
aMatrix* conjugate(XfnCallContext* ctx, aMatrix* a);
