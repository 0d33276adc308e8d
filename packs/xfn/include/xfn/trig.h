// The circular and hyperbolic functions: scalar kernels and value entries.
//
// Every function takes radians (or a dimensionless number) and works on a number or
// element by element on a one-column matrix. Kernels throw "significance lost" (real part
// of a circular argument beyond 1e12), "overflow" (sinh, cosh beyond 1e12; a vanishing
// denominator of the complex secant or cotangent) and "singularity" (a pole), without an
// argument number; other faults raise the floating-point flags for the entry's guard.
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "xfn/xfn_entries.h"

// The scalar kernels, in the order of the worksheet's list.
void sin_kernel(scalar_val& out, const scalar_val& z);
void cos_kernel(scalar_val& out, const scalar_val& z);
void tan_kernel(scalar_val& out, const scalar_val& z);
void cot_kernel(scalar_val& out, const scalar_val& z);
void sec_kernel(scalar_val& out, const scalar_val& z);
void csc_kernel(scalar_val& out, const scalar_val& z);
void sinh_kernel(scalar_val& out, const scalar_val& z);
void cosh_kernel(scalar_val& out, const scalar_val& z);
void tanh_kernel(scalar_val& out, const scalar_val& z);
void coth_kernel(scalar_val& out, const scalar_val& z);
void sech_kernel(scalar_val& out, const scalar_val& z);
void csch_kernel(scalar_val& out, const scalar_val& z);

// Their value entries (declared from the table): a number, or element by element on a
// one-column matrix (tsVectorize); guarded, "illegal context" / "XfnMustBeScalarOrVector" on
// argument 1 for anything else.

// The cotangent of a real x != 0 within +-2^30 by octant reduction (beyond: 1 / tan x).
double cot_real(double x);
// The cotangent of x + iy for y != 0; "overflow" when the denominator vanishes.
void cot_complex(scalar_val& out, const scalar_val& z);
// The secant of x + iy for y != 0; "overflow" when the denominator vanishes.
void sec_complex(scalar_val& out, const scalar_val& z);
