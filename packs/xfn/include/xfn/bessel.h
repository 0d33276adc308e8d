// Bessel functions of real arguments and integer orders 0 to 100: of the first kind (J) and
// the second kind (Y), by the C library's routines, and the modified ones of the first (I) and
// second (K) kind.
//
// Kernels throw message keys: "N.must be real" for a complex argument, "1.must be integer" and
// "1.domain error" for an order that is not a whole number from 0 to 100, "significance lost"
// for |x| above 9.2233e18 (J, Y), "overflow" where the result leaves the double range, and the
// keys named below. Results are real.
#pragma once

#include "values/views.h"

// The scalar kernels of x, and of an order n and x.
void J0_kernel(scalar_val& out, const scalar_val& x);
void J1_kernel(scalar_val& out, const scalar_val& x);
void I0_kernel(scalar_val& out, const scalar_val& x);
void I1_kernel(scalar_val& out, const scalar_val& x);
void K0_kernel(scalar_val& out, const scalar_val& x);
void K1_kernel(scalar_val& out, const scalar_val& x);
void Y0_kernel(scalar_val& out, const scalar_val& x);
void Y1_kernel(scalar_val& out, const scalar_val& x);
void Jn_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x);
void In_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x);
void Kn_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x);
void Yn_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x);

// Further keys:
//   I0, I1, In: "overflow" for |x| above 700.
//   K0, K1: "1.must be positive" for x below 1e-307; 0 once e^-x is below 2^-1019.
//   Kn: "2.domain error" for x < 0, "overflow" for x = 0, "2.must be positive" below 1e-307.
//   Y0, Y1: "1.must be positive" for x below 1e-307.  Yn: "2.domain error" for x <= 0.
