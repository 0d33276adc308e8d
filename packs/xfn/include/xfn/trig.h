// The circular and hyperbolic functions: scalar kernels, typed overloads and value entries.
//
// Every function takes radians (or a dimensionless number) and works on a number or
// element by element on a one-column matrix. Kernels throw "significance lost" (real part
// of a circular argument beyond 1e12), "overflow" (sinh, cosh beyond 1e12; a vanishing
// denominator of the complex secant or cotangent) and "singularity" (a pole), without an
// argument number; other faults raise the floating-point flags for the entry's guard.
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "xfn/elementwise.h"

// Functions of this family, in the order of the worksheet's list.
#define XFN_TRIG_FUNCTIONS(X) \
  X(sin)                      \
  X(cos)                      \
  X(tan)                      \
  X(cot)                      \
  X(sec)                      \
  X(csc)                      \
  X(sinh)                     \
  X(cosh)                     \
  X(tanh)                     \
  X(coth)                     \
  X(sech)                     \
  X(csch)

// For each function N:
//   N_kernel(out, z)  the scalar kernel;
//   N(ctx, aComplex*) a new number;
//   N(ctx, aVector*)  element by element (tsVectorize);
//   N(ctx, Anyval*)   the value entry: guarded, "illegal context" / "XfnMustBeScalarOrVector"
//                     on argument 1 for anything but a number or a one-column matrix.
XFN_TRIG_FUNCTIONS(XFN_DECLARE_ELEMENTWISE)

// The cotangent of a real x != 0 within +-2^30 by octant reduction (beyond: 1 / tan x).
double cot_real(double x);
// The cotangent of x + iy for y != 0; "overflow" when the denominator vanishes.
void cot_complex(scalar_val& out, const scalar_val& z);
// The secant of x + iy for y != 0; "overflow" when the denominator vanishes.
void sec_complex(scalar_val& out, const scalar_val& z);
