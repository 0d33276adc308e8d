// The two in-place transform cores over separate real and imaginary planes. Neither scales;
// the transform functions conjugate and scale around them.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// X_k = Σ x_j·e^{+2πi·jk/N} for N = 2^a values, left in bit-reversed order. 2π is
// 6.28318530718 and the sibling rotations use their twelve-digit constants, so results agree
// with the exact transform to about 1e-11 of Σ|x_j|. Null (it needs no table of its own).
Anyval* radix4_fft(XfnCallContext* ctx, double* re, double* im, int a);
// Both planes of 2^a values from bit-reversed into natural order; a <= 1 leaves them.
void bit_reverse_reorder(double* re, double* im, int a);

// One dimension of a column-major array: ntot values in all, n the length of the dimension,
// nspan = n times the spacing of its consecutive elements; isn's sign is the exponent's.
// Any length, in O(n log n) (the shared core's cached plans). 0 done, 10 when no plan can be
// made (the planes are then unchanged).
int mixed_radix_fft(double* re, double* im, int ntot, int n, int nspan, int isn);
