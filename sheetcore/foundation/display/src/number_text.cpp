#include "display/number_text.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "display/numerical_format.h"
#include "exact_digits.h"

namespace {

int precision_cap(int radix) {
  switch (radix) {
    case 2: return 52;
    case 8: return 17;
    case 16: return 13;
    default: return 15;
  }
}

// An unsigned format field as an int, never negative.
int field(uint32_t v) { return static_cast<int>(std::min<uint32_t>(v, 0x7FFFFFFF)); }

double log_in_radix(double a, int radix) {
  switch (radix) {
    case 2: return std::log2(a);
    case 8: return std::log2(a) / 3;
    case 16: return std::log2(a) / 4;
    default: return std::log10(a);
  }
}

void copy_text(char* target, size_t size, const std::string& text) {
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(target, text.data(), n);
  target[n] = '\0';
}

char radix_suffix(int radix) { return radix == 2 ? 'b' : radix == 8 ? 'o' : radix == 16 ? 'h' : 0; }

void clear(NumberParts& out) {
  out.mantissa[0] = out.exponent[0] = out.base[0] = '\0';
}

// A zero tolerance of z makes magnitudes below 10^-z zero.
double apply_zero_tolerance(double x, int z) {
  const double a = std::fabs(x);
  if (a > 0 && a < std::pow(10.0, -z) && std::log10(a) < -z) return 0;
  return x;
}

}  // namespace

int radix_of_letter(char letter) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'b': return 2;
    case 'o': return 8;
    case 'h': return 16;
    default: return 10;
  }
}

char digit_char(int value) {
  return static_cast<char>(value < 10 ? '0' + value : 'a' + (value - 10));
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 0;
}

char add_digits(char a, char b, int radix, int* carry) {
  int sum = digit_value(a) + digit_value(b) + (carry ? *carry : 0);
  const int out = sum >= radix;
  if (out) sum -= radix;
  if (carry) *carry = out;
  return digit_char(sum);
}

int increment_digit_string(std::string& digits, int radix) {
  int carry = 1;
  for (size_t i = digits.size(); i-- > 0 && carry;) digits[i] = add_digits(digits[i], '0', radix, &carry);
  return carry;
}

namespace {

// Whether the digits after position `from` make a rest of at least 0.5 - 1e-14 (the last
// digit's rounding) or, with `half_only`, of at least 0.5.
bool rounds_up(const exact_digits::DigitString& d, long from, int radix, bool half_only) {
  if (half_only) return digit_value(d.at(from)) * 2 >= radix;
  if (radix == 10) {
    static constexpr char LIMIT[] = "49999999999999";  // 0.5 - 1e-14
    for (int i = 0; i < 14; ++i) {
      const char c = d.at(from + i);
      if (c != LIMIT[i]) return c > LIMIT[i];
    }
    return true;
  }
  double rest = 0, scale = 1.0 / radix;
  for (int i = 0; i < 72; ++i, scale /= radix) rest += digit_value(d.at(from + i)) * scale;
  return rest + 0.5 + 1e-14 >= 1.0;
}

// The fixed text of |x| / radix^shift (exactly) with the sign of x.
bool fixed_text(std::string& out, double x, int shift, int* precision, int radix) {
  out.clear();
  if (std::isnan(x)) {
    out = "NaN";
    return true;
  }
  if (std::isinf(x)) {
    out = x < 0 ? "-Inf" : "Inf";
    return true;
  }
  const bool negative = std::signbit(x) && x != 0;
  // The digits past the last one shown that decide its rounding (0.5 - 1e-14 needs 14
  // decimal places, or 64 bits).
  const int lookahead = radix == 10 ? 16 : radix == 2 ? 66 : radix == 8 ? 24 : 18;
  const int wanted = std::min(precision ? *precision : 0, precision_cap(radix));
  const exact_digits::DigitString d =
      exact_digits::exact_digit_string(x, radix, std::max(wanted, 0) + lookahead - shift);
  const long point = static_cast<long>(d.int_len) - shift;  // integer digits
  const int cap = precision_cap(radix);
  int p = std::min(precision ? *precision : 0, cap);
  if (point > 0) p = static_cast<int>(std::min<long>(p + point, cap) - point);
  if (precision) *precision = p;
  if (std::max(point, 1L) + std::max(p, 0) >= MAX_NUMBER_DIGITS) {
    out = TOO_LONG_TO_DISPLAY;
    return false;
  }
  std::string integer;
  for (long i = 0; i < point; ++i) integer += d.at(i);
  if (integer.empty()) integer = "0";
  std::string fraction;
  for (int i = 0; i < p; ++i) fraction += d.at(point + i);
  bool carry = p <= 0 ? rounds_up(d, point, radix, true)
                      : rounds_up(d, point + p, radix, false) &&
                            increment_digit_string(fraction, radix) != 0;
  if (carry && increment_digit_string(integer, radix)) integer.insert(integer.begin(), '1');
  if (static_cast<int>(integer.size() + fraction.size()) >= MAX_NUMBER_DIGITS) {
    out = TOO_LONG_TO_DISPLAY;
    return false;
  }
  if (negative) out += '-';
  out += integer;
  out += '.';
  out += fraction;
  return true;
}

}  // namespace

bool radix_fixed_text(std::string& out, double x, int* precision, int radix) {
  return fixed_text(out, x, 0, precision, radix);
}

void finish_number_text(std::string& text, int digits, int radix, bool trailing_zeros) {
  size_t point = text.find('.');
  if (trailing_zeros) {
    if (point == std::string::npos) {
      point = text.size();
      text += '.';
    }
    const int want = std::clamp(digits, 0, MAX_NUMBER_DIGITS);
    while (static_cast<int>(text.size() - point - 1) < want) text += '0';
  } else if (point != std::string::npos) {
    while (text.size() > point + 1 && text.back() == '0') text.pop_back();
  }
  if (!text.empty() && text.back() == '.') text.pop_back();
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  // A number that shows as zero shows without its sign.
  if (sign && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  if (text.empty() || text == "-") text = "0";
  if (const char s = radix_suffix(radix)) text += s;
  const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
  if (first < text.size() && text[first] >= 'a' && text[first] <= 'f') text.insert(first, 1, '0');
}

void format_number_parts(NumberParts& out, const NumericalFormat* format, double x) {
  static const NumericalFormat defaults;
  const NumericalFormat& f = format ? *format : defaults;
  clear(out);
  x = apply_zero_tolerance(x, field(f.GetZeroTol()));
  int radix = radix_of_letter(f.GetRadix());
  const int precision = field(f.GetDisplayPrecision());
  const bool trailing_zeros = f.GetTrailingZeros() != 0;
  int threshold = field(f.GetThreshold());
  const int style = f.GetNotation();

  switch (style) {
    case 1: threshold = 308; break;
    case 2: case 3: radix = 10, threshold = 1; break;
    case 4: case 5: radix = 10, threshold = 3; break;
    case 7: radix = 10; break;
    default: break;
  }
  const bool finite = std::isfinite(x);
  const double e_real = finite && x != 0 ? log_in_radix(std::fabs(x), radix) : 0.0;
  int e = 0;
  switch (style) {
    case 1: e = static_cast<int>(std::trunc(e_real)); break;
    case 4: case 5: case 7: e = static_cast<int>(std::floor(std::floor(e_real) / 3) * 3); break;
    default: e = static_cast<int>(std::floor(e_real)); break;
  }
  const int exponent = std::abs(e) >= threshold ? e : 0;

  std::string mantissa;
  int used = precision;
  const bool ok = fixed_text(mantissa, x, exponent, &used, radix);
  if (ok && finite) finish_number_text(mantissa, style == 0 ? used : precision, radix, trailing_zeros);
  if (ok && finite && (style == 3 || style == 5)) {
    char e_text[16];
    std::snprintf(e_text, sizeof e_text, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    mantissa += e_text;
  }
  // Padding for a precision beyond the digits (a file may hold any) must not be cut.
  if (mantissa.size() >= sizeof out.mantissa) mantissa = TOO_LONG_TO_DISPLAY;
  copy_text(out.mantissa, sizeof out.mantissa, mantissa);
  if (!ok || !finite || style == 3 || style == 5) return;
  if (style == 2 || style == 4 || exponent != 0 || (style == 7 && threshold == 0)) {
    std::string digits = exact_digits::integer_digits(std::abs(exponent), radix);
    finish_number_text(digits, 0, radix, true);
    if (exponent < 0) digits.insert(digits.begin(), '-');
    copy_text(out.exponent, sizeof out.exponent, digits);
    std::string base = "10";
    if (const char s = radix_suffix(radix)) base += s;
    copy_text(out.base, sizeof out.base, base);
  }
}

void format_complex_parts(ComplexParts& out, const NumericalFormat* format, double re, double im,
                          bool unit_only) {
  static const NumericalFormat defaults;
  const NumericalFormat& f = format ? *format : defaults;
  clear(out.real);
  clear(out.imag);
  out.unit = 0;
  const int z = field(f.GetZeroTol());
  re = apply_zero_tolerance(re, z);
  im = apply_zero_tolerance(im, z);
  const double ar = std::fabs(re), ai = std::fabs(im);
  const bool real_larger = !(ai > ar);  // ties count as real; NaN shows both
  const double g = real_larger ? ar : ai, h = real_larger ? ai : ar;
  const double ratio = g != 0 ? h / g : h != 0 ? 1e307 : 0;
  const bool within = std::isnan(ratio) || ratio >= std::pow(10.0, -field(f.GetComplexTol()));
  if (within || !real_larger) {
    if (unit_only && (im == 1 || im == -1)) {
      if (im == -1) std::strcpy(out.imag.mantissa, "-");
    } else {
      format_number_parts(out.imag, &f, im);
    }
    out.unit = f.GetImaginary();
  }
  if (real_larger || within) format_number_parts(out.real, &f, re);
}

Fraction fraction_approximation(double v, int level) {
  if (!std::isfinite(v) || v < 0) return {std::isnan(v) ? v : 0.0, 1};
  const int k = std::clamp(level, 0, 16);
  const double w = std::floor(v);
  const double scale = std::pow(10.0, k);
  const double t = std::floor((v - w) * scale + 0.5);
  const double eps = std::ldexp(1.0, -52);
  double num = t, den = scale;
  double b1 = 1, b2 = 0, c1 = 0, c2 = 1;  // convergents b/c: current and previous
  double b = 0, c = 1;
  // Euclid on t / S ends within a few dozen steps; the bound guards against rounding.
  for (int step = 0; step < 200 && den != 0; ++step) {
    double q = std::floor(num / den);
    const double up = q + 1;
    if (std::fabs(num / den - up) <= eps * up) q = up;
    b = q * b1 + b2;
    c = q * c1 + c2;
    b2 = b1, b1 = b, c2 = c1, c1 = c;
    double r = num - q * den;
    if (r < eps * num) r = 0;
    num = den;
    den = r;
    if (r == 0 || scale * std::fabs(b) > std::pow(10.0, k - 1) * std::fabs(t * c - scale * b)) break;
  }
  if (c == 0) c = 1;
  return {w * c + b, c};
}

MixedFraction mixed_fraction(double v, int level) {
  const Fraction f = fraction_approximation(v, level);
  MixedFraction m{0, f.numerator, f.denominator};
  if (f.numerator >= f.denominator && f.denominator > 0) {
    m.whole = std::floor(f.numerator / f.denominator);
    m.numerator -= m.whole * f.denominator;
  }
  return m;
}
