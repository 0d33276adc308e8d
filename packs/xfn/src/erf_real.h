// The error functions of real arguments, and constants shared with the complex ones.
#pragma once

namespace xfn_detail {

inline constexpr long double ONE_OVER_SQRT_PI = 0.5641895835477562869480794515607725858441L;
inline constexpr long double TWO_OVER_SQRT_PI = 1.128379167095512573896158903121545171688L;
inline constexpr long double SQRT_PI = 1.772453850905516027298167483341145182798L;

// erf(x) and erfc(x), within a little more than half a unit in the last place.
double erf_real(double x);
double erfc_real(double x);

}  // namespace xfn_detail
