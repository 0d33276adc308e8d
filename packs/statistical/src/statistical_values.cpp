#include "statistical_values.h"

#include "values/engine_callback.h"
#include "values/message_keys.h"
#include "valuehelpers/engine_values.h"

namespace statistical {
namespace {

double* new_plane(XfnCallContext* ctx, int64_t n) {
  double* plane = nullptr;
  if (FAILED(ctx->gc->mkDblVec(&plane, static_cast<int32_t>(n))) || plane == nullptr)
    throw_gc_alloc_failure();
  return plane;
}

aMatrix* new_matrix(XfnCallContext* ctx, int64_t rows, int64_t cols, bool imaginary) {
  if (rows < 1 || cols < 1 || rows > INT32_MAX / 8 / cols) throw keys::SIZE_TOO_LARGE;
  const int64_t n = rows * cols;
  double* re = new_plane(ctx, n);
  double* im = imaginary ? new_plane(ctx, n) : nullptr;
  aMatrix* m = aMatrix::mk(ctx->gc, static_cast<int>(rows), static_cast<int>(cols), re, im,
                           static_cast<unsigned>(n * 8));
  if (m == nullptr) throw_gc_alloc_failure();
  return m;
}

}  // namespace

aComplex* new_number(XfnCallContext* ctx, double re, double im) {
  sComplex* z = make_number(ctx->gc, re, im);
  return static_cast<aComplex*>(z);
}

aMatrix* new_real_matrix(XfnCallContext* ctx, int64_t rows, int64_t cols) {
  return new_matrix(ctx, rows, cols, false);
}

aMatrix* new_complex_matrix(XfnCallContext* ctx, int64_t rows, int64_t cols) {
  return new_matrix(ctx, rows, cols, true);
}

bool stop_requested(XfnCallContext* ctx) {
  return ctx != nullptr && ctx->callback != nullptr && ctx->callback->ContinuingAction(1) == 1;
}

void poll(XfnCallContext* ctx) {
  if (stop_requested(ctx)) throw keys::INTERRUPTED;
}

}  // namespace statistical
