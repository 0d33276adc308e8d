// Bessel functions of real arguments and integer orders 0 to 100: of the first kind (J) and
// the second kind (Y), by the C library's routines, and the modified ones of the first (I) and
// second (K) kind.
//
// Kernels throw message keys: "N.must be real" for a complex argument, "1.must be integer" and
// "1.domain error" for an order that is not a whole number from 0 to 100, "significance lost"
// for |x| above 9.2233e18 (J, Y), "overflow" where the result leaves the double range, and the
// keys named below. Results are real.
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "xfn/elementwise.h"

// For each one-argument function N (J0 J1 I0 I1 K0 K1 Y0 Y1):
//   N_kernel(out, x)   the scalar kernel;
//   N(ctx, aComplex*)  a new number;  N(ctx, aVector*) element by element (tsVectorize);
//   N(ctx, Anyval*)    the value entry: guarded, "illegal context" / "XfnMustBeScalarOrVector"
//                      on argument 1 for anything but a number or a one-column matrix.
// For each two-argument function N (Jn In Kn Yn) of an order n and x:
//   N_kernel(out, n, x), N(ctx, aComplex* n, aComplex* x), N(ctx, aComplex* n, aVector* x),
//   N(ctx, Anyval* n, Anyval* x): the order must be a number ("illegal context" /
//   "non-scalar value" on argument 1), x a number or a one-column matrix ("illegal context" /
//   "XfnMustBeScalarOrVector" on argument 2).
#define XFN_BESSEL_ONE_ARGUMENT(X) X(J0) X(J1) X(I0) X(I1) X(K0) X(K1) X(Y0) X(Y1)
#define XFN_BESSEL_WITH_ORDER(X) X(Jn) X(In) X(Kn) X(Yn)

#define XFN_BESSEL_DECLARE_TWO(name)                                             \
  void name##_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x); \
  aComplex* name(XfnCallContext* ctx, aComplex* n, aComplex* x);                 \
  aVector* name(XfnCallContext* ctx, aComplex* n, aVector* v);                   \
  Anyval* name(XfnCallContext* ctx, Anyval* n, Anyval* x);
XFN_BESSEL_ONE_ARGUMENT(XFN_DECLARE_ELEMENTWISE)
XFN_BESSEL_WITH_ORDER(XFN_BESSEL_DECLARE_TWO)
#undef XFN_BESSEL_DECLARE_TWO

// Further keys:
//   I0, I1, In: "overflow" for |x| above 700.
//   K0, K1: "1.must be positive" for x below 1e-307; 0 once e^-x is below 2^-1019.
//   Kn: "2.domain error" for x < 0, "overflow" for x = 0, "2.must be positive" below 1e-307.
//   Y0, Y1: "1.must be positive" for x below 1e-307.  Yn: "2.domain error" for x <= 0.
