// Numbers as the texts from which a result is displayed: mantissa, exponent and base in radix
// 2, 8, 10 or 16, and fractions. Digits are those of the exact binary value of each double.
#pragma once

#include <string>

class NumericalFormat;

// The texts of one real number (152 bytes, as the display expects them).
struct NumberParts {
  char mantissa[128];
  char exponent[16];
  char base[8];
};

// A complex number: both parts and the imaginary-unit letter (0 when no imaginary part shows).
struct ComplexParts {
  NumberParts real;
  NumberParts imag;
  char unit;
};

inline constexpr const char* TOO_LONG_TO_DISPLAY = "Too long to display";
inline constexpr int MAX_NUMBER_DIGITS = 126;

// With a null format the defaults of a new format apply.
void format_number_parts(NumberParts& out, const NumericalFormat* format, double x);
void format_complex_parts(ComplexParts& out, const NumericalFormat* format, double re, double im,
                          bool unit_only);

// The digit engine in fixed notation: sign, integer digits, '.', fraction digits. `precision`
// is capped for the radix (52, 17, 15, 13 digits for 2, 8, 10, 16 in all) and handed back.
// False with TOO_LONG_TO_DISPLAY in `out` when the digits would reach 126.
bool radix_fixed_text(std::string& out, double x, int* precision, int radix);
// Pads (trailing zeros on) or trims the fraction, drops a bare '.', adds the radix suffix and a
// leading '0' before a hexadecimal letter.
void finish_number_text(std::string& text, int digits, int radix, bool trailing_zeros);
// Adds 1 to the last digit of a digit text, carrying to the left; 1 when the carry left it.
int increment_digit_string(std::string& digits, int radix);

char digit_char(int value);
int digit_value(char c);
// The sum digit of two digit characters; `carry` in and out.
char add_digits(char a, char b, int radix, int* carry);

// Continued-fraction approximation of v >= 0 at a fraction level (clamped to 0-16).
struct Fraction {
  double numerator, denominator;
};
Fraction fraction_approximation(double v, int level);
struct MixedFraction {
  double whole, numerator, denominator;
};
MixedFraction mixed_fraction(double v, int level);

// The radix of a radix letter: 'b', 'o', 'h' (either case) give 2, 8, 16; anything else 10.
int radix_of_letter(char letter);
