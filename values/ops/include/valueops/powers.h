// Powers and roots: the power kernel (called directly by compiled arithmetic), the power of
// numbers, vectors and square matrices, the n-th root and the square root.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// z to the power w. Throws "singularity" for 0 to a negative real power and "overflow" for
// results above 1e307 (except whole real exponents, which leave overflow to the flags).
void tspwr(scalar_val& out, const scalar_val& z, const scalar_val& w);

// The n-th root kernel: a whole index n > 0 ("1.must be positive integer" otherwise); the
// real root of a real negative z for an odd n, else the principal root.
void nthroot_kernel(scalar_val& out, const scalar_val& n, const scalar_val& z);
// The principal square root.
void sqrt_kernel(scalar_val& out, const scalar_val& z);

// ---- Value entries: guarded; every failure comes back as an error value ------------------
// Number, vector or square matrix base; a matrix takes whole exponents up to +-16000000.
Anyval* pwr(XfnCallContext* ctx, Anyval* base, Anyval* exponent);
// The n-th root of a number or of every element of a vector; a real negative radicand with
// an odd index gives the real root (the cube root of -8 is -2).
Anyval* NTHROOTOP(XfnCallContext* ctx, Anyval* index, Anyval* radicand);
// The principal square root of a number or of every element of a vector.
Anyval* sqrt(XfnCallContext* ctx, Anyval* z);

// M to the n-th power (n = 0: identity; n < 0: powers of the inverse, `check` passed to the
// inversion). Failures come back as error values. n = 1 gives m itself.
Anyval* mx_power(XfnCallContext* ctx, aMatrix* m, int n, bool check);

// ---- Typed overloads: no guard; they throw message keys and leave floating-point flags to
// the caller's guard. Element-wise results are complex only where a result is. ----
aComplex* pwr(XfnCallContext* ctx, aComplex* base, aComplex* exponent);
aVector* pwr(XfnCallContext* ctx, aVector* base, aComplex* exponent);
aVector* pwr(XfnCallContext* ctx, aComplex* base, aVector* exponent);
// The matrix power of a square matrix: whole real exponents only ("2.must be integer"),
// "1.must be square" otherwise.
Anyval* pwr(XfnCallContext* ctx, aMatrix* base, aComplex* exponent);
// The number to the power of every element.
aMatrix* pwr(XfnCallContext* ctx, aComplex* base, aMatrix* exponent);
aComplex* NTHROOTOP(XfnCallContext* ctx, aComplex* index, aComplex* radicand);
aVector* NTHROOTOP(XfnCallContext* ctx, aComplex* index, aVector* radicand);
aComplex* sqrt(XfnCallContext* ctx, aComplex* z);
aVector* sqrt(XfnCallContext* ctx, aVector* z);
