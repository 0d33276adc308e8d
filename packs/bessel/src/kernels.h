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

void Jn(scalar_val& out, const scalar_val& a, const scalar_val& z);
void J0(scalar_val& out, const scalar_val& z);
void J1(scalar_val& out, const scalar_val& z);
void EJn(scalar_val& out, const scalar_val& a, const scalar_val& z);
void EJ0(scalar_val& out, const scalar_val& z);
void EJ1(scalar_val& out, const scalar_val& z);
void Yn(scalar_val& out, const scalar_val& a, const scalar_val& z);
void Y0(scalar_val& out, const scalar_val& z);
void Y1(scalar_val& out, const scalar_val& z);
void EYn(scalar_val& out, const scalar_val& a, const scalar_val& z);
void EY0(scalar_val& out, const scalar_val& z);
void EY1(scalar_val& out, const scalar_val& z);
void In(scalar_val& out, const scalar_val& a, const scalar_val& z);
void I0(scalar_val& out, const scalar_val& z);
void I1(scalar_val& out, const scalar_val& z);
void EIn(scalar_val& out, const scalar_val& a, const scalar_val& z);
void EI0(scalar_val& out, const scalar_val& z);
void EI1(scalar_val& out, const scalar_val& z);
void Kn(scalar_val& out, const scalar_val& a, const scalar_val& z);
void K0(scalar_val& out, const scalar_val& z);
void K1(scalar_val& out, const scalar_val& z);
void EKn(scalar_val& out, const scalar_val& a, const scalar_val& z);
void EK0(scalar_val& out, const scalar_val& z);
void EK1(scalar_val& out, const scalar_val& z);
void H1(scalar_val& out, const scalar_val& a, const scalar_val& z);
void H2(scalar_val& out, const scalar_val& a, const scalar_val& z);
void EH1(scalar_val& out, const scalar_val& a, const scalar_val& z);
void EH2(scalar_val& out, const scalar_val& a, const scalar_val& z);
void Ai(scalar_val& out, const scalar_val& z);
void EAi(scalar_val& out, const scalar_val& z);
void dAi(scalar_val& out, const scalar_val& z);
void EdAi(scalar_val& out, const scalar_val& z);
void Bi(scalar_val& out, const scalar_val& z);
void EBi(scalar_val& out, const scalar_val& z);
void dBi(scalar_val& out, const scalar_val& z);
void EdBi(scalar_val& out, const scalar_val& z);
void js(scalar_val& out, const scalar_val& a, const scalar_val& z);
void ys(scalar_val& out, const scalar_val& a, const scalar_val& z);

}  // namespace kernels
}  // namespace bessel
