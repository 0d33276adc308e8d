// The built-ins "eigenvals" and "eigenvecs": the core is chosen by the kind of matrix
// (complex, real symmetric, other real) and always works on a scratch copy.
#include "matrixkernels/matrix_values.h"
#include "matrixkernels/eigen.h"
#include "valuehelpers/builtin_entry.h"
#include "values/embedded_queries.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using matrixlib_detail::is_kind;

namespace {

// The checks both overloads start with; an error value or null.
Anyval* check_argument(XfnCallContext* ctx, aMatrix* m) {
  if (m->rows() != m->cols()) return value_of(mkError(ctx, keys::MUST_BE_SQUARE, 1, 0));
  if (contains_ptrs(m)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 1, 0));
  if (matrixlib_detail::holds_nan(m)) return matrixlib_detail::nan_error(ctx->gc);
  return nullptr;
}

// A copy the cores may destroy, with both planes when m is complex. A matrix without a real
// plane reads as zeros there, so its copy gets one.
const char* scratch_copy(XfnCallContext* ctx, aMatrix* m, aMatrix*& copy) {
  return m->data.rvp != nullptr ? matrix_copy(ctx, m, copy) : matrix_copy_add_real(ctx, m, copy);
}

}  // namespace

Anyval* eigenvals(XfnCallContext* ctx, aMatrix* m, double tolerance) {
  if (Anyval* error = check_argument(ctx, m)) return error;
  aMatrix* copy = nullptr;
  if (const char* key = scratch_copy(ctx, m, copy)) return error_value(ctx, key);

  aMatrix* values = nullptr;
  const char* key = nullptr;
  if (m->data.ivp != nullptr) {
    key = comeval(ctx, copy, &values, tolerance);
  } else if (symmetry(m)) {
    key = symmetric_eigenvalues(ctx, copy, &values);
  } else {
    key = eval(ctx, static_cast<aRealMatrix*>(copy), &values);
  }
  if (ctx->callback != nullptr) {
    sAnyval* scratch = reinterpret_cast<sAnyval*>(copy);
    ctx->callback->DeleteIfNeeded(&scratch);
  }
  if (key != nullptr) return error_value(ctx, key);
  return value_of(values);
}

Anyval* eigenvecs(XfnCallContext* ctx, aMatrix* m) {
  if (Anyval* error = check_argument(ctx, m)) return error;
  aMatrix* copy = nullptr;
  if (const char* key = scratch_copy(ctx, m, copy)) return error_value(ctx, key);

  aMatrix* values = nullptr;
  aMatrix* vectors = nullptr;
  const char* key = nullptr;
  if (m->data.ivp != nullptr) {
    key = comevec(ctx, copy, &values, &vectors);
  } else if (symmetry(m)) {
    key = symmetric_eigenvectors(ctx, copy);
    vectors = copy;
  } else {
    key = evec(ctx, copy, &values, &vectors);
  }
  if (key != nullptr) return error_value(ctx, key);
  renormalize_matrix_cols(vectors);
  return value_of(vectors);
}

Anyval* eigenvals(XfnCallContext* ctx, Anyval* m, Anyval* tol) {
  if (!is_kind(m, Mat)) return value_of(mkError(ctx, keys::MUST_BE_ARRAY, 0, 0));
  return guarded_entry(ctx, [&]() -> Anyval* {
    const double tolerance = is_kind(tol, Num) ? as<aComplex>(tol)->data.rp : 0.0;
    return eigenvals(ctx, as<aMatrix>(m), tolerance);
  });
}

Anyval* eigenvecs(XfnCallContext* ctx, Anyval* m) {
  if (!is_kind(m, Mat)) return value_of(mkError(ctx, keys::MUST_BE_ARRAY, 0, 0));
  return guarded_entry(ctx, [&]() -> Anyval* { return eigenvecs(ctx, as<aMatrix>(m)); });
}
