// "augment", "cols" and "diag".
#include "matrixlib/augment.h"

#include "shape_values.h"
#include "stack_join.h"
#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

Anyval* augment(XfnCallContext* ctx, Anyval** args, int count) {
  return stack_join::join(ctx, args, count, stack_join::Direction::across);
}

Anyval* augment(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return stack_join::join_entry(ctx, count, args, stack_join::Direction::across);
}

Anyval* cols(XfnCallContext* ctx, aMatrix* a) { return shape_values::number(ctx->gc, a->cols()); }

Anyval* cols(XfnCallContext* ctx, Anyval* a) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (shape_values::is_number(a)) return shape_values::number(ctx->gc, 0.0);
    if (shape_values::is_matrix(a)) return cols(ctx, as<aMatrix>(a));
    return value_of(patch_error(ctx, keys::MUST_BE_ARRAY, a, 1));
  });
}

Anyval* diag(ItsAllocator* gc, aMatrix* v) {
  if (v->cols() != 1) return error_value(gc, keys::MUST_BE_VECTOR, 1);
  const int n = v->rows();
  const int64_t count = shape_values::plane_elements(n, n);
  shape_values::Planes planes(gc);
  if (!planes.make(count, v->data.rvp != nullptr, v->data.ivp != nullptr))
    return value_of(sError_OutOfMemory);
  // Diagonal element i lies n + 1 elements after element i - 1.
  const double* from[2] = {v->data.rvp, v->data.ivp};
  double* to[2] = {planes.re, planes.im};
  for (int p = 0; p < 2; ++p) {
    if (from[p] == nullptr) continue;
    for (int64_t i = 0; i < n; ++i) shape_values::copy_words(to[p] + i * (n + 1), from[p] + i, 1);
  }
  aMatrix* result = planes.adopt(n, n, 0, static_cast<uint32_t>(count * 8));
  if (result == nullptr) return value_of(sError_OutOfMemory);
  return value_of(result);
}

Anyval* diag(XfnCallContext* ctx, Anyval* v) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!shape_values::is_matrix(v)) return error_value(ctx, keys::MUST_BE_VECTOR, 1);
    return diag(ctx->gc, as<aMatrix>(v));
  });
}
