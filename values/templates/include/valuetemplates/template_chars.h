// Character tests and the number maker shared by the value-text readers.
#pragma once

#include "valuehelpers/engine_values.h"  // set_number, make_number
#include "values/allocator.h"
#include "values/views.h"

// Tab, line feed, carriage return and space.
inline bool is_blank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// The digits 0-9 and the full stop.
inline bool is_number_char(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Reads a number token as "%lf" reads it (its leading number, C locale); false when nothing
// converts or an exponent letter lacks its digits ("1e", "2e+").
bool scan_number_text(const char* text, double* value);

// The deepest nesting of lists (and quotes) that the value-text readers accept; deeper text
// is refused as malformed rather than read by unbounded recursion.
inline constexpr int VALUE_TEXT_MAX_NESTING = 1000;
