// Element access shared by the element-wise code of the value model and the function packs:
// compiled into every module that includes it, not exported.
#pragma once

#include <cstdint>

#include "values/embedded.h"
#include "values/records.h"

namespace element_access_detail {
// What an absent plane reads as.
inline constexpr double zero = 0.0;
}  // namespace element_access_detail

// Address of element (row, column) of a column-major plane with the given stride; the address
// of a shared zero when the plane is absent.
inline const double* column_major_elem(const double* plane, int64_t stride, int64_t row,
                                       int64_t column) {
  return plane ? plane + row + stride * column : &element_access_detail::zero;
}

// A non-zero test that a NaN fails: NaN elements count as zero.
inline bool nonzero_element(double x) { return x < 0 || x > 0; }

// True when the first `rows` elements of each of `cols` columns of the plane are zero (or NaN);
// true for an absent plane.
inline bool plane_is_zero(const double* plane, int64_t stride, int64_t rows, int64_t cols) {
  if (!plane) return true;
  for (int64_t j = 0; j < cols; ++j) {
    const double* column = plane + j * stride;
    for (int64_t i = 0; i < rows; ++i)
      if (nonzero_element(column[i])) return false;
  }
  return true;
}

// Stores v embedded at index k of m's real plane, m then holding embedded values; an array
// stored this way is shared from then on (it is copied before it changes).
inline void embed_element(sMatrix* m, int64_t k, sAnyval* v) {
  m->data.rvp[k] = make_embedded(v);
  m->_flags |= MATRIX_HAS_EMBEDDED;
  if (!is_pseudo_pointer(v) && (v->type == Mat || v->type == UMat)) {
    auto* nested = reinterpret_cast<sMatrix*>(v);
    ++nested->_copy_on_write_info;
    nested->_flags |= MATRIX_SHARED;
  }
}

// True when the matrix is of kind Mat and its imaginary plane is absent or all zero.
inline bool is_real_matrix(const sMatrix* m) {
  return m && m->type == Mat &&
         plane_is_zero(m->data.ivp, m->_anr, m->data.dims[0], m->data.dims[1]);
}
inline bool is_real_matrix(const sAnyval* value) {
  return value && !is_pseudo_pointer(value) && value->type == Mat &&
         is_real_matrix(reinterpret_cast<const sMatrix*>(value));
}
