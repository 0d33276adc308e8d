// The tool's text form of a result: numbers with 17 significant digits (a+bi, a-bi),
// strings quoted with backslash escapes, lists in parentheses, matrices as
// (-mkMatrix R C e11 e12 ...) row by row; other kinds as Anyval::printf shows them.
#pragma once

#include <string>

#include "values/views.h"

namespace xfncall {

std::string print_value(const Anyval* v);

// 17 significant digits, the shortest form "%.17g" gives, whatever the locale.
std::string format_number(double x);

// "error: KEY", plus " (argument N)" when the error names an argument.
std::string error_text(const sError* e);

}  // namespace xfncall
