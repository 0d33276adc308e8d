// The built-ins "norm1", "norm2", "norme" and "normi": argument tests, the choice between the
// real and the complex kernel, and the number result.
#include "matrixlib/norms.h"
#include "norms_support.h"
#include "valuehelpers/builtin_entry.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

namespace {

// The overload shape of the 1-, infinity and Euclidean norms.
Anyval* summed_norm(XfnCallContext* ctx, aMatrix* m, NormKernel real, NormKernel complex) {
  if (m->rows() != m->cols()) return error_value(ctx, keys::MUST_BE_SQUARE, 1);
  if (matrixlib_detail::is_nested(m)) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 1);
  if (matrixlib_detail::holds_nan(m)) return matrixlib_detail::nan_error(ctx->gc);
  double norm = 0.0;
  const NormKernel kernel = m->data.ivp ? complex : real;
  if (const char* key = kernel(ctx, m, norm)) return error_value(ctx, key);
  return norms_support::real_number(ctx, norm);
}

// The value entries' test: null when m is a matrix.
Anyval* not_array(XfnCallContext* ctx, Anyval* m) {
  return norms_support::is_matrix(m) ? nullptr : error_value(ctx, keys::MUST_BE_ARRAY, 1);
}

}  // namespace

Anyval* norm1(XfnCallContext* ctx, aMatrix* m) {
  return summed_norm(ctx, m, norm1_real, norm1_complex);
}

Anyval* normi(XfnCallContext* ctx, aMatrix* m) {
  return summed_norm(ctx, m, normi_real, normi_complex);
}

Anyval* norme(XfnCallContext* ctx, aMatrix* m) {
  return summed_norm(ctx, m, norme_real, norme_complex);
}

Anyval* norm2(XfnCallContext* ctx, aMatrix* m) {
  if (m->rows() != m->cols()) return error_value(ctx, keys::MUST_BE_SQUARE, 1);
  if (matrixlib_detail::holds_nan(m)) return matrixlib_detail::nan_error(ctx->gc);
  try {
    aMatrix* copy = nullptr;
    if (const char* key = matrix_copy(ctx, m, copy)) return error_value(ctx, key);
    double norm = 0.0;
    const NormKernel kernel = m->data.ivp ? norm2_complex : norm2_real;
    if (const char* key = kernel(ctx, copy, norm)) return error_value(ctx, key);
    return norms_support::real_number(ctx, norm);
  } catch (const char* key) {
    return error_value(ctx, key);
  }
}

Anyval* norm1(XfnCallContext* ctx, Anyval* m) {
  if (Anyval* e = not_array(ctx, m)) return e;
  return norm1(ctx, as<aMatrix>(m));
}

Anyval* norm2(XfnCallContext* ctx, Anyval* m) {
  if (Anyval* e = not_array(ctx, m)) return e;
  return norm2(ctx, as<aMatrix>(m));
}

Anyval* norme(XfnCallContext* ctx, Anyval* m) {
  return guarded_entry(ctx, [&] {
    if (Anyval* e = not_array(ctx, m)) return e;
    return norme(ctx, as<aMatrix>(m));
  });
}

Anyval* normi(XfnCallContext* ctx, Anyval* m) {
  return guarded_entry(ctx, [&] {
    if (Anyval* e = not_array(ctx, m)) return e;
    return normi(ctx, as<aMatrix>(m));
  });
}
