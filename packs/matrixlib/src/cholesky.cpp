// Cholesky factorisation: the "cholesky" entry, its matrix overload and the factorisation.
#include "matrixlib/cholesky.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

#include "matrixkernels/matrix_values.h"
#include "values/errors.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using matrixlib_detail::is_kind;
using matrixlib_detail::holds_nan;
using matrixlib_detail::is_nested;
using matrixlib_detail::nan_error;

const char* cholesky_decompose(aMatrix* a) {
  const int n = a->rows();
  if (n <= 0) return nullptr;
  double* p = a->data.rvp;
  if (p == nullptr) return keys::NON_POSITIVE_DEFINITE_MATRIX;  // an all-zero matrix
  const int64_t ld = a->_anr;
  std::unique_ptr<double[]> diag(new (std::nothrow) double[static_cast<size_t>(n)]);
  if (!diag) return keys::OUT_OF_MEMORY;

  // Row i of L is built as column i of the upper triangle (L transposed), so every sum runs
  // down two columns; each element of the upper triangle is read just before it is replaced.
  // Sums are kept in extended precision.
  for (int i = 0; i < n; ++i) {
    const double* ci = p + i * ld;
    for (int j = i; j < n; ++j) {
      double* cj = p + j * ld;
      long double sum = cj[i];
      for (int k = 0; k < i; ++k) sum -= static_cast<long double>(ci[k]) * cj[k];
      if (i == j) {
        if (!(sum > 0)) return keys::NON_POSITIVE_DEFINITE_MATRIX;
        diag[i] = static_cast<double>(std::sqrt(sum));
      } else {
        cj[i] = static_cast<double>(sum / diag[i]);
      }
    }
  }
  // Move L below the diagonal; zeros above it.
  for (int j = 0; j < n; ++j) {
    double* cj = p + j * ld;
    for (int i = 0; i < j; ++i) {
      p[j + i * ld] = cj[i];
      cj[i] = 0;
    }
    cj[j] = diag[j];
  }
  return nullptr;
}

Anyval* cholesky(XfnCallContext* ctx, aMatrix* m) {
  if (m->rows() != m->cols()) return error_value(ctx->gc, keys::MUST_BE_SQUARE, 1);
  if (m->data.ivp != nullptr) return error_value(ctx->gc, keys::MUST_BE_REAL, 1);
  if (is_nested(m)) return error_value(ctx->gc, keys::MAY_NOT_BE_NESTED, 1);
  if (holds_nan(m)) return nan_error(ctx->gc);
  aMatrix* l = nullptr;
  if (const char* key = matrix_copy(ctx, m, l)) return error_value(ctx->gc, key, 0);
  if (const char* key = cholesky_decompose(l)) return error_value(ctx->gc, key, 0);
  return value_of(l);
}

Anyval* cholesky(XfnCallContext* ctx, Anyval* m) {
  if (!is_kind(m, Mat)) return error_value(ctx->gc, keys::MUST_BE_ARRAY, 1);
  return cholesky(ctx, as<aMatrix>(m));
}
