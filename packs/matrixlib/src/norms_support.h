// Small value helpers shared by the singular-value, norm and condition-number built-ins.
#pragma once

#include "matrixkernels/matrix_values.h"
#include "values/allocator.h"
#include "values/errors.h"
#include "values/views.h"

namespace norms_support {

// True for a matrix value (kind Mat).
inline bool is_matrix(const Anyval* v) { return matrixlib_detail::is_kind(v, Mat); }

// An error value at argument `argno` (0: none) and location `location` (0: none).
inline Anyval* error(XfnCallContext* ctx, const char* key, int argno = 0, int location = 0) {
  return matrixlib_detail::value(mkError(ctx, key, argno, location));
}

// A new number (value, 0); raises the allocation failure when no record is given.
inline Anyval* real_number(XfnCallContext* ctx, double value) {
  sComplex* z = nullptr;
  if (FAILED(ctx->gc->mkComplex(&z)) || z == nullptr) throw_gc_alloc_failure();
  z->type = Num;
  z->data = {value, 0.0};
  return matrixlib_detail::value(z);
}

}  // namespace norms_support
