// Number texts of graph tick labels: a mantissa text and the decimal exponent written apart.
#pragma once

#include <string>

// Decimal: fixed within the threshold, else exponential with the exponent cut off and
// answered (0 when none). `digits` is brought into 0-17.
int format_decimal_number(double value, std::string& out, int digits, int threshold,
                          int zero_tolerance, bool trailing_zeros);
// 'd'/'D' as above; 'h', 'H', 'o', 'O' the whole part (at most 2147483647 in magnitude) in
// hexadecimal or octal with the letter after it; other letters write nothing. Answers the
// decimal exponent (0 for the other radices).
int format_radix_number(double value, std::string& out, char radix, int digits, int threshold,
                        int zero_tolerance, bool trailing_zeros);
