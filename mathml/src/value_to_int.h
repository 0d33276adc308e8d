// Whole numbers of matrix literal sizes: a value within 1e-10 of a whole number of at most
// 2147483647 in magnitude, else 0.
#pragma once

#include <cstdint>

#include "values/records.h"

namespace mathml {

int32_t value_to_int(double x);
// A text of digits, blanks, '-' and '.', read with "%lf"; 0 for any other text.
int32_t value_to_int(const char* text);
// A number (imaginary part below 1e-10), a big number without imaginary text, a symbolic
// expression's text; 0 for any other value.
int32_t value_to_int(const sAnyval* value);

}  // namespace mathml
