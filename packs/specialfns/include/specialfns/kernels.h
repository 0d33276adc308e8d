// The numeric kernels of the special-function pack, for the entries, the tests and the
// benchmarks. They compute in extended precision (long double); failures are message keys,
// either returned (the `... -> const char*` forms, null on success) or thrown as texts, and
// floating-point faults raise the status flags that the entry guard reports.
#pragma once

#include "values/records.h"

namespace specialfns {

using ld = long double;

// ---- Gamma ------------------------------------------------------------------------------
// Gamma(x) of a real x: throws "overflow" (poles below -33, results past the range) or
// "singularity" (x = 0).
ld realGamma(ld x);
// The same; the failure is returned, *value left at a placeholder.
const char* realGammaStatus(ld x, ld* value);
// Gamma(x) for x above 33 by Stirling's formula.
ld stirlingGamma(ld x);
// ln|Gamma(x)|; "overflow" at poles and above 11355.830259113583 (*value 0 then).
const char* lnGammaReal(ld x, ld* value);
// ln|Gamma(x)| and the sign of Gamma(x); throws "overflow" where lnGammaReal fails.
ld lnGammaSigned(ld x, int* sign);
// Gamma(z) of a complex z; throws "1.function is undefined for 0 and negative integers".
scalar_val complexGamma(const scalar_val& z);

// ---- Incomplete Gamma and beta ---------------------------------------------------------------
// Regularised lower and upper incomplete Gamma P(a, x), Q(a, x); "underflow" or the
// failures of lnGammaReal.
const char* lowerGammaRatio(ld a, ld x, ld* p);
const char* upperGammaRatio(ld a, ld x, ld* q);
// Gamma(a, x) = Q(a, x) Gamma(a); throws failure texts.
ld upperGamma(ld a, ld x);
// The regularised incomplete beta function I_x(a, b): "domain error", "underflow".
const char* betaRatio(ld x, ld a, ld b, ld* value);

// ---- Hypergeometric ---------------------------------------------------------------------
// 2F1(a, b; c; x) for real a, b, c and |x| <= 1 (x given as a pair, imaginary part 0 from
// the entries).
const char* gaussHyperKernel(ld a, ld b, ld c, ld xr, ld xi, ld* value);
// psi(x); throws "domain" at 0 and the negative whole numbers.
ld digamma(ld x);
// 1F1(a; b; x).
const char* kummerFunction(ld a, ld b, ld x, ld* value);

// ---- Kelvin -----------------------------------------------------------------------------
const char* beiKernel(int n, ld x, ld* value);
const char* berKernel(int n, ld x, ld* value);

// ---- Bessel functions of real order, spherical Bessel, Airy -------------------------------
// J_v(x) for a real order; "domain error" (x < 0 with an order not whole), "siginificance
// lost" (orders at or below -200), "overflow".
const char* besselJ(ld v, ld x, ld* value);
// Y_v(x) for a real order.
const char* besselY(ld v, ld x, ld* value);
// j_n(x) and y_n(x), the spherical Bessel functions of whole order n.
const char* jsKernel(int n, ld x, ld* value);
const char* ysKernel(int n, ld x, ld* value);
// Ai, Bi of a real x: "domain error" above 103.892, "significance lost" below -1e205.
const char* airyPair(ld x, ld* ai, ld* bi);
// Ai, Ai', Bi, Bi'; throws "domain" above 103.892.
void airyFunctions(ld x, ld* ai, ld* aip, ld* bi, ld* bip);

}  // namespace specialfns
