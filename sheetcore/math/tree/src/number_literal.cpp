#include "sheetmath/number_literal.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/c_locale.h"
#include "sheetmath/tree.h"

int dimension_letter_index(char c) {
  switch (c) {
    case 'M': return 0;
    case 'L': return 1;
    case 'T': return 2;
    case 'Q': return 3;
    case 'K': return 4;
    case 'C': return 5;
    case 'S': return 6;
    case 'Z': return 8;
    default: return -1;
  }
}

namespace {

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (l >= 'a' && l <= 'f') return l - 'a' + 10;
  return -1;
}

int radix_of_letter(char c) {
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'b': return 2;
    case 'h': return 16;
    case 'o': return 8;
    default: return 0;
  }
}

bool read_in_radix(const std::string& body, int radix, double& out) {
  size_t i = 0;
  while (i < body.size() && (body[i] == ' ' || body[i] == '0')) ++i;
  const std::string rest = body.substr(i);
  if (rest.empty()) {
    out = 0.0;
    return true;
  }
  if (radix == 10) {
    // Only digits, one point and an exponent reach the C conversion.
    for (char c : rest)
      if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'E' && c != 'e' &&
          c != '+' && c != '-')
        return false;
    char* end = nullptr;
    out = ts::crt_strtod(rest.c_str(), &end);
    return end && *end == '\0';
  }
  double v = 0.0;
  double scale = 0.0;  // 0 before the point
  for (char c : rest) {
    if (c == '.') {
      if (scale != 0.0) return false;
      scale = 1.0;
      continue;
    }
    const int d = digit_value(c);
    if (d < 0 || d >= radix) return false;
    if (scale == 0.0) {
      v = v * radix + d;
    } else {
      scale /= radix;
      v += d * scale;
    }
  }
  out = v;
  return true;
}

}  // namespace

bool is_number_text(const char* text) {
  if (!text || !*text) return false;
  const size_t n = std::strlen(text);
  const int radix = radix_of_letter(text[n - 1]) ? radix_of_letter(text[n - 1]) : 10;
  bool point = false;
  bool digit = false;
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    const int d = digit_value(c);
    if (d >= 0 && d < radix) {
      digit = true;
      continue;
    }
    if (c == '.') {
      if (point) return false;
      point = true;
      continue;
    }
    if (c == 'E') continue;
    if ((c == '+' || c == '-') && i > 0 && text[i - 1] == 'E') continue;
    if (i == n - 1) {
      const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (l == 'b' || l == 'h' || l == 'o' || l == 'i' || l == 'j') continue;
      if (dimension_letter_index(c) >= 0) continue;
    }
    return false;
  }
  return digit;
}

bool mkNumber(const char* text, std::complex<double>& value, int& dimension) {
  value = 0.0;
  dimension = -1;
  if (!text) return false;
  const size_t n = std::strlen(text);
  if (n == 0) return false;
  const bool starts_digit = std::isdigit(static_cast<unsigned char>(text[0]));
  const bool starts_point = text[0] == '.' && n > 1 && std::isdigit(static_cast<unsigned char>(text[1]));
  if (!starts_digit && !starts_point) return false;

  size_t end = n;  // the digits are text[0, end)
  int radix = 0;
  bool imaginary = false;
  while (end > 0) {
    const char c = text[end - 1];
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') break;
    if (radix == 16 && digit_value(c) >= 10) break;
    if (end == n && dimension_letter_index(c) >= 0) {
      dimension = dimension_letter_index(c);
      --end;
      continue;
    }
    if (c == 'i' || c == 'I' || c == 'j' || c == 'J') {
      if (imaginary || radix) return false;  // once, and never left of a radix letter
      imaginary = true;
      --end;
      continue;
    }
    if (radix_of_letter(c)) {
      if (radix) return false;
      radix = radix_of_letter(c);
      --end;
      continue;
    }
    return false;
  }
  if (end == 0) return false;
  double v = 0.0;
  if (!read_in_radix(std::string(text, end), radix ? radix : 10, v)) return false;
  value = imaginary ? std::complex<double>(0.0, v) : std::complex<double>(v, 0.0);
  return true;
}

bool tree::is_number() const { return kind() == nk::NAME && is_number_text(text); }
