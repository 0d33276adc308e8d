// The error-free transformation of one addition, for the product's finishing.
#pragma once

namespace xfn_detail {

// x + y = s + e exactly.
inline void two_sum(double x, double y, double& s, double& e) {
  s = x + y;
  const double z = s - x;
  e = (x - (s - z)) + (y - z);
}

}  // namespace xfn_detail
