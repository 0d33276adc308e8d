// Kernels of the Bessel functions of the first and second kind, by the C library's j0, j1,
// jn, y0, y1 and yn.
#include <cmath>

#include "bessel_common.h"
#include "values/message_keys.h"
#include "xfn/bessel.h"

namespace {

using xfn_detail::bessel_order;
using xfn_detail::bessel_real;
using xfn_detail::LARGEST_BESSEL_JY_ARGUMENT;
using xfn_detail::library_result;

constexpr double SMALLEST_Y_ARGUMENT = 1e-307;

void check_j_range(double x) {
  if (std::fabs(x) > LARGEST_BESSEL_JY_ARGUMENT) throw keys::SIGNIFICANCE_LOST;
}

// |x| below which J_n(x) is taken as 0 (it is below about 1e-130 there), for n >= 2.
double negligible_j_below(int n) {
  struct Band {
    int last_order;
    double limit;
  };
  static constexpr Band BANDS[] = {{3, 1e-100}, {6, 1e-50}, {10, 1e-20},
                                   {25, 1e-10}, {50, 1e-4}, {100, 0.1}};
  for (const Band& b : BANDS)
    if (n <= b.last_order) return b.limit;
  return 0.1;
}

double y_argument(const scalar_val& x) {
  const double v = bessel_real(x);
  if (v < SMALLEST_Y_ARGUMENT) throw keys::MUST_BE_POSITIVE_ARG[1];
  if (v > LARGEST_BESSEL_JY_ARGUMENT) throw keys::SIGNIFICANCE_LOST;
  return v;
}

}  // namespace

void J0_kernel(scalar_val& out, const scalar_val& x) {
  const double v = bessel_real(x);
  check_j_range(v);
  out = {library_result(j0(v)), 0};
}

void J1_kernel(scalar_val& out, const scalar_val& x) {
  const double v = bessel_real(x);
  check_j_range(v);
  out = {library_result(j1(v)), 0};
}

void Jn_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  const int order = bessel_order(n, x);
  const double v = x.rp;
  check_j_range(v);
  const double a = std::fabs(v);
  if ((order == 1 && a == 0) || (order >= 2 && a < negligible_j_below(order))) {
    out = {0, 0};
    return;
  }
  const double j = library_result(jn(order, a));
  out = {v < 0 && order % 2 == 1 ? -j : j, 0};
}

void Y0_kernel(scalar_val& out, const scalar_val& x) {
  out = {library_result(y0(y_argument(x))), 0};
}

void Y1_kernel(scalar_val& out, const scalar_val& x) {
  out = {library_result(y1(y_argument(x))), 0};
}

void Yn_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x) {
  const int order = bessel_order(n, x);
  const double v = x.rp;
  if (!(v > 0)) throw keys::DOMAIN_ERROR_ARG[2];
  if (v > LARGEST_BESSEL_JY_ARGUMENT) throw keys::SIGNIFICANCE_LOST;
  out = {library_result(yn(order, v)), 0};
}
