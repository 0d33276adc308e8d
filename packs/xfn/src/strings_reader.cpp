// The number reader of str2num: real and complex numbers in the notation num2str writes.
//
// White space may stand before every part of a number ("- 1 . 5" is not a number, but
// "- 1.5 e 2" is). The fraction and the power of ten are formed in extended precision and
// rounded to a double once, so "0.3" reads as the double nearest to 0.3.
#include <cmath>

#include "values/message_keys.h"
#include "xfn/strings.h"

namespace {

// The C locale's white space, whatever the process locale is.
bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void skip_white(const char*& p) {
  while (is_white(*p)) ++p;
}

bool is_imaginary_letter(char c) { return c == 'i' || c == 'j' || c == 'I' || c == 'J'; }

// An optional sign at the cursor: true for '-'.
bool read_sign(const char*& p) {
  if (*p != '+' && *p != '-') return false;
  return *p++ == '-';
}

constexpr int LARGEST_EXPONENT = 618;

// One real number: sign, integer digits, a fraction directly after them, an exponent. False
// when none of the digits, the point or the exponent letter is there.
bool read_real(const char*& p, double& value) {
  skip_white(p);
  const bool negative = read_sign(p);
  skip_white(p);

  bool present = false;
  int digit = 0;
  double whole = 0;
  while (parse_digit(p, digit)) {
    whole = whole * 10 + digit;
    present = true;
  }

  long double fraction = 0;
  if (*p == '.') {
    ++p;
    present = true;
    long double weight = 0.1L;
    while (parse_digit(p, digit)) {
      fraction += digit * weight;
      weight *= 0.1L;
    }
  }

  int exponent = 0;
  skip_white(p);
  if (*p == 'e' || *p == 'E') {
    ++p;
    present = true;
    skip_white(p);
    const bool negative_exponent = read_sign(p);
    skip_white(p);
    // An exponent letter without digits ("e", "2e", "2e+") means the power 0.
    while (parse_digit(p, digit)) {
      exponent = exponent * 10 + digit;
      if (exponent > LARGEST_EXPONENT) throw keys::INVALID_ARGUMENTS;
    }
    if (negative_exponent) exponent = -exponent;
  }
  if (!present) return false;

  const long double magnitude =
      std::pow(10.0L, static_cast<long double>(exponent)) * (whole + fraction);
  value = static_cast<double>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace

bool parse_digit(const char*& cursor, int& digit) {
  if (*cursor < '0' || *cursor > '9') return false;
  digit = *cursor++ - '0';
  return true;
}

bool parseComplex(const char* text, double& re, double& im) {
  const char* p = text;
  double first = 0;
  if (!read_real(p, first)) return false;

  double real_part = first;
  double imaginary_part = 0;
  skip_white(p);
  if (is_imaginary_letter(*p)) {
    ++p;
    real_part = 0;
    imaginary_part = first;
  } else if (*p == '+' || *p == '-') {
    const bool minus = read_sign(p);
    double second = 0;
    if (!read_real(p, second)) return false;
    skip_white(p);
    if (!is_imaginary_letter(*p)) return false;
    ++p;
    imaginary_part = minus ? -second : second;
  }
  skip_white(p);
  if (*p != '\0') return false;
  re = real_part;
  im = imaginary_part;
  return true;
}
