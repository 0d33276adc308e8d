// Helpers shared by the array reading and writing entries.
#pragma once

#include <cstdint>

#include "valuehelpers/value_casts.h"
#include "values/allocator.h"
#include "values/errors.h"
#include "values/views.h"

namespace xfn_arrays {

inline bool is_kind(const sAnyval* v, BaseType kind) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}
inline bool is_matrix(const sAnyval* v) { return is_kind(v, Mat); }
// An array record of any kind (plain or with units): what share counts apply to.
inline bool is_array_record(const sAnyval* v) { return is_kind(v, Mat) || is_kind(v, UMat); }

// One more holder of an embedded array: its share count goes up.
inline void add_holder(sAnyval* v) {
  if (is_array_record(v)) ++reinterpret_cast<sMatrix*>(v)->_copy_on_write_info;
}

// A zero rows x cols array with the planes asked for; "size too large" past the limits.
aMatrix* new_matrix(ItsAllocator* gc, int64_t rows, int64_t cols, bool real, bool imaginary);

// A copy of `count` elements of m starting at [row, col], `step` apart in the planes, as a new
// array of the given shape with m's planes; an embedded element keeps its array shared.
aMatrix* copy_elements(ItsAllocator* gc, const aMatrix* m, int64_t first, int64_t step,
                       int64_t count, int32_t rows, int32_t cols);

}  // namespace xfn_arrays
