// The real inverse, the inverse of a matrix value (real or complex), and its value entry.
#include <cstdint>
#include <cstring>
#include <memory>

#include "factor_inverse.h"
#include "lu_kernels.h"
#include "matrixkernels/matrix_values.h"
#include "matrixkernels/inverse.h"
#include "matrixkernels/real_lu_factor.h"
#include "valuehelpers/builtin_entry.h"
#include "values/errors.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using namespace matrixlib_detail;

const char* inv(XfnCallContext* ctx, aMatrix* m, aMatrix** result, bool strict) {
  if (m == nullptr || m->data.rvp == nullptr) return keys::UNKNOWN_ERROR_CAPITAL;
  if (m->rows() < 1 || m->cols() < 1) return keys::INVALID_DIMENSION;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  const int64_t n = m->rows();
  if (n > INT32_MAX / 8 / n) throw keys::SIZE_TOO_LARGE;
  // A failing allocator call raises the allocation-failure exception here.
  double* block = aMatrix::mkDbl(ctx->gc, static_cast<int>(n * n));
  if (block == nullptr) return keys::OUT_OF_MEMORY;
  aMatrix* r = aMatrix::mk(ctx->gc, static_cast<int>(n), static_cast<int>(n), block, nullptr,
                           static_cast<unsigned>(n * n * 8));
  *result = r;
  std::unique_ptr<double[]> pivots = work_array(n);
  if (!pivots) return keys::OUT_OF_MEMORY;

  // The factors in ordinary heap memory: work that no value holds needs no collector plane.
  std::unique_ptr<double[]> lu = work_array(n * n);
  std::unique_ptr<double[]> scales = work_array(n);
  if (!lu || !scales) return keys::OUT_OF_MEMORY;
  for (int64_t j = 0; j < n; ++j)
    std::memcpy(lu.get() + j * n, m->data.rvp + j * int64_t{m->_anr}, static_cast<size_t>(n) * sizeof(double));
  double parity = 1.0;
  if (const char* key = factor_real(lu.get(), n, n, scales.get(), pivots.get(), parity, strict))
    return key;

  if (!invert_factors(lu.get(), n, pivots.get(), block)) return keys::OUT_OF_MEMORY;
  *result = r;
  return nullptr;
}

Anyval* inv(XfnCallContext* ctx, aMatrix* m) {
  if (is_nested(m)) return value_of(mkError(ctx->gc, keys::MAY_NOT_BE_NESTED, 0, 0));
  if (m->rows() != m->cols()) return value_of(mkError(ctx->gc, keys::MUST_BE_SQUARE, 0, 0));
  if (holds_nan(m)) return nan_error(ctx->gc);
  aMatrix* r = nullptr;
  const char* key = nullptr;
  if (m->data.ivp != nullptr)
    key = cinv(ctx, m, &r, true);
  else if (m->data.rvp == nullptr)
    key = keys::SINGULAR_MATRIX;  // no plane at all: every element is 0
  else
    key = inv(ctx, m, &r, true);
  if (key != nullptr) return value_of(mkError(ctx->gc, key, 0, 0));
  return value_of(r);
}

Anyval* inv(XfnCallContext* ctx, Anyval* m) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (is_kind(m, Mat)) return inv(ctx, as<aMatrix>(m));
    if (is_kind(m, Fun) || is_kind(m, Lam) || is_kind(m, Rng))
      return value_of(mkError(ctx, keys::ILLEGAL_CONTEXT, 1, 0));
    return value_of(mkError(ctx, keys::MUST_BE_ARRAY, 1, 0));
  });
}
