// Rounding, truncation, modulus, signs and the imaginary part: scalar kernels and value
// entries.
//
// The rounding kernels forgive one unit in the last place: a value that is whole up to
// rounding noise rounds to that whole number. Kernels throw "N.must be real" for a complex
// operand where a real one is needed, and the other keys named below.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"
#include "xfn/xfn_entries.h"

// ---- Kernels ----------------------------------------------------------------------------
// Tolerant ceiling and floor of each part; ceil gives +0 for a zero result.
void ceil_kernel(scalar_val& out, const scalar_val& z);
void floor_kernel(scalar_val& out, const scalar_val& z);
// Each part to the multiple of |step| at or above (Ceil) or at or below (Floor) it; the
// step must be real ("2.must be real") and non-zero ("2.must be nonzero").
void Ceil_kernel(scalar_val& out, const scalar_val& z, const scalar_val& step);
void Floor_kernel(scalar_val& out, const scalar_val& z, const scalar_val& step);
// Each part truncated towards 0 to a multiple of the step, a remainder within rounding
// noise of a whole step counting as one; the step must be real and at least 1e-307
// ("2.must be nonzero" up to 1e-307, "2.must be positive" below 0).
void floor2_kernel(scalar_val& out, const scalar_val& z, const scalar_val& step);
// 0 for 0; 1 when re > 0 or re = 0 and im > 0; else -1.
void csign_kernel(scalar_val& out, const scalar_val& z);
// Each part to the nearest whole number, halves away from 0.
void round_kernel(scalar_val& out, const scalar_val& z);
// Each part to the nearest multiple of |m| (m real), halves away from 0.
void round_multiple_kernel(scalar_val& out, const scalar_val& z, const scalar_val& m);
// Each part to n decimal places (n a real whole number; n < -307 gives 0, n > 307 z).
void Round_kernel(scalar_val& out, const scalar_val& z, const scalar_val& n);
// Each part towards 0 to a whole number, tolerant as floor.
void trunc_kernel(scalar_val& out, const scalar_val& z);
// Each part towards 0 to a multiple of |m| (m real).
void Trunc_kernel(scalar_val& out, const scalar_val& z, const scalar_val& m);
// x - d |y| with the sign of x, for real x and y: "2.must be nonzero" for |y| < 1e-307,
// "significance lost" when x / y is beyond 1e+-32.
void Mod_kernel(scalar_val& out, const scalar_val& x, const scalar_val& y);
// 1, -1 or 0 for a real x.
void sign_kernel(scalar_val& out, const scalar_val& x);
// z / |z| for complex z; 1 or -1 for a real z (1 for 0).
void signum_kernel(scalar_val& out, const scalar_val& z);

// ---- The imaginary part ---------------------------------------------------------------
// The imaginary part as a real number, or of every element as a real matrix of the same
// shape and stride (zeros without an imaginary plane); throws "1.may not be nested" for a
// matrix that holds nested values.
aComplex* Im(XfnCallContext* ctx, aComplex* z);
aMatrix* Im(XfnCallContext* ctx, aMatrix* m);

// ---- Value entries: guarded; every failure comes back as an error value --------------------
// ceil, floor, csign, trunc, sign and signum (declared from the table), and round of one
// value: a number, or element by element on a one-column matrix ("illegal context" /
// "XfnMustBeScalarOrVector" on argument 1 otherwise).
Anyval* round(XfnCallContext* ctx, Anyval* z);
// Ceil, Floor, Round, Trunc and Mod (declared from the table), and round of two values: a
// number or a one-column matrix with a number; the number is tested first ("illegal context" /
// "non-scalar value" on argument 2).
Anyval* round(XfnCallContext* ctx, Anyval* z, Anyval* m);
// "round" of the table: one value as round(z), two as round(z, m); any other count gives
// "too many arguments".
Anyval* round(XfnCallContext* ctx, int32_t count, Anyval** args);
// A number with a number or a vector, or a vector with a number.
Anyval* floor2(XfnCallContext* ctx, Anyval* z, Anyval* step);
// A number or a matrix of any shape ("XfnMustBeScalarOrArray" otherwise).
Anyval* Im(XfnCallContext* ctx, Anyval* z);
