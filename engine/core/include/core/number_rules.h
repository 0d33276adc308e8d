// The engine's rules for turning values into numbers and integers. A number counts as an
// integer within 1e-10 of a whole number; a magnitude above 2147483647 gives 0; texts are read
// with "%lf" in the C locale. Each conversion throws the given message text when the value
// does not convert, or answers 0 when no message is given.
#pragma once

#include <cstdint>

#include "values/records.h"

// x as an integer.
int32_t integer_of_number(double x, const char* message);
// A text of only digits, ".", " " and "-", read as a number and converted as above.
int32_t parse_integer_text(const char* text, const char* message);
// A number (imaginary part below 1e-10), a symbolic expression's text or a big number's real
// text (without an imaginary part) as an integer; any other value fails.
int32_t integer_of(const sAnyval* value, const char* message);

// The real part of a number whose imaginary part is below 1e-10 in magnitude.
double number_of(const sAnyval* value, const char* message);
// The text read with "%lf".
double number_from_text(const char* text, const char* message);
// The real text of a big number without an imaginary part, read with "%lf".
double number_of_big(const sAnyval* value, const char* message);
// A range bound as a double: a number's real part (0 with an imaginary part), a big number, a
// string's or symbolic expression's text (0 when unreadable); any other kind 0.
double bound_of(const sAnyval* value);
