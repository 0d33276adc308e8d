#include "number_text.h"

#include <charconv>
#include <cmath>

namespace tsrycalc {

std::string number_text(double x, int digits) {
  // As worksheets show them.
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";
  char buffer[64];
  const std::to_chars_result r =
      digits > 0 ? std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, digits)
                 : std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, r.ptr);
}

std::string complex_text(double re, double im, int digits) {
  std::string text = number_text(re, digits);
  if (im == 0) return text;
  text += std::signbit(im) ? '-' : '+';
  return text + number_text(std::fabs(im), digits) + 'i';
}

}  // namespace tsrycalc
