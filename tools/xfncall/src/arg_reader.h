// The tool's own small reader of value texts on the command line: numbers (2, -1.5e3, 3-4i,
// 2i), strings in double quotes with backslash escapes (\" \\ \n \t \r \xHH), lists in
// parentheses and (-mkMatrix R C e11 e12 ...) matrices given row by row.
#pragma once

#include <stdexcept>
#include <string_view>

#include "values/views.h"

namespace xfncall {

// A text that does not read as one value.
class ArgTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value the whole text stands for; throws ArgTextError.
Anyval* read_arg(ItsAllocator* gc, std::string_view text);

}  // namespace xfncall
