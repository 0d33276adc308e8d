// printf-style formatting as the Windows C runtime prints numbers, always in the C locale.
#pragma once

#include <cstdarg>
#include <string>

namespace ts {

// Like vsnprintf in the C locale, except that %e %E %f %F %g %G print finite values as
// the Windows C runtime does: the value is taken to 17 significant digits, those are
// rounded half away from zero to the precision asked for ("%.3E" of 1234.5 gives
// "1.235E+003", "%.0f" of 2.5 gives "3"), digits past the 17th are '0', and exponents
// have at least three digits ("%g" of 1e-5 gives "1e-005"). Field widths count the
// text so made. "%lf"/"%lg" read a double; "%Lg" a long double, printed as the double it
// rounds to. Infinities and NaNs keep the C library's text ("inf", "-nan"). %n is not
// supported: its argument is skipped and nothing is stored. A conversion that cannot be
// parsed is copied to the output as written.
std::string crt_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string crt_vformat(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// One double with the conversion 'e', 'E', 'f', 'F', 'g', 'G', 'a' or 'A' and the given
// precision (negative: the default, 6) as crt_format prints it. Throws
// std::invalid_argument for any other conversion.
std::string format_double(double value, char conversion, int precision = -1);

}  // namespace ts
