// Constants shared by the series and continued fractions of the pack.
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

}  // namespace specialfns
