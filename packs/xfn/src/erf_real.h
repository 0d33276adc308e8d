// The real-argument pieces of the error function, shared with the normal distribution.
#pragma once

namespace xfn_detail {

inline constexpr long double ONE_OVER_SQRT_PI = 0.5641895835477562869480794515607725858441L;
inline constexpr long double TWO_OVER_SQRT_PI = 1.128379167095512573896158903121545171688L;
inline constexpr long double SQRT_PI = 1.772453850905516027298167483341145182798L;

// erfc(a) for a > 1.5: the continued fraction 1 / (a + (1/2) / (a + 1 / (a + ...))) with
// `terms` terms, evaluated from the tail, times e^(-a^2) / sqrt(pi).
long double erfc_fraction(long double a, int terms);

// erf(a) for 0 <= a <= 1.5: 2/sqrt(pi) e^(-a^2) times the sum of 2^n a^(2n+1) / (1 3 ... (2n+1)),
// summed until a term no longer changes the sum.
long double erf_series(long double a);

}  // namespace xfn_detail
