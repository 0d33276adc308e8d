// The standard normal distribution, the step function, permutations, the real part and sinc.
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "xfn/xfn_entries.h"

// ---- Kernels ------------------------------------------------------------------------------
// The standard normal distribution function of a real x ("1.must be real" otherwise).
void cnorm_kernel(scalar_val& out, const scalar_val& x);
// 1 when the real part is >= 0, else 0.
void phi_kernel(scalar_val& out, const scalar_val& x);
// n! / (n - k)! for whole n >= k >= 0: "N.must be integer", "N.must be positive",
// "domain error" (k > n, or k beyond 9e15), "significance lost" (n beyond 9e15),
// "overflow" (n beyond 1e153, k above 170, a result above 1e307).
void permut_kernel(scalar_val& out, const scalar_val& n, const scalar_val& k);
// sin(z) / z; 1 where both parts of z are within 1e-12 of 0.
void sinc_kernel(scalar_val& out, const scalar_val& z);

// ---- Typed overloads ------------------------------------------------------------------------
aComplex* permut(XfnCallContext* ctx, aComplex* n, aComplex* k);
// The real part as a real number, or of every element as a real matrix of the same shape and
// stride (zeros without a real plane); throws "1.may not be nested" for a matrix that holds
// nested values.
aComplex* Re(XfnCallContext* ctx, aComplex* z);
aMatrix* Re(XfnCallContext* ctx, aMatrix* m);

// ---- Value entries: guarded; every failure comes back as an error value --------------------
// cnorm and sinc (declared from the table): a number, or element by element on a one-column
// matrix ("illegal context" / "XfnMustBeScalarOrVector" on argument 1 otherwise).
// phi (declared from the table): a number only ("non-scalar value" on argument 1 for anything
// else); the kernel runs through ExecuteUnaryOp.
// permut (declared from the table): two numbers ("illegal context" / "non-scalar value" on the
// first argument that is not).
// Re: a number or a matrix of any shape ("illegal context" / "XfnMustBeScalarOrArray"
// otherwise).
Anyval* Re(XfnCallContext* ctx, Anyval* z);
