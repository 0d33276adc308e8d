// The exact digits of a finite double in radix 2, 8, 10 or 16: every double is a finite
// fraction in each of them.
#pragma once

#include <string>

namespace exact_digits {

// value = 0.d1 d2 d3 ... x radix^int_len, digits without leading zeros (empty for 0); digits
// past the end are zeros.
struct DigitString {
  std::string digits;
  int int_len = 0;

  // The digit at a position counted from the first one (any position: outside, '0').
  char at(long index) const {
    return index >= 0 && index < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
  }
};

// |a| exactly: all integer digits and the fraction digits before position `fraction_digits`
// after the radix point (the rest read as zeros).
DigitString exact_digit_string(double a, int radix, int fraction_digits = 1 << 20);

// The digits of a non-negative integer-valued double.
std::string integer_digits(double whole, int radix);

}  // namespace exact_digits
