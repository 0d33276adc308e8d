// Where an argument's value text comes from: the command line, or a file for texts longer
// than a command line allows.
#pragma once

#include <string>

namespace xfncall {

// Longest value text read from a file.
inline constexpr size_t kMaxArgFileBytes = size_t{256} << 20;

// The argument itself, or for "@FILE" the contents of FILE. Throws ArgTextError when the file
// cannot be read or is longer than kMaxArgFileBytes.
std::string argument_text(const char* argument);

}  // namespace xfncall
