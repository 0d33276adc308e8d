// Part-by-part operations on complex records, with which the complex adaptive quadrature
// carries the published real algorithm over: tolerances and error estimates are tested on
// the real and the imaginary part separately.
#pragma once

#include <cmath>
#include <limits>

#include "values/complex_helpers.h"

namespace integration {

inline constexpr double LARGEST = std::numeric_limits<double>::max();
inline constexpr double EPMACH = 2.220446049250313e-16;      // 2^-52
inline constexpr double UFLOW = 2.2250738585072014e-308;     // smallest normal double

inline DCOMPLEX operator+(DCOMPLEX a, DCOMPLEX b) { return Cadd(a, b); }
inline DCOMPLEX operator-(DCOMPLEX a, DCOMPLEX b) { return Csub(a, b); }
inline DCOMPLEX make_complex(double re, double im) { return {re, im}; }
// (|re|, |im|).
inline DCOMPLEX abs_parts(DCOMPLEX z) { return {std::fabs(z.r), std::fabs(z.i)}; }
// The larger part of each; on a tie the first argument's.
inline DCOMPLEX max_parts(DCOMPLEX z, DCOMPLEX w) {
  return {z.r >= w.r ? z.r : w.r, z.i >= w.i ? z.i : w.i};
}
// Both parts at most / at least / below / above those of w.
inline bool complex_le(DCOMPLEX z, DCOMPLEX w) { return z.r <= w.r && z.i <= w.i; }
inline bool complex_ge(DCOMPLEX z, DCOMPLEX w) { return z.r >= w.r && z.i >= w.i; }
inline bool complex_lt(DCOMPLEX z, DCOMPLEX w) { return z.r < w.r && z.i < w.i; }
inline bool complex_gt(DCOMPLEX z, DCOMPLEX w) { return z.r > w.r && z.i > w.i; }
inline bool complex_eq(DCOMPLEX z, DCOMPLEX w) { return z.r == w.r && z.i == w.i; }
// Both parts scaled by c.
inline DCOMPLEX scaled(double c, DCOMPLEX z) { return RCmul(c, z); }
// x becomes x y.
inline void complex_multiply_assign(DCOMPLEX& x, DCOMPLEX y) { x = Cmul(x, y); }
// sqrt(x^2 + y^2) without overflow of the squares (|y| when x is 0, |x| when y is 0).
inline double scaled_hypot(double x, double y) { return Cabs({x, y}); }
// The modulus of z.
inline double modulus(DCOMPLEX z) { return Cabs(z); }
// Per part the larger of a and c times that part's magnitude.
inline DCOMPLEX part_bound(double a, double c, DCOMPLEX z) {
  return max_parts({a, a}, scaled(c, abs_parts(z)));
}

}  // namespace integration
