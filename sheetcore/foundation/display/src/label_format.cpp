#include "display/label_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string print(const char* format, int decimals, double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, format, decimals, value);
  return buffer;
}

double below_tolerance_to_zero(double value, int zero_tolerance) {
  const double a = std::fabs(value);
  return a > 0 && a < std::pow(10.0, -zero_tolerance) ? 0.0 : value;
}

}  // namespace

int format_decimal_number(double value, std::string& out, int digits, int threshold,
                          int zero_tolerance, bool trailing_zeros) {
  value = below_tolerance_to_zero(value, zero_tolerance);
  digits = std::clamp(digits, 0, 17);
  if (!std::isfinite(value)) {
    out = std::isnan(value) ? "NaN" : value < 0 ? "-Inf" : "Inf";
    return 0;
  }
  int e = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
  if (std::abs(std::abs(e) - threshold) <= 1) {
    const std::string t = print("%.*e", digits, value);
    const size_t at = t.find('e');
    if (at != std::string::npos) e = std::atoi(t.c_str() + at + 1);
  }
  const int n = std::abs(e) + 1;
  int k = 0;
  if (e > 0 && e + digits >= 16) {
    k = e + digits - 15;
    if (k >= digits) k = 0;
  }
  if (-threshold < e && e < threshold) {
    out = print("%.*f", digits - k, value) + std::string(static_cast<size_t>(k), '0');
  } else {
    out = print("%.*e", digits, value);
  }
  int exponent = 0;
  const size_t at = out.find('e');
  if (at != std::string::npos) {
    exponent = std::atoi(out.c_str() + at + 1);
    out.erase(at);
  }
  if (digits > 0 && out.find('.') != std::string::npos) {
    long pos = static_cast<long>(out.size()) - 1;
    while (pos >= 0 && out[static_cast<size_t>(pos)] == '0') {
      if (trailing_zeros && (pos - digits <= n || pos == digits)) break;
      out.erase(static_cast<size_t>(pos--));
    }
    if (!out.empty() && out.back() == '.') out.pop_back();
  }
  return exponent;
}

int format_radix_number(double value, std::string& out, char radix, int digits, int threshold,
                        int zero_tolerance, bool trailing_zeros) {
  out.clear();
  value = below_tolerance_to_zero(value, zero_tolerance);
  if (radix == 'd' || radix == 'D')
    return format_decimal_number(value, out, digits, threshold, zero_tolerance, trailing_zeros);
  const char* letter = nullptr;
  const char* conversion = nullptr;
  switch (radix) {
    case 'H': conversion = "%lX", letter = "H"; break;
    case 'h': conversion = "%lx", letter = "h"; break;
    case 'O': conversion = "%lo", letter = "O"; break;
    case 'o': conversion = "%lo", letter = "o"; break;
    default: return 0;
  }
  // Negative values show their sign and magnitude rather than a two's complement.
  const double a = std::isnan(value) ? 0 : std::min(std::trunc(std::fabs(value)), 2147483647.0);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, conversion, static_cast<unsigned long>(a));
  out = (value <= -1 ? "-" : "") + std::string(buffer) + letter;
  return 0;
}
