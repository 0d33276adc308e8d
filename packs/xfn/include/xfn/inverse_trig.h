// The inverse circular and hyperbolic functions, the argument of a complex number and the
// angle of a point: scalar kernels, typed overloads and value entries. Results are principal
// values; on the real axis beyond the branch points the real-argument formulas fix the side.
//
// Kernels throw "domain error" (atan of +-i; atan2 and angle of the origin), "singularity"
// (atanh of +-1, acoth of 1, the reciprocal functions of 0), "1.must be nonzero" (arg of 0)
// and "1.must be real" / "2.must be real" (a complex operand of atan2 or angle).
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "xfn/elementwise.h"

// One-operand functions with the element-wise form of their vector overload: tsNcVectorize
// keeps complex results of a real vector, tsVectorize keeps only their real parts.
#define XFN_INVERSE_TRIG_FUNCTIONS(X) \
  X(asin, tsNcVectorize)              \
  X(acos, tsNcVectorize)              \
  X(atan, tsVectorize)                \
  X(acot, tsVectorize)                \
  X(asec, tsNcVectorize)              \
  X(acsc, tsNcVectorize)              \
  X(asinh, tsNcVectorize)             \
  X(acosh, tsNcVectorize)             \
  X(atanh, tsNcVectorize)             \
  X(acoth, tsVectorize)               \
  X(asech, tsNcVectorize)             \
  X(acsch, tsNcVectorize)             \
  X(arg, tsVectorize)

// For each function N: N_kernel(out, z); N(ctx, aComplex*), a new number; N(ctx, aVector*),
// element by element; N(ctx, Anyval*), the value entry: guarded, "illegal context" /
// "XfnMustBeScalarOrVector" on argument 1 for anything but a number or a one-column matrix.
#define XFN_INVERSE_TRIG_DECLARE(name, vectorize) XFN_DECLARE_ELEMENTWISE(name)
XFN_INVERSE_TRIG_FUNCTIONS(XFN_INVERSE_TRIG_DECLARE)
#undef XFN_INVERSE_TRIG_DECLARE

// The angle of the point (a, b), a horizontal: atan2 in (-pi, pi], angle in [0, 2pi). A zero
// b counts as +0, so a negative a gives pi.
void atan2_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b);
void angle_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b);

// Numbers and vectors in any pairing (vectors element by element, equal lengths); the
// entries test the first argument, then the second.
XFN_DECLARE_PAIRWISE(atan2)
XFN_DECLARE_PAIRWISE(angle)
