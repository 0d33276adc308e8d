#include "msvc_float_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ts::detail {
namespace {

constexpr int SIGNIFICANT = 17;

// A non-negative value as 0.d1d2d3... x 10^point.
struct Decimal {
  std::string digits;  // SIGNIFICANT digits, all '0' for zero
  int point = 1;
};

Decimal to_decimal(double a) {
  Decimal d;
  if (a == 0) {
    d.digits.assign(SIGNIFICANT, '0');
    return d;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", SIGNIFICANT - 1, a);  // d.ddd...de+XX
  d.digits += buf[0];
  d.digits.append(buf + 2, SIGNIFICANT - 1);
  d.point = std::atoi(buf + SIGNIFICANT + 2) + 1;
  return d;
}

// The first n digits (zeros past the known ones), rounded half up on the next digit.
// A carry out of the first digit gives n + 1 digits and moves the point right.
std::string round_to(const Decimal& d, int n, int& point) {
  point = d.point;
  if (n < 0) return std::string();
  const auto digit = [&](int i) { return i < SIGNIFICANT ? d.digits[i] : '0'; };
  std::string out;
  out.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i < n; ++i) out += digit(i);
  if (digit(n) >= '5') {
    int i = n - 1;
    for (; i >= 0 && out[i] == '9'; --i) out[i] = '0';
    if (i >= 0) {
      ++out[i];
    } else {
      out.insert(out.begin(), '1');
      ++point;
    }
  }
  return out;
}

std::string exponent_text(int exponent, bool upper) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%c%03d", upper ? 'E' : 'e', exponent < 0 ? '-' : '+',
                std::abs(exponent));
  return buf;
}

std::string e_style(const Decimal& d, int precision, bool alternate, bool upper) {
  int point = 0;
  std::string s = round_to(d, precision + 1, point);
  s.resize(static_cast<std::size_t>(precision) + 1);  // a carry leaves a surplus '0'
  const bool zero = s.find_first_not_of('0') == std::string::npos;
  std::string out(1, s[0]);
  if (precision > 0 || alternate) out += '.';
  out.append(s, 1);
  return out + exponent_text(zero ? 0 : point - 1, upper);
}

std::string f_style(const Decimal& d, int precision, bool alternate) {
  int point = 0;
  const std::string s = round_to(d, d.point + precision, point);
  // s holds the digits from 10^(point-1) down to 10^-precision (or nothing at all).
  std::string out;
  if (point > 0) {
    out.append(s, 0, static_cast<std::size_t>(point));
  } else {
    out += '0';
  }
  if (precision > 0 || alternate) out += '.';
  if (point >= 0) {
    out.append(s, static_cast<std::size_t>(point), std::string::npos);
  } else {
    const int zeros = std::min(-point, precision);
    out.append(static_cast<std::size_t>(zeros), '0');
    out.append(s);
  }
  return out;
}

void strip_trailing_zeros(std::string& mantissa) {
  if (mantissa.find('.') == std::string::npos) return;
  while (mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.back() == '.') mantissa.pop_back();
}

std::string g_style(const Decimal& d, int precision, bool alternate, bool upper) {
  const int p = precision == 0 ? 1 : precision;
  int point = 0;
  const std::string s = round_to(d, p, point);
  const bool zero = s.find_first_not_of('0') == std::string::npos;
  const int x = zero ? 0 : point - 1;
  if (x < -4 || x >= p) {
    std::string out = e_style(d, p - 1, alternate, upper);
    if (!alternate) {
      const std::size_t e = out.find(upper ? 'E' : 'e');
      std::string mantissa = out.substr(0, e);
      strip_trailing_zeros(mantissa);
      out = mantissa + out.substr(e);
    }
    return out;
  }
  std::string out = f_style(d, p - 1 - x, alternate);
  if (!alternate) strip_trailing_zeros(out);
  return out;
}

}  // namespace

std::string msvc_float_text(double value, char conversion, int precision, bool alternate) {
  const Decimal d = to_decimal(std::fabs(value));
  if (precision < 0) precision = 6;
  switch (conversion) {
    case 'e': return e_style(d, precision, alternate, false);
    case 'E': return e_style(d, precision, alternate, true);
    case 'f': case 'F': return f_style(d, precision, alternate);
    case 'g': return g_style(d, precision, alternate, false);
    default: return g_style(d, precision, alternate, true);
  }
}

}  // namespace ts::detail
