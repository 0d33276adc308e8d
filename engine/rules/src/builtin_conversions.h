// Conversions that the built-in predicates apply to their arguments, and the values they make.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "values/allocator.h"
#include "values/views.h"

namespace anylog {

// The integer a value stands for: a number (imaginary part below 1e-10), a big number without
// imaginary part, or a string or symbolic text of digits, '.', ' ' and '-'. It must lie within
// 1e-10 of a whole number; a magnitude above 2147483647 gives 0. Nothing for anything else.
std::optional<int32_t> integer_of(const sAnyval* v);

// The real a value stands for: a number (imaginary part below 1e-10), a big number without
// imaginary part, a string or symbolic text that begins with a number. Nothing otherwise.
std::optional<double> real_of(const sAnyval* v);

// The text of a string or the name of an identifier; null for anything else, for the
// structure marker and for any string "<STRUCTURE>".
const char* text_of(const sAnyval* v);

// A new real number.
Anyval* make_real(ItsAllocator* gc, double value);
// A new identifier of that name.
Anyval* make_identifier(ItsAllocator* gc, const std::string& name);

}  // namespace anylog
