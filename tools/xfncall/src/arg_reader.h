// Values given on the command line, in the engine's value text form (parseAnyval): numbers
// (2, -1.5e3, 3-4i, 2i), strings in double quotes with C escapes, lists in parentheses.
// On top of it the tool reads the words Inf and NaN (or inf and nan, either with a sign) as
// numbers, also as parts of a complex number written without blanks as the printer writes it
// (NaN+1i, 1-Infi), and
// (-mkMatrix R C e11 e12 ...) as a matrix given row by row; other names are refused.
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
