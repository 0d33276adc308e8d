// Making and copying the matrix values that the cores work on, and small value tests.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "values/allocator.h"
#include "values/views.h"

// Each module that links the kernels keeps its own copies of these helpers to itself.
#pragma GCC visibility push(hidden)
namespace matrixlib_detail {

// A new compact rows x cols matrix with a zeroed real plane and, when asked, a zeroed
// imaginary plane; null when the allocator has no plane to give. Throws "size too large"
// when a plane would exceed the 32-bit size field.
aMatrix* new_matrix(ItsAllocator* gc, int64_t rows, int64_t cols, bool with_imag);

// A compact copy with both planes; a plane that a lacks reads as zeros.
const char* complex_copy(XfnCallContext* ctx, aMatrix* a, aMatrix*& out);
// A compact copy with a real plane (zeros when a has none).
const char* real_copy(XfnCallContext* ctx, aMatrix* a, aMatrix*& out);

// n elements of ordinary heap memory for a core's own work; null when there are none.
template <class T = double>
std::unique_ptr<T[]> work_array(int64_t n) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(n)]);
}

inline bool is_kind(const Anyval* v, BaseType kind) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}

inline bool is_nested(const aMatrix* m) { return (m->_flags & MATRIX_HAS_EMBEDDED) != 0; }

// The power of two that brings the largest |element| of the rows x cols planes (stride
// `stride`; either may be null) into [1, 2): scaling by it keeps the squares and products of
// the elements inside the double range. 0 when there is no finite nonzero largest element.
int power_of_two_scale(const double* re, const double* im, int64_t rows, int64_t cols,
                       int64_t stride);
// plane *= 2^-exponent, exact but where an element falls below the normal range.
void scale_plane(double* plane, int64_t rows, int64_t cols, int64_t stride, int exponent);

// True when m holds a NaN number in either plane (embedded references aside).
bool holds_nan(const aMatrix* m);
// The answer of every matrix routine to a NaN element: the error value of an invalid
// operation ("floating point error"), with neither argument number nor location.
Anyval* nan_error(ItsAllocator* gc);

}  // namespace matrixlib_detail
#pragma GCC visibility pop
