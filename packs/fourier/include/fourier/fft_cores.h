// The in-place transform over separate real and imaginary planes (unscaled).
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// One dimension of a column-major array: ntot values in all, n the length of the dimension,
// nspan = n times the spacing of its consecutive elements; isn's sign is the exponent's.
// Any length, in O(n log n) (the shared core's cached plans). 0 done, 10 when no plan can be
// made (the planes are then unchanged).
int mixed_radix_fft(double* re, double* im, int ntot, int n, int nspan, int isn);
