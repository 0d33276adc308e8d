// Complex arithmetic of the Gamma and hypergeometric kernels, on pairs of long doubles.
// Quotients by zero and results beyond the double range raise the floating-point flags
// that the entry guard reports ("singularity", "overflow").
#pragma once

namespace specialfns {

using ld = long double;

struct cplx {
  ld re;
  ld im;
};

inline constexpr ld PI_L = 3.141592653589793238462643383279502884L;

cplx complexMultiply(cplx a, cplx b);
// Smith's quotient; a zero part of the divisor is taken exactly; division by 0 + 0i
// raises the division-by-zero flag.
cplx complexDivide(cplx a, cplx b);
cplx complexExp(cplx z);
// |z|; throws SE_FPEOverflow_Exception when it exceeds the largest double.
ld complexAbsGuarded(cplx z);
ld complexModulus(ld x, ld y);
// The argument of x + iy: pi/2 or -pi/2 on the imaginary axis (-pi/2 also at 0), 0 or pi on
// the real axis.
ld complexArgument(ld y, ld x);
cplx complexLog(ld x, ld y);
cplx complexSine(ld x, ld y);
cplx complexSquare(cplx z);
// z^n by binary powering; a negative n first takes 1/z.
cplx complexIntPower(cplx z, int n);
// z^w; throws "singularity" for 0 to a negative real power and "overflow" when a part of
// the result exceeds 1e307.
cplx complexPower(cplx z, cplx w);

}  // namespace specialfns
