// The inverse circular and hyperbolic functions, the argument of a complex number and the
// angle of a point: scalar kernels and value entries. Results are principal
// values; on the real axis beyond the branch points the real-argument formulas fix the side.
//
// Kernels throw "domain error" (atan of +-i; atan2 and angle of the origin), "singularity"
// (atanh of +-1, acoth of 1, the reciprocal functions of 0), "1.must be nonzero" (arg of 0)
// and "1.must be real" / "2.must be real" (a complex operand of atan2 or angle).
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "xfn/xfn_entries.h"

// The scalar kernels of one operand.
void asin_kernel(scalar_val& out, const scalar_val& z);
void acos_kernel(scalar_val& out, const scalar_val& z);
void atan_kernel(scalar_val& out, const scalar_val& z);
void acot_kernel(scalar_val& out, const scalar_val& z);
void asec_kernel(scalar_val& out, const scalar_val& z);
void acsc_kernel(scalar_val& out, const scalar_val& z);
void asinh_kernel(scalar_val& out, const scalar_val& z);
void acosh_kernel(scalar_val& out, const scalar_val& z);
void atanh_kernel(scalar_val& out, const scalar_val& z);
void acoth_kernel(scalar_val& out, const scalar_val& z);
void asech_kernel(scalar_val& out, const scalar_val& z);
void acsch_kernel(scalar_val& out, const scalar_val& z);
void arg_kernel(scalar_val& out, const scalar_val& z);

// Their value entries (declared from the table): a number, or element by element on a
// one-column matrix; guarded, "illegal context" / "XfnMustBeScalarOrVector" on argument 1 for
// anything else. A real vector keeps complex results (tsNcVectorize) but for atan, acot, acoth
// and arg, which keep only their real parts (tsVectorize).

// The angle of the point (a, b), a horizontal: atan2 in (-pi, pi], angle in [0, 2pi). A zero
// b counts as +0, so a negative a gives pi.
void atan2_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b);
void angle_kernel(scalar_val& out, const scalar_val& a, const scalar_val& b);

// Numbers and vectors in any pairing (vectors element by element, equal lengths); the
// entries test the first argument, then the second.
