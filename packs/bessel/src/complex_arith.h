// The bottom layer of the complex Bessel core: complex arithmetic on separate real and
// imaginary parts, the underflow tests of scaled values, and real log-gamma.
//
// Outputs may be the very variables that hold the inputs: every routine reads all its
// inputs before it stores an output.
#pragma once

namespace bessel {

double ZABS(double zr, double zi);
// c = a / b
void ZDIV(double ar, double ai, double br, double bi, double& cr, double& ci);
// b = exp(a)
void ZEXP(double ar, double ai, double& br, double& bi);
// b = ln(a); ierr = 1 for a = 0 (b unchanged)
void ZLOG(double ar, double ai, double& br, double& bi, int& ierr);
// c = a b
void ZMLT(double ar, double ai, double br, double bi, double& cr, double& ci);
// b = principal sqrt(a)
void ZSQRT(double ar, double ai, double& br, double& bi);
// sinh z and cosh z
void ZSHCH(double zr, double zi, double& cshr, double& cshi, double& cchr, double& cchi);

// nz = 1 when the scaled value y (carried times 1/tol) would underflow on unscaling.
void ZUCHK(double yr, double yi, int& nz, double ascle, double tol);
// Underflow test of the two terms of a scaled continuation sum (I term s1, K term s2).
void ZS1S2(double zrr, double zri, double& s1r, double& s1i, double& s2r, double& s2i, int& nz,
           double ascle, double alim, int& iuf);
// Rescales the first members of a K sequence computed scaled, after an underflow.
void ZKSCL(double zrr, double zri, double fnu, int n, double* yr, double* yi, int& nz, double rzr,
           double rzi, double ascle, double tol, double elim);

// ln Gamma(z) for z > 0; ierr = 1 and the answer 0 otherwise.
double DGAMLN(double z, int& ierr);

}  // namespace bessel
