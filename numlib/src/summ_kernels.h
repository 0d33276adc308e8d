// Typed sums and ranges, used by the arithmetic, bit compaction and sorting routines.
#pragma once

#include <type_traits>

#include "typed.h"

namespace numlib {

// Element-type arithmetic: integers wrap around in their width, floats round after each step.
template <class T>
T wrap_add(T a, T b) {
  if constexpr (std::is_integral_v<T>) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
  } else {
    return static_cast<T>(static_cast<double>(a) + static_cast<double>(b));
  }
}

template <class T>
_mutil_errcode range(const mutil_matrix<T>* m, mutil_interrupt_context* ctx, T* lo, T* hi) {
  if (const _mutil_errcode e = validate(m)) return e;
  if (!lo || !hi) return MUTIL_ERR_NULL_POINTER;
  // NaNs are passed over: the range is that of the numbers (NaN only when there are none).
  int32_t first = 0;
  if constexpr (std::is_floating_point_v<T>)
    while (first + 1 < m->nelem && m->data[first] != m->data[first]) ++first;
  T mn = m->data[first], mx = m->data[first];
  for (int32_t k = first + 1; k < m->nelem; ++k) {
    const T x = m->data[k];
    if (x > mx) mx = x;
    if (x < mn) mn = x;
  }
  *lo = mn;
  *hi = mx;
  return Work(ctx).add(5.0 * m->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // namespace numlib
