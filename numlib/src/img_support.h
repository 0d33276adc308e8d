// What the image routines share: scoped work images and comparisons of two-valued images'
// values in their element type.
#pragma once

#include <cmath>
#include <cstring>

#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {

// A universal matrix allocated for the length of a scope.
class Scratch {
 public:
  Scratch() = default;
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    if (m.data) matuniv_free(&m);
  }
  _mutil_errcode alloc(int32_t rows, int32_t cols, int32_t type) {
    const _mutil_errcode e = matuniv_malloc(&m, rows, cols, type);
    if (e) m.data = nullptr;
    return e;
  }
  _mutil_errcode like(const _univ_mat* shape, int32_t type) {
    return alloc(shape->nrow, shape->ncol, type);
  }
  _univ_mat m{};
};

// Two scalars of one element type equal as that type stores them (floating values as numbers;
// with nan_equal a NaN on either side counts as equal).
inline bool same_value(const _univ_scalar& a, const _univ_scalar& b, bool nan_equal) {
  switch (a.type) {
    case MUTIL_UINT8:
    case MUTIL_SINT8: return a.value.u8 == b.value.u8;
    case MUTIL_UINT16:
    case MUTIL_SINT16: return a.value.u16 == b.value.u16;
    case MUTIL_UINT32:
    case MUTIL_SINT32: return a.value.u32 == b.value.u32;
    case MUTIL_FLOAT:
      return a.value.flt == b.value.flt ||
             (nan_equal && (std::isnan(a.value.flt) || std::isnan(b.value.flt)));
    case MUTIL_DOUBLE:
      return a.value.dbl == b.value.dbl ||
             (nan_equal && (std::isnan(a.value.dbl) || std::isnan(b.value.dbl)));
    default: return std::memcmp(&a.value, &b.value, sizeof(a.value)) == 0;
  }
}

// The same for plain element values.
template <class T>
bool same_plain(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a == b || std::isnan(a) || std::isnan(b);
  } else {
    return a == b;
  }
}

// Element k of a real matrix read as a double.
inline double element_as_double(const _univ_mat* m, int64_t k) {
  switch (m->type) {
    case MUTIL_UINT8: return static_cast<const uint8_t*>(m->data)[k];
    case MUTIL_SINT8: return static_cast<const int8_t*>(m->data)[k];
    case MUTIL_UINT16: return static_cast<const uint16_t*>(m->data)[k];
    case MUTIL_SINT16: return static_cast<const int16_t*>(m->data)[k];
    case MUTIL_UINT32: return static_cast<const uint32_t*>(m->data)[k];
    case MUTIL_SINT32: return static_cast<const int32_t*>(m->data)[k];
    case MUTIL_FLOAT: return static_cast<const float*>(m->data)[k];
    case MUTIL_DOUBLE: return static_cast<const double*>(m->data)[k];
    default: return 0;
  }
}

// A real scalar's value as a double.
inline double scalar_as_double(const _univ_scalar& s) {
  _univ_mat one{1, 1, 1, const_cast<void*>(static_cast<const void*>(&s.value)), s.type};
  return element_as_double(&one, 0);
}

// Stores the scalar's bytes of its element width into element k.
inline void store_scalar(_univ_mat* m, int64_t k, const _univ_scalar& v) {
  const int size = element_size(m->type);
  std::memcpy(static_cast<char*>(m->data) + k * size, &v.value, size);
}

inline _univ_scalar scalar_of(int32_t type, double v) {
  _univ_scalar s{};
  s.type = type;
  s.value.dbl = v;
  return s;
}

}  // namespace numlib
