// Constants shared by the kernels of the pack: stopping rules and mathematical constants in
// extended precision.
#pragma once

namespace specialfns {

// Relative size of the last term at which series and continued fractions stop (2^-52).
inline constexpr long double SERIES_TOLERANCE = 0x1p-52L;
// Continued-fraction numerators and denominators are divided by this when they grow past it.
inline constexpr long double RESCALE_BOUND = 0x1p57L;
// The largest exponent whose e^x is finite in extended precision.
inline constexpr long double LARGEST_LOG = 11355.830259113583L;
// Loops that stop on convergence alone end after this many steps.
inline constexpr int SERIES_CAP = 100000;

inline constexpr long double HALF_LN_2PI = 0.9189385332046727417803297364056176398L;
inline constexpr long double EULER = 0.5772156649015328606065120900824024310L;

}  // namespace specialfns
