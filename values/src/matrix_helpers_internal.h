// Private helpers of the matrix helpers: result arrays, element reads and on-demand planes.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "values/views.h"

namespace matrix_helpers_detail {


// Element (i, j) of a plane of m (0 when the plane is absent).
inline double real_at(const sMatrix* m, int64_t i, int64_t j) {
  return *column_major_elem(m->data.rvp, m->_anr, i, j);
}
inline double imag_at(const sMatrix* m, int64_t i, int64_t j) {
  return *column_major_elem(m->data.ivp, m->_anr, i, j);
}

inline bool is_empty(const sMatrix* m) { return m->data.dims[0] <= 0 || m->data.dims[1] <= 0; }

// A new packed rows x cols array with a zeroed real plane and, when asked, a zeroed imaginary
// plane; null when the allocator has no plane to give (a failed call raises).
aMatrix* new_array(XfnCallContext* ctx, int64_t rows, int64_t cols, bool with_imag);

// Stores a real element copied from another array; an embedded one marks the result.
inline void put_real(sMatrix* to, int64_t at, double element) {
  to->data.rvp[at] = element;
  if (is_embedded(element)) to->_flags |= MATRIX_HAS_EMBEDDED;
}

// The real (imaginary) plane of m, made on first use: allocSize / 8 zeroed doubles.
double* real_plane_on_demand(sMatrix* m);

// Stores a real element at plane index `at` by the plane-creation rule: a zero into an absent
// plane is skipped, anything else creates the plane first.
void store_real_lazily(sMatrix* m, int64_t at, double element);

}  // namespace matrix_helpers_detail
