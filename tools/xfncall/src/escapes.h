// Backslash escapes the printer writes in quoted strings: \" \\ \n \t \r (and \xHH for
// control bytes); the value-text reader reads them back.
#pragma once

#include <string_view>

namespace xfncall {

inline constexpr std::string_view kEscapeLetters = "\"\\ntr";
inline constexpr std::string_view kEscapedChars = "\"\\\n\t\r";

}  // namespace xfncall
