#include "plot3d/pages/float_spin.h"

#include <cmath>
#include <cstdio>

#include "plot3d/pages/number_text.h"

namespace plot3d::pages {

std::string FloatSpin::format(double value) const {
  const double q = std::floor(std::log10(step()) + 0.5);
  int precision = q < 0 ? static_cast<int>(-q) : 0;
  if (std::fabs(value) >= 1) precision += static_cast<int>(std::fabs(std::floor(std::log10(std::fabs(value))))) + 1;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%#.*g", precision, value);
  return buf;
}

std::optional<FloatSpin::Step> FloatSpin::delta(int position, int d, const std::optional<std::string>& edit_text) const {
  if (!edit_text) return std::nullopt;
  const double s = step();
  double value = position * s + lowerLimit;
  Step out{{}, position};
  double parsed = 0;
  if (parse_number_text(edit_text->substr(0, 31), parsed)) {
    value = parsed + d * s;
    if (value > upperLimit) value = upperLimit;
    if (!(value >= lowerLimit)) value = lowerLimit;
    out.position = static_cast<int>(std::floor((value - lowerLimit) / s + 0.5));
  }
  out.text = format(value);
  return out;
}

}  // namespace plot3d::pages
