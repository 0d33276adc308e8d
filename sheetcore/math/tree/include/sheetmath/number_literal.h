// Number literals in NAME nodes: 12, 1.5E3, 1Ch (radix 16), 101b, 17o, 2i, 3M (a dimension
// letter). Read and written in the C locale whatever the process locale is.
#pragma once

#include <complex>

// Whether a text has the characters of a number literal (the test of NAME nodes).
bool is_number_text(const char* text);

// Reads a literal: its value (imaginary literals give (0, value)) and the dimension index of
// its final dimension letter (M 0, L 1, T 2, Q 3, K 4, C 5, S 6, Z 8; -1 when none). False
// when the text is not a valid literal; the outputs are then unspecified.
bool mkNumber(const char* text, std::complex<double>& value, int& dimension);

// The dimension index of an upper-case dimension letter, or -1.
int dimension_letter_index(char c);
