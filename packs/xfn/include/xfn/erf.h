// The error function and the complementary error function of real and complex numbers.
//
// Real arguments: a power series below 1/4, beyond it e^(-x^2) times piecewise polynomials,
// in double arithmetic with each result rounded once from a sum that is exact but for
// about 2^-56 of it. Complex arguments, in extended precision: a continued fraction, an
// asymptotic series or the Maclaurin series, whichever converges fully at the point. The
// kernels throw no keys; a result beyond the double range raises the overflow flag for the
// entry's guard.
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "xfn/xfn_entries.h"

// erf(z) and erfc(z): the kernels. Their value entries "erf" and "erfc", Cerf and erfc
// (declared from the table), take a number, or a one-column matrix element by element
// through tsVectorize.
void Cerf_kernel(scalar_val& out, const scalar_val& z);
void erfc_kernel(scalar_val& out, const scalar_val& z);
