// The values a range stands for, as the engine's range loops count them.
#pragma once

#include <cstdint>

#include "values/records.h"

// The text that stands for a real number in a value: a string's or symbolic expression's
// text, or the real text of a big number that has no imaginary text; null for anything else.
const char* real_number_text(const sAnyval* v);

// The real number a range bound stands for: a number's real part (0 when its imaginary part
// is 1e-10 or more in magnitude), a big number's real text (0 with an imaginary text), a
// string's or symbolic expression's text read as "%lf" reads it; 0 for anything else and for
// a text that does not read.
double range_bound_value(const sAnyval* v);

// The number of values of a range (initial a, next b, final c): the truncation of
// (c - a) * 1.00000000000001 / (b - a), plus 1, within 0 .. INT32_MAX; a range whose next value
// equals its initial value has the one value a. 1 for a number, 0 for anything else.
int32_t range_element_count(const sAnyval* v);
