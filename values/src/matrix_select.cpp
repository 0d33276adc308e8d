// The array selector: the array itself, one column, one row or one element.
#include <cstdint>

#include "record_alloc.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "values/views.h"

using values_detail::new_plane;
using values_detail::new_record;
using values_detail::to_value;

namespace {

// Copies `count` elements of `from` (step `from_step`) into a new plane; null stays null.
// Sets `embedded` when a copied real element holds a value.
double* copy_line(ItsAllocator* gc, const double* from, int64_t from_step, int count,
                  bool real_plane, bool& embedded) {
  if (from == nullptr) return nullptr;
  double* to = new_plane(gc, count);
  for (int k = 0; k < count; ++k) {
    to[k] = from[k * from_step];
    if (real_plane && is_embedded(to[k])) embedded = true;
  }
  return to;
}

// A rows x cols array over the two planes, with the embedded flag when needed.
aMatrix* line_matrix(ItsAllocator* gc, int rows, int cols, double* re, double* im,
                     bool embedded) {
  const uint32_t size = static_cast<uint32_t>(rows) * static_cast<uint32_t>(cols) * 8u;
  sMatrix* m = new_record(gc, &ItsAllocator::mkMatrix, re, im, int32_t{rows}, int32_t{cols},
                          static_cast<int32_t>(size));
  if (embedded) m->_flags |= MATRIX_HAS_EMBEDDED;
  return static_cast<aMatrix*>(m);
}

}  // namespace

Anyval* aMatrix::select(ItsAllocator* gc, int i, int j, bool whole_column, bool whole_row) {
  const int n_rows = rows();
  const int n_cols = cols();
  const int64_t stride = _anr;
  if (i < n_rows && j < n_cols) {
    if (whole_column && whole_row) return to_value(this);
    if (whole_column && j >= 0) {
      const int64_t start = j * stride;
      bool embedded = false;
      double* re = copy_line(gc, data.rvp ? data.rvp + start : nullptr, 1, n_rows, true,
                             embedded);
      double* im = copy_line(gc, data.ivp ? data.ivp + start : nullptr, 1, n_rows, false,
                             embedded);
      return to_value(line_matrix(gc, n_rows, 1, re, im, embedded));
    }
    if (whole_row && i >= 0) {
      // Row planes come from the allocator too, so values embedded in them stay traced.
      bool embedded = false;
      double* re = copy_line(gc, data.rvp ? data.rvp + i : nullptr, stride, n_cols, true,
                             embedded);
      double* im = copy_line(gc, data.ivp ? data.ivp + i : nullptr, stride, n_cols, false,
                             embedded);
      return to_value(line_matrix(gc, 1, n_cols, re, im, embedded));
    }
    if (!whole_column && !whole_row && i >= 0 && j >= 0) {
      const int64_t at = i + j * stride;
      const double re = data.rvp != nullptr ? data.rvp[at] : 0.0;
      if (sAnyval* value = embedded_value(re)) return static_cast<Anyval*>(value);
      const double im = data.ivp != nullptr ? data.ivp[at] : 0.0;
      return to_value(values_detail::new_complex(gc, plain_number(re), im));
    }
  }
  return to_value(aError::mk(gc, keys::INDEX_OUT_OF_BOUNDS, 0, 2, nullptr, nullptr));
}

Anyval* aMatrix::select(ItsAllocator* gc, int i, bool whole_column) {
  return select(gc, i, 0, whole_column, false);
}
