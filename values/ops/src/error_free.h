// Error-free transformations of one addition and one product, shared by the product kernels.
#pragma once

namespace xfn_detail {

// x + y = s + e exactly.
inline void two_sum(double x, double y, double& s, double& e) {
  s = x + y;
  const double z = s - x;
  e = (x - (s - z)) + (y - z);
}

// x * y = p + e exactly (Dekker's split: no fused multiply-add needed), unless a factor is
// within 2^27 of the overflow threshold or the product underflows.
inline void two_product(double x, double y, double& p, double& e) {
  constexpr double split = 134217729.0;  // 2^27 + 1
  p = x * y;
  const double xs = split * x, ys = split * y;
  const double xh = xs - (xs - x), xl = x - xh;
  const double yh = ys - (ys - y), yl = y - yh;
  e = ((xh * yh - p) + xh * yl + xl * yh) + xl * yl;
}

}  // namespace xfn_detail
