// Digits of %e %f %g conversions as the Windows C runtime produces them.
#pragma once

#include <string>

namespace ts::detail {

// The text of |value| (finite) for conversion 'e', 'E', 'f', 'F', 'g' or 'G' with the
// given precision (negative: 6) and the '#' flag, without sign or padding. The value is
// first rounded to 17 significant digits; those digits are then rounded half away from
// zero to the precision asked for, and any digit past the 17th is written as '0'.
// Exponents have at least three digits.
std::string msvc_float_text(double value, char conversion, int precision, bool alternate);

}  // namespace ts::detail
