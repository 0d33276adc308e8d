#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gridctrl/num_format.h"

namespace gridcells {

std::string printf_double(const char* pattern, int digits, double x) {
  char format[16];
  std::snprintf(format, sizeof format, pattern, digits);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, format, x);
  return buffer;
}

// Digits of a whole number in radix 2, 8 or 16; false when x is not a whole number that fits.
bool radix_digits(double x, int radix, std::string& out) {
  if (x != std::floor(x) || x >= 9.0e15) return false;
  auto n = static_cast<uint64_t>(x);
  out.clear();
  do {
    out.insert(out.begin(), "0123456789ABCDEF"[n % static_cast<uint64_t>(radix)]);
    n /= static_cast<uint64_t>(radix);
  } while (n != 0);
  if (radix == 16 && out[0] >= 'A') out.insert(out.begin(), '0');
  out += radix == 2 ? 'b' : radix == 8 ? 'o' : 'h';
  return true;
}

int radix_of(char letter) {
  switch (letter) {
    case 'b': case 'B': return 2;
    case 'o': case 'O': return 8;
    case 'h': case 'H': return 16;
    default: return 10;
  }
}

// Mantissa (with sign) and exponent of one part.
void part_texts(double x, const GridNumFormat& f, std::string& mantissa, std::string& exponent,
                std::string& base) {
  const int radix = radix_of(f.radix);
  std::string digits;
  if (radix != 10 && radix_digits(std::fabs(x), radix, digits)) {
    mantissa = (x < 0 ? "-" : "") + digits;
    exponent.clear();
    base.clear();
    return;
  }
  const int e = format_edit_number(x, f.dspprecision, f.threshold, f.zerotol, f.trailzero != 0, digits);
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  mantissa = (x < 0 && !zero ? "-" : "") + digits;
  if (e != 0) {
    exponent = std::to_string(e);
    base = "10";
  } else {
    exponent.clear();
    base.clear();
  }
}

}  // namespace gridcells

int format_decimal_text(double x, uint32_t precision, uint32_t threshold, bool trailing_zeros,
                        std::string& text) {
  const int p = static_cast<int>(std::min<uint32_t>(precision, 300));
  const int t = static_cast<int>(std::min<uint32_t>(threshold, 400));
  int e = x == 0 ? 0 : static_cast<int>(std::floor(std::log10(x)));
  if (std::abs(std::abs(e) - t) <= 1) {
    const std::string probe = gridcells::printf_double("%%.%dle", p, x);
    const size_t at = probe.find('e');
    if (at != std::string::npos) e = std::atoi(probe.c_str() + at + 1);
  }
  const int k = std::abs(e) + 1;
  int r = 0;
  if (e > 0 && p + e >= 16) r = p + e - 15;
  if (r >= p) r = 0;
  if (-t < e && e < t) {
    text = gridcells::printf_double("%%.%dlf", p - r, x);
  } else {
    r = 0;
    text = gridcells::printf_double("%%.%dle", p, x);
  }
  text.append(static_cast<size_t>(r), '0');
  int result = 0;
  if (const size_t at = text.find('e'); at != std::string::npos) {
    result = std::atoi(text.c_str() + at + 1);
    text.resize(at);
  }
  if (p != 0) {
    while (text.size() > 1 && text.back() == '0') {
      const int position = static_cast<int>(text.size()) - 1;
      if (trailing_zeros && (position - p <= k || position == p)) break;
      text.pop_back();
      if (!text.empty() && text.back() == '.') {
        text.pop_back();
        break;
      }
    }
  }
  return result;
}

int format_edit_number(double x, uint32_t precision, uint32_t threshold, uint32_t zero_tolerance,
                       bool trailing_zeros, std::string& text) {
  x = std::fabs(x);
  if (!std::isfinite(x)) {
    text = std::isnan(x) ? "NaN" : "inf";
    return 0;
  }
  if (x != 0 && std::log10(x) < -static_cast<double>(zero_tolerance)) x = 0;
  return format_decimal_text(x, precision, threshold, trailing_zeros, text);
}

namespace {

std::string signed_decimal(double x, const GridNumFormat& f) {
  std::string digits;
  const int e = format_edit_number(x, f.dspprecision, f.threshold, f.zerotol, f.trailzero != 0, digits);
  std::string out = x < 0 ? "-" : "";
  out += digits;
  if (e != 0) out += "e" + std::to_string(e);
  return out;
}

}  // namespace

std::string edit_text_of_real(double x, const GridNumFormat& format) { return signed_decimal(x, format); }

std::string edit_text_of_complex(double re, double im, const GridNumFormat& format) {
  std::string out;
  if (re != 0 || im == 0) out = signed_decimal(re, format);
  if (im != 0) {
    if (im > 0 && re != 0) out += "+";
    out += signed_decimal(im, format);
    out += "i";
  }
  return out;
}

GridFraction grid_fraction(double x, uint32_t precision, bool mixed) {
  GridFraction f;
  const double a = std::fabs(x);
  if (!std::isfinite(a)) return f;
  const double tolerance = std::pow(10.0, -static_cast<double>(std::min<uint32_t>(precision, 16)));
  // Continued fraction h/k until it is close enough or the terms stop being exact.
  double h0 = 1, h1 = std::floor(a), k0 = 0, k1 = 1, rest = a - std::floor(a);
  for (int i = 0; i < 64 && std::fabs(a - h1 / k1) > tolerance * std::max(1.0, a) && rest > 1e-300; ++i) {
    const double inv = 1.0 / rest;
    const double term = std::floor(inv);
    rest = inv - term;
    const double h2 = term * h1 + h0, k2 = term * k1 + k0;
    if (!std::isfinite(h2) || k2 > 1e15) break;
    h0 = h1, h1 = h2, k0 = k1, k1 = k2;
  }
  if (mixed) {
    f.whole = std::floor(h1 / k1);
    f.numerator = h1 - f.whole * k1;
  } else {
    f.numerator = h1;
  }
  f.denominator = k1;
  return f;
}

std::string fraction_text(double x, uint32_t precision, bool mixed) {
  const GridFraction f = grid_fraction(x, precision, mixed);
  const char* sign = x < 0 ? "-" : "";
  char buffer[200];
  if (f.numerator == 0)
    std::snprintf(buffer, sizeof buffer, "%s%.0f", f.whole == 0 ? "" : sign, f.whole);
  else if (f.whole != 0)
    std::snprintf(buffer, sizeof buffer, "%s%.0f %.0f/%.0f", sign, f.whole, f.numerator, f.denominator);
  else
    std::snprintf(buffer, sizeof buffer, "%s%.0f/%.0f", sign, f.numerator, f.denominator);
  return buffer;
}

void format_real_record(double x, const GridNumFormat& format, GridCellRecord& record) {
  record.clear();
  gridcells::part_texts(x, format, record.mantissa, record.exponent, record.base);
}

void format_complex_record(double re, double im, const GridNumFormat& format, GridCellRecord& record) {
  record.clear();
  const double tol = std::pow(10.0, -static_cast<double>(std::min<uint32_t>(format.complextol, 300)));
  if (std::fabs(im) <= std::fabs(re) * tol) im = 0;
  if (std::fabs(re) <= std::fabs(im) * tol) re = 0;
  if (re != 0 || im == 0) gridcells::part_texts(re, format, record.mantissa, record.exponent, record.base);
  if (im == 0) return;
  gridcells::part_texts(im, format, record.imag_mantissa, record.imag_exponent, record.imag_base);
  if (record.imag_exponent.empty()) {
    if (record.imag_mantissa == "1") record.imag_mantissa.clear();
    else if (record.imag_mantissa == "-1") record.imag_mantissa = "-";
  }
  record.imag_unit = format.imaginary;
}

std::string measuring_text(const GridCellRecord& r) {
  std::string out = r.mantissa;
  if (!r.exponent.empty()) out += r.base + "." + r.exponent;
  if (r.imag_unit != 0) {
    out += " +i." + r.imag_mantissa;
    if (!r.imag_exponent.empty()) out += r.imag_base + "." + r.imag_exponent;
  }
  return out;
}

std::string real_part_text(const GridCellRecord& r) {
  std::string out = r.mantissa;
  if (!r.exponent.empty()) {
    out += '\xB7';
    out += r.base;
    out.append(2 * r.exponent.size(), ' ');
  }
  return out;
}

std::string imag_part_text(const GridCellRecord& r, bool real_shown) {
  if (r.imag_unit == 0) return {};
  std::string out;
  if ((r.imag_mantissa.empty() || r.imag_mantissa[0] != '-') && real_shown) out += "+";
  out += r.imag_mantissa;
  out += r.imag_unit;
  if (!r.imag_exponent.empty()) {
    out += '\xB7';
    out += r.imag_base;
    out.append(2 * r.imag_exponent.size(), ' ');
  }
  return out;
}
