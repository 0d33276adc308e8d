// The exponential and the logarithms of real and complex numbers.
//
// Kernels compute in extended precision. exp throws "overflow" for a real part above 1e12 and
// "significance lost" for an imaginary part beyond +-1e12; the logarithms throw
// "1.domain error" for 0 and the logarithm to a base "2.Invalid base" for a base that is not
// a real number of at least 1e-15 other than 1. The logarithms of negative and complex
// numbers are complex (principal value, argument in (-pi, pi]).
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// ---- Kernels ------------------------------------------------------------------------------
void exp_kernel(scalar_val& out, const scalar_val& z);
// Natural logarithm; ln0 maps 0 to -1e307 instead of failing.
void log_kernel(scalar_val& out, const scalar_val& z);
void ln0_kernel(scalar_val& out, const scalar_val& z);
// Common (base 10) logarithm.
void log2_kernel(scalar_val& out, const scalar_val& z);
// Logarithm of z to the base b.
void log_base_kernel(scalar_val& out, const scalar_val& z, const scalar_val& b);

// ---- Typed overloads: a new number, or element by element over a one-column matrix --------
// (exp through tsVectorize; the logarithms through tsNcVectorize, so a real vector with a
// negative element gives a complex vector).
aComplex* exp(XfnCallContext* ctx, aComplex* z);
aVector* exp(XfnCallContext* ctx, aVector* v);
aComplex* log(XfnCallContext* ctx, aComplex* z);
aVector* log(XfnCallContext* ctx, aVector* v);
aComplex* ln0(XfnCallContext* ctx, aComplex* z);
aVector* ln0(XfnCallContext* ctx, aVector* v);
aComplex* log2(XfnCallContext* ctx, aComplex* z);
aVector* log2(XfnCallContext* ctx, aVector* v);
aComplex* log(XfnCallContext* ctx, aComplex* z, aComplex* base);
aVector* log(XfnCallContext* ctx, aVector* v, aComplex* base);

// ---- Value entries: guarded; every failure comes back as an error value --------------------
// "exp", "ln", "ln0" and the one-argument common logarithm: a number or a one-column matrix
// ("illegal context" / "XfnMustBeScalarOrVector" on argument 1 otherwise).
Anyval* exp(XfnCallContext* ctx, Anyval* z);
Anyval* log(XfnCallContext* ctx, Anyval* z);
Anyval* ln0(XfnCallContext* ctx, Anyval* z);
Anyval* log2(XfnCallContext* ctx, Anyval* z);
// z to a base: the base must be a number ("illegal context" / "non-scalar value" on argument
// 2, tested first); z a number or a one-column matrix.
Anyval* log(XfnCallContext* ctx, Anyval* z, Anyval* base);
// "log" of the table: one value gives the common logarithm, two the logarithm to a base; any
// other count gives "too many arguments".
Anyval* log2(XfnCallContext* ctx, int32_t count, Anyval** args);
