// "reverse": the rows of a matrix in reverse order.
#include <algorithm>

#include "matrixlib/submatrix.h"
#include "shape_values.h"
#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

void reverse_rows(int rows, int64_t stride, int cols, const double* source, double* target) {
  for (int64_t j = 0; j < cols; ++j) {
    const double* from = source + j * stride;
    double* to = target + j * stride;
    std::reverse_copy(from, from + rows, to);
  }
}

namespace {

Anyval* reverse_kernel(ItsAllocator* gc, aMatrix* a) {
  // One row reads the same either way; a matrix without planes is all zeros.
  if (a->rows() == 1 || (a->data.rvp == nullptr && a->data.ivp == nullptr))
    return value_of(a);
  const int cols = std::max(a->cols(), 1);
  const uint32_t size = a->data.allocSize;
  shape_values::Planes planes(gc);
  if (!planes.make(size / 8, a->data.rvp != nullptr, a->data.ivp != nullptr))
    return value_of(sError_OutOfMemory);
  if (a->data.rvp != nullptr) reverse_rows(a->rows(), a->_anr, cols, a->data.rvp, planes.re);
  if (a->data.ivp != nullptr) reverse_rows(a->rows(), a->_anr, cols, a->data.ivp, planes.im);
  // The stride is given explicitly: the new planes keep a's layout.
  aMatrix* result = planes.adopt(a->rows(), a->cols(), a->_anr, size);
  return result != nullptr ? value_of(result) : value_of(sError_OutOfMemory);
}

}  // namespace

Anyval* reverse(XfnCallContext* ctx, Anyval* a) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!shape_values::is_matrix(a)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
    return reverse_kernel(ctx->gc, as<aMatrix>(a));
  });
}
