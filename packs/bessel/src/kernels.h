// The scalar kernels of the pack: how a user's order and argument reach the complex
// routines (order checks, reflections of negative orders, the real-axis shortcuts of the C
// library, clearing of imaginary parts, the spherical functions). A kernel writes its result
// or throws a message key (or a floating-point structured exception).
#pragma once

#include "values/records.h"

namespace bessel {

using Kernel1 = void (*)(scalar_val& out, const scalar_val& z);
using Kernel2 = void (*)(scalar_val& out, const scalar_val& order, const scalar_val& z);

// The routines' error flag as a message key: 1 "domain error", 2 "overflow",
// 4 "LossOfPrecision", 5 "could not compute"; 0 and 3 return.
void ierr_to_error(int ierr);

// Complex helpers with the pack's exact formulas.
scalar_val cplx_mul(const scalar_val& p, const scalar_val& q);
scalar_val cplx_exp(const scalar_val& z);
scalar_val cplx_div(const scalar_val& n, const scalar_val& d);
scalar_val cplx_sqrt(const scalar_val& z);
// Throws the overflow structured exception beyond the double range.
double cplx_abs(const scalar_val& z);

namespace kernels {

// One kernel for each function of the pack, named in its row.
#define BESSEL_FN1(entry, kernel) void kernel(scalar_val& out, const scalar_val& z);
#define BESSEL_FN2(entry, kernel) \
  void kernel(scalar_val& out, const scalar_val& a, const scalar_val& z);
#include "bessel/functions.def"
#undef BESSEL_FN1
#undef BESSEL_FN2

}  // namespace kernels
}  // namespace bessel
