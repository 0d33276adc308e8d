// Relative equality of two doubles within 1e-12, inline for the interpreter's own orderings.
#pragma once

#include <cmath>

// Equal when they compare equal (equal infinities too), when both magnitudes are below
// 1e-307, or when their difference is below 1e-12 of their mean magnitude. NaN equals nothing.
inline bool approx_equal_reals(double a, double b) {
  if (a == b) return true;
  // Halves first: near the largest doubles the sum and the difference would overflow.
  const double mean = std::fabs(a) / 2 + std::fabs(b) / 2;
  const double half_difference = std::fabs(b / 2 - a / 2);
  // Far apart, by a margin well beyond rounding, where the product stays normal: unequal
  // without the division.
  if (mean >= 1e-290 && half_difference > 0.5005e-12 * mean) return false;
  if (mean < 1e-307) return true;
  return half_difference / mean < 0.5e-12;
}
