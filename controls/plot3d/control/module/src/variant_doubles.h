// Numbers handed to the plot's automation methods as VARIANT arrays, as 64-bit floats.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/variant.h"

namespace plot3d {

struct VariantArrayError : std::runtime_error {
  VariantArrayError(int32_t c, const char* text) : std::runtime_error(text), code(c) {}
  int32_t code;
};

// One or two dimensions (rows the second bound of the descriptor, columns the first), elements
// R4, R8 or numeric VARIANTs, in the array's storage order. Non-zero `rows` or `columns` given
// must match. Throws VariantArrayError: 32783 "Must be a 2-D matrix", 32784 "array size
// mismatch", 32785 "Not enough Memory.", 32786 "Type Mismatch.", 32787 "Unsupported Type.".
std::vector<double> variant_to_doubles(const VARIANT& value, int32_t& rows, int32_t& columns);

}  // namespace plot3d
