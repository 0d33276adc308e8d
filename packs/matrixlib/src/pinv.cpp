// The built-in "geninv": V diag(1/w) U^T from the singular value decomposition A = U diag(w) V^T.
#include "matrixlib/pinv.h"

#include <cmath>
#include <cstdint>

#include "matrixkernels/matrix_values.h"
#include "matrixlib/svd.h"
#include "norms_support.h"
#include "svd_scaled.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using namespace matrixlib_detail;

const char* pseudo_inverse(XfnCallContext* ctx, aMatrix* a, double tol, aMatrix** result) {
  const int m = a->rows();
  const int n = a->cols();
  if (m < n) return keys::ROWS_LESS_THAN_COLUMNS;
  aMatrix* out = new_matrix(ctx->gc, n, m, false);
  aMatrix* v = out ? new_matrix(ctx->gc, n, n, false) : nullptr;
  aMatrix* w = v ? new_matrix(ctx->gc, n, 1, false) : nullptr;
  if (w == nullptr) return keys::OUT_OF_MEMORY;
  // A 2^-scale = U diag(w) V^T, so that A's pseudo-inverse is 2^-scale V diag(1/w) U^T: no
  // square overflows or vanishes for elements near the ends of the double range.
  int scale = 0;
  if (const char* key = svd_decompose_scaled(a, v, w, scale)) return key;

  // Column k of V scaled by 1/w[k], or cleared for a singular value of A not above tol. A
  // value within the decomposition's rounding of 0 (the rank's test: not above w[0] max(m, n)
  // eps) is 0: its reciprocal would be rounding noise, however small tol is.
  const double noise = negligible_singular_value(w->data.rvp[0], m, n);
  double* vp = v->data.rvp;
  for (int64_t k = 0; k < n; ++k) {
    const double s = w->data.rvp[k];
    double* column = vp + k * n;
    if (std::scalbn(static_cast<long double>(s), scale) > tol && s > noise) {
      for (int64_t i = 0; i < n; ++i) column[i] /= s;
    } else {
      for (int64_t i = 0; i < n; ++i) column[i] = 0.0;
    }
  }
  // Column j of the result: the sum over k of U(j, k) times column k of V.
  const double* up = a->data.rvp;
  const int64_t ldu = a->_anr;
  for (int64_t j = 0; j < m; ++j) {
    double* target = out->data.rvp + j * n;
    for (int64_t k = 0; k < n; ++k) {
      const double u = up[j + k * ldu];
      const double* column = vp + k * n;
      for (int64_t i = 0; i < n; ++i) target[i] += column[i] * u;
    }
    if (scale != 0)
      for (int64_t i = 0; i < n; ++i) target[i] = std::scalbn(target[i], -scale);
  }
  *result = out;
  return nullptr;
}

Anyval* geninv(XfnCallContext* ctx, Anyval* a, Anyval* tol) {
  if (!is_kind(a, Mat)) return error_value(ctx, keys::MUST_BE_ARRAY);
  aMatrix* matrix = as<aMatrix>(a);
  if (matrix->data.ivp != nullptr) return error_value(ctx, keys::MUST_BE_REAL, 1);
  if (is_nested(matrix)) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 1);
  if (holds_nan(matrix)) return nan_error(ctx->gc);
  const double tolerance = is_kind(tol, Num) ? as<aComplex>(tol)->data.rp : 0.0;
  try {
    aMatrix* copy = nullptr;
    aMatrix* result = nullptr;
    const char* key = real_copy(ctx, matrix, copy);
    if (key == nullptr) key = pseudo_inverse(ctx, copy, tolerance, &result);
    if (key != nullptr) return error_value(ctx, key);
    return value_of(result);
  } catch (const char* key) {
    return error_value(ctx, key);
  }
}
