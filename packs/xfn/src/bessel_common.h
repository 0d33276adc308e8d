// Argument checks shared by the Bessel kernels.
#pragma once

#include <cmath>

#include "values/message_keys.h"
#include "values/records.h"
#include "valueops/constructors.h"

namespace xfn_detail {

inline constexpr int LARGEST_BESSEL_ORDER = 100;
// Beyond this the C library's J and Y have no significant digits left.
inline constexpr double LARGEST_BESSEL_JY_ARGUMENT = 9.2233e18;

// The order of a two-argument function and its x: the order real ("1.must be real"), x real
// ("2.must be real"), the order whole within 1e-10 ("1.must be integer") and from 0 to 100
// ("1.domain error"). Gives the order as an int.
inline int bessel_order(const scalar_val& n, const scalar_val& x) {
  if (n.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[2];
  if (!isInteger(n.rp)) throw keys::MUST_BE_INTEGER_ARG[1];
  if (n.rp < 0 || n.rp > LARGEST_BESSEL_ORDER) throw keys::DOMAIN_ERROR_ARG[1];
  return static_cast<int>(std::trunc(n.rp + 0.2));
}

// x of a one-argument function.
inline double bessel_real(const scalar_val& x) {
  if (x.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
  return x.rp;
}

// A result of the C library: an infinite one is reported as "overflow".
inline double library_result(double v) {
  if (std::isinf(v)) throw keys::OVERFLOW;
  return v;
}

}  // namespace xfn_detail
