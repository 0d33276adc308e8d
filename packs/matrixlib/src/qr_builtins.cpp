// The built-ins "qr" ([Q R] side by side) and "rank", and the rank kernel the generalised
// eigenvalue front ends share.
#include <algorithm>
#include <cmath>

#include "matrixkernels/matrix_values.h"
#include "matrixlib/qr.h"
#include "matrixlib/svd.h"
#include "norms_support.h"
#include "svd_scaled.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using matrixlib_detail::is_kind;
using matrixlib_detail::is_nested;

namespace {

// The argument tests both built-ins make after the kind test; null when A may go on.
Anyval* real_flat_error(XfnCallContext* ctx, aMatrix* a) {
  if (a->data.ivp != nullptr) return error_value(ctx, keys::MUST_BE_REAL, 1);
  if (is_nested(a)) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 1);
  if (matrixlib_detail::holds_nan(a)) return matrixlib_detail::nan_error(ctx->gc);
  return nullptr;
}

Anyval* qr_kernel(XfnCallContext* ctx, aMatrix* a) {
  if (Anyval* e = real_flat_error(ctx, a)) return e;
  try {
    aMatrix* q = nullptr;
    aMatrix* r = nullptr;
    if (const char* key = givens_qr(ctx, a, &q, &r)) return error_value(ctx, key);
    aMatrix* result = nullptr;
    if (!pack_two_r(ctx, q, r, result) || result == nullptr) return value_of(sError_OutOfMemory);
    return value_of(result);
  } catch (const char* key) {
    return error_value(ctx, key);
  }
}

}  // namespace

Anyval* matrix_rank(XfnCallContext* ctx, aMatrix* a, int& rank) {
  rank = 0;
  try {
    const int m = a->rows();
    const int n = a->cols();
    aMatrix* work = nullptr;
    // svd_values wants at least as many rows as columns; the rank is the transpose's.
    const char* key = m < n ? Mtrans(ctx, a, work) : matrix_copy(ctx, a, work);
    // The values in the scaled units: the relative test needs no others, and they exist where
    // those of A would leave the double range.
    int scale = 0;
    if (key == nullptr) key = svd_values_scaled(work, scale);
    if (key != nullptr) return error_value(ctx, key);
    const double* diagonal = work->data.rvp;
    if (diagonal == nullptr) return nullptr;  // an all-zero matrix
    const int64_t step = work->_anr + 1;
    const double s0 = diagonal[0];
    if (s0 == 0) return nullptr;
    const double tol = negligible_singular_value(s0, m, n);
    for (int i = 0; i < work->cols(); ++i)
      if (std::fabs(diagonal[i * step]) > tol) ++rank;
    return nullptr;
  } catch (const char* key) {
    return error_value(ctx, key);
  }
}

Anyval* qr(XfnCallContext* ctx, Anyval* a) {
  if (!is_kind(a, Mat)) return value_of(patch_error(ctx, keys::MUST_BE_ARRAY, a, 1));
  return qr_kernel(ctx, as<aMatrix>(a));
}

Anyval* rank(XfnCallContext* ctx, Anyval* a) {
  if (!is_kind(a, Mat)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
  aMatrix* m = as<aMatrix>(a);
  if (Anyval* e = real_flat_error(ctx, m)) return e;
  int r = 0;
  if (Anyval* e = matrix_rank(ctx, m, r)) return e;
  return norms_support::real_number(ctx, r);
}
