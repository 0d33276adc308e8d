// The tool's text form of a result: numbers with 17 significant digits (a+bi, a-bi),
// strings quoted with backslash escapes (control bytes as \xHH), lists in parentheses,
// matrices as (-mkMatrix R C e11 e12 ...) row by row, "..." for what lies deeper than
// kMaxPrintDepth; other kinds as Anyval::printf shows them. Nothing printed carries a raw
// control byte but the line feeds of such dumps.
#pragma once

#include <string>
#include <string_view>

#include "values/views.h"

namespace xfncall {

// Values nested deeper than this print as "..." in their place (lists, matrices, pairs).
inline constexpr int kMaxPrintDepth = 64;
inline constexpr const char* kCutShort = "...";

std::string print_value(const Anyval* v);

// 17 significant digits, the shortest form "%.17g" gives, whatever the locale.
std::string format_number(double x);

// The text with each control byte written as \xHH (line feeds kept when asked).
std::string escape_controls(std::string_view text, bool keep_line_feeds = false);

// "error: KEY", plus " (argument N)" when the error names an argument.
std::string error_text(const sError* e);
// The same with the message's text in place of its key where the message table holds the key.
std::string error_message(const sError* e);

}  // namespace xfncall
