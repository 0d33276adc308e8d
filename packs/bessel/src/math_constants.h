// The mathematical constants of the complex Bessel core and the kernels, to the digits the
// routines were written with.
#pragma once

namespace bessel {

inline constexpr double kPi = 3.14159265358979324;
inline constexpr double kHpi = 1.57079632679489662;      // pi / 2
inline constexpr double kRthpi = 1.25331413731550025;    // sqrt(pi / 2)
inline constexpr double kAic = 1.265512123484645396;     // ln(2 sqrt(pi))
inline constexpr double kTth = 6.66666666666666667e-01;  // 2 / 3

}  // namespace bessel
