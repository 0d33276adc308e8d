// The built-ins "svd" (U stacked above V) and "svds" (the singular values).
#include <cstdint>

#include "matrixlib/svd.h"
#include "norms_support.h"
#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using matrixlib_detail::new_matrix;

namespace {

// The argument tests shared by both built-ins; null when the matrix may go on.
Anyval* argument_error(XfnCallContext* ctx, aMatrix* a) {
  if (a->data.ivp) return error_value(ctx, keys::MUST_BE_REAL, 1);
  if (matrixlib_detail::is_nested(a)) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 1);
  if (matrixlib_detail::holds_nan(a)) return matrixlib_detail::nan_error(ctx->gc);
  return nullptr;
}

}  // namespace

Anyval* svd(XfnCallContext* ctx, aMatrix* a) {
  if (Anyval* e = argument_error(ctx, a)) return e;
  const int m = a->rows();
  const int n = a->cols();
  aMatrix* u = new_matrix(ctx->gc, m, n, false);
  aMatrix* v = u ? new_matrix(ctx->gc, n, n, false) : nullptr;
  aMatrix* w = v ? new_matrix(ctx->gc, n, 1, false) : nullptr;
  if (!w) return value_of(sError_OutOfMemory);
  if (const double* src = a->data.rvp) {
    for (int j = 0; j < n; ++j) {
      const double* from = src + static_cast<int64_t>(j) * a->_anr;
      double* to = u->data.rvp + static_cast<int64_t>(j) * m;
      for (int i = 0; i < m; ++i) to[i] = from[i];
    }
  }
  if (const char* key = svd_decompose(ctx, u, v, w)) return error_value(ctx, key);
  aMatrix* result = nullptr;
  if (!pack_two_rr(ctx, u, v, result) || !result) return value_of(sError_OutOfMemory);
  return value_of(result);
}

Anyval* svds(XfnCallContext* ctx, aMatrix* a) {
  if (Anyval* e = argument_error(ctx, a)) return e;
  aMatrix* copy = nullptr;
  if (const char* key = matrix_copy(ctx, a, copy)) return error_value(ctx, key);
  if (const char* key = svd_values(copy)) return error_value(ctx, key);
  const int n = copy->cols();
  aMatrix* values = new_matrix(ctx->gc, n, 1, false);
  if (!values) return value_of(sError_OutOfMemory);
  if (const double* diagonal = copy->data.rvp) {
    for (int k = 0; k < n; ++k)
      values->data.rvp[k] = diagonal[k + static_cast<int64_t>(k) * copy->_anr];
  }
  return value_of(values);
}

Anyval* svd(XfnCallContext* ctx, Anyval* a) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!norms_support::is_matrix(a)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
    return svd(ctx, as<aMatrix>(a));
  });
}

Anyval* svds(XfnCallContext* ctx, Anyval* a) {
  if (!norms_support::is_matrix(a)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
  return svds(ctx, as<aMatrix>(a));
}
