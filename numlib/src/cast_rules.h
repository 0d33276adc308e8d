// The conversion of one element: half-up rounding, symmetric signed ranges, 1e37 float bound.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "numlib/types.h"

namespace numlib {

// The accepted range of an integer type (signed ranges are symmetric).
template <class D>
constexpr int64_t range_low() {
  return std::is_signed_v<D> ? -static_cast<int64_t>(std::numeric_limits<D>::max()) : 0;
}
template <class D>
constexpr int64_t range_high() {
  return static_cast<int64_t>(std::numeric_limits<D>::max());
}

constexpr double FLOAT_BOUND = 1e37;

// Converts x into d; false when x does not fit and clip is off (d then untouched).
template <class S, class D>
bool convert_element(S x, bool clip, D& d) {
  if constexpr (std::is_same_v<S, dcomplex>) {
    static_assert(std::is_same_v<D, double>);
    if (!clip && x.im != 0 && !std::isnan(x.im)) return false;
    d = x.re;
    return true;
  } else if constexpr (std::is_same_v<D, dcomplex>) {
    d = dcomplex{static_cast<double>(x), 0.0};
    return true;
  } else if constexpr (std::is_integral_v<D> && std::is_floating_point_v<S>) {
    const double v = static_cast<double>(x);
    const double r = std::floor(v + 0.5);
    if (std::isnan(v) || r < static_cast<double>(range_low<D>())) {
      if (!clip) return false;
      d = static_cast<D>(range_low<D>());
    } else if (r > static_cast<double>(range_high<D>())) {
      if (!clip) return false;
      d = static_cast<D>(range_high<D>());
    } else {
      d = static_cast<D>(static_cast<int64_t>(r));
    }
    return true;
  } else if constexpr (std::is_integral_v<D>) {
    const int64_t v = static_cast<int64_t>(x);
    if (v < range_low<D>()) {
      if (!clip) return false;
      d = static_cast<D>(range_low<D>());
    } else if (v > range_high<D>()) {
      if (!clip) return false;
      d = static_cast<D>(range_high<D>());
    } else {
      d = static_cast<D>(v);
    }
    return true;
  } else if constexpr (std::is_same_v<D, float> && std::is_same_v<S, double>) {
    if (std::isnan(x) || x < -FLOAT_BOUND) {
      if (!clip) return false;
      d = static_cast<float>(-FLOAT_BOUND);
    } else if (x > FLOAT_BOUND) {
      if (!clip) return false;
      d = static_cast<float>(FLOAT_BOUND);
    } else {
      d = static_cast<float>(x);
    }
    return true;
  } else {
    d = static_cast<D>(x);  // exact, or to the nearest float for 32-bit integers
    return true;
  }
}

// Work units an element of the pair.
template <class S, class D>
constexpr double cast_weight() {
  if constexpr (std::is_same_v<S, dcomplex> || std::is_same_v<D, dcomplex>) return 4;
  else if constexpr (std::is_same_v<D, float> && std::is_same_v<S, double>) return 4;
  else if constexpr (std::is_integral_v<D> && std::is_floating_point_v<S>) return 5;
  else if constexpr (std::is_integral_v<D> && std::is_integral_v<S>)
    return range_low<D>() <= range_low<S>() && range_high<D>() >= range_high<S>() ? 2 : 5;
  else return 2;
}

}  // namespace numlib
