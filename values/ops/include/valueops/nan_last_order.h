// The order of numbers that sorting and selections use: ascending, NaNs after every number,
// so that a comparison is always a strict weak order.
#pragma once

#include <cmath>

namespace xfn_detail {

inline bool number_before(double a, double b) {
  return !std::isnan(a) && (std::isnan(b) || a < b);
}

}  // namespace xfn_detail
