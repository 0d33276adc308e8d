#include "matrixkernels/matrix_values.h"

#include <cmath>

#include "valuehelpers/exception_names.h"
#include "valuehelpers/nan_operands.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/errors.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

namespace matrixlib_detail {
namespace {

// A zeroed plane of n doubles from the allocator, or null.
double* new_plane(ItsAllocator* gc, int64_t n) {
  double* plane = nullptr;
  if (FAILED(gc->mkDblVec(&plane, static_cast<int32_t>(n)))) return nullptr;
  return plane;
}

}  // namespace

aMatrix* new_matrix(ItsAllocator* gc, int64_t rows, int64_t cols, bool with_imag) {
  if (rows < 1 || cols < 1 || rows > INT32_MAX / 8 / cols) throw keys::SIZE_TOO_LARGE;
  const int64_t n = rows * cols;
  double* re = new_plane(gc, n);
  if (re == nullptr) return nullptr;
  double* im = nullptr;
  if (with_imag && (im = new_plane(gc, n)) == nullptr) {
    gc->gcFree(reinterpret_cast<unsigned char*>(re));
    return nullptr;
  }
  return aMatrix::mk(gc, static_cast<int>(rows), static_cast<int>(cols), re, im,
                     static_cast<unsigned>(n * 8));
}

const char* complex_copy(XfnCallContext* ctx, aMatrix* a, aMatrix*& out) {
  if (a->data.rvp != nullptr && a->data.ivp != nullptr) return matrix_copy(ctx, a, out);
  if (a->data.ivp != nullptr) return matrix_copy_add_real(ctx, a, out);
  return matrix_copy_add_imag(ctx, a, out);
}

const char* real_copy(XfnCallContext* ctx, aMatrix* a, aMatrix*& out) {
  if (a->data.rvp != nullptr) return matrix_copy(ctx, a, out);
  out = new_matrix(ctx->gc, a->rows(), a->cols(), false);
  return out != nullptr ? nullptr : keys::OUT_OF_MEMORY;
}

int power_of_two_scale(const double* re, const double* im, int64_t rows, int64_t cols,
                       int64_t stride) {
  double largest = 0.0;
  for (const double* plane : {re, im}) {
    if (plane == nullptr) continue;
    for (int64_t j = 0; j < cols; ++j)
      for (int64_t i = 0; i < rows; ++i)
        largest = std::fmax(largest, std::fabs(plane[i + j * stride]));
  }
  return largest == 0.0 || !std::isfinite(largest) ? 0 : std::ilogb(largest);
}

void scale_plane(double* plane, int64_t rows, int64_t cols, int64_t stride, int exponent) {
  if (plane == nullptr || exponent == 0) return;
  for (int64_t j = 0; j < cols; ++j)
    for (int64_t i = 0; i < rows; ++i)
      plane[i + j * stride] = std::scalbn(plane[i + j * stride], -exponent);
}

bool holds_nan(const aMatrix* m) {
  return plane_holds_nan(m->data.rvp, m->rows(), m->cols(), m->_anr) ||
         plane_holds_nan(m->data.ivp, m->rows(), m->cols(), m->_anr);
}

Anyval* nan_error(ItsAllocator* gc) {
  return value_of(mkError(gc, exception_message_key(STATUS_FLOAT_INVALID_OPERATION), 0, 0));
}

}  // namespace matrixlib_detail
