// "rows", "last", "length" and "tr".
#include "matrixlib/shape.h"

#include "shape_values.h"
#include "valuehelpers/builtin_entry.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

namespace {

// The row count of a one-column matrix, or -1 when v is not such a matrix.
int vector_rows(const Anyval* v) {
  if (!shape_values::is_matrix(v)) return -1;
  const aMatrix* m = as<aMatrix>(v);
  return m->cols() > 1 ? -1 : m->rows();
}

// The sum of the diagonal of an n x n plane; 0 for an absent plane.
double diagonal_sum(const double* plane, int64_t stride, int64_t n) {
  double sum = 0.0;
  if (plane == nullptr) return sum;
  for (int64_t i = 0; i < n; ++i) sum += plane[i * (stride + 1)];
  return sum;
}

}  // namespace

Anyval* rows(XfnCallContext* ctx, Anyval* a) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (shape_values::is_number(a)) return shape_values::number(ctx->gc, 0.0);
    if (shape_values::is_matrix(a)) return shape_values::number(ctx->gc, as<aMatrix>(a)->rows());
    return value_of(patch_error(ctx, keys::MUST_BE_ARRAY, a, 1));
  });
}

Anyval* last(XfnCallContext* ctx, Anyval* v, Anyval* origin) {
  const int n = vector_rows(v);
  if (n < 0) return error_value(ctx, keys::MUST_BE_VECTOR, 1);
  return shape_values::number(ctx->gc, n - 1 + shape_values::real_part(origin));
}

Anyval* length(XfnCallContext* ctx, Anyval* v) {
  const int n = vector_rows(v);
  if (n < 0) return error_value(ctx, keys::MUST_BE_VECTOR, 1);
  return shape_values::number(ctx->gc, n);
}

Anyval* tr(XfnCallContext* ctx, Anyval* m) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!shape_values::is_matrix(m)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
    const aMatrix* a = as<aMatrix>(m);
    if (a->rows() != a->cols()) return error_value(ctx, keys::MUST_BE_SQUARE, 1);
    if (matrixlib_detail::is_nested(a)) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 1);
    if (matrixlib_detail::holds_nan(a)) return matrixlib_detail::nan_error(ctx->gc);
    return shape_values::number(ctx->gc, diagonal_sum(a->data.rvp, a->_anr, a->rows()),
                                diagonal_sum(a->data.ivp, a->_anr, a->rows()));
  });
}
