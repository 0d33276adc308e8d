// Backslash escapes of quoted strings in the tool's value texts: \" \\ \n \t \r (and \xHH
// for any other byte but NUL).
#pragma once

#include <string_view>

namespace xfncall {

inline constexpr std::string_view kEscapeLetters = "\"\\ntr";
inline constexpr std::string_view kEscapedChars = "\"\\\n\t\r";

}  // namespace xfncall
