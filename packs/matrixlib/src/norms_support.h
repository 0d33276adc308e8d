// Small value helpers shared by the singular-value, norm and condition-number built-ins.
#pragma once

#include "matrixkernels/matrix_values.h"
#include "values/allocator.h"
#include "values/errors.h"
#include "values/views.h"
#include "valuehelpers/value_casts.h"
#include "valuehelpers/engine_values.h"

namespace norms_support {

// True for a matrix value (kind Mat).
inline bool is_matrix(const Anyval* v) { return matrixlib_detail::is_kind(v, Mat); }

// A new number (value, 0); raises the allocation failure when no record is given.
inline Anyval* real_number(XfnCallContext* ctx, double value) {
  sComplex* z = make_number(ctx->gc, value, 0.0);
  return value_of(z);
}

}  // namespace norms_support
