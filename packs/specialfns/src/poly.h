// Horner's rule over a coefficient table, highest power first.
#pragma once

#include <cstddef>

namespace specialfns {

template <std::size_t N>
inline long double poly_eval(long double x, const double (&table)[N]) {
  long double s = table[0];
  for (std::size_t i = 1; i < N; ++i) s = s * x + table[i];
  return s;
}

}  // namespace specialfns
