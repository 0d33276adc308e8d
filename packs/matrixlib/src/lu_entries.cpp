// The built-ins "lu" (the factors P, L, U of a square matrix) and "lsolve" (M x = v).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "entries.h"
#include "matrixkernels/inverse.h"
#include "matrixkernels/matrix_values.h"
#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using namespace matrixlib_detail;

namespace {

// [P L U] (n x 3n, both planes) from the decomposed n x n matrix a and 0-based pivots.
Anyval* pack_factors(XfnCallContext* ctx, const aMatrix* a, const double* pivots) {
  const int64_t n = a->rows();
  std::unique_ptr<int64_t[]> source = work_array<int64_t>(n);
  if (!source) return value_of(sError_OutOfMemory);
  aMatrix* r = new_matrix(ctx->gc, n, 3 * n, true);
  if (r == nullptr) return value_of(sError_OutOfMemory);

  // source[i]: the row of M that row i of the factors came from; P (i, source[i]) = 1.
  for (int64_t i = 0; i < n; ++i) source[i] = i;
  for (int64_t k = 0; k < n; ++k) std::swap(source[k], source[static_cast<int64_t>(pivots[k])]);

  const int64_t lda = a->_anr;
  const double* ar = a->data.rvp;
  const double* ai = a->data.ivp;
  double* pr = r->data.rvp;
  double* lr = pr + n * n;
  double* ur = lr + n * n;
  double* li = r->data.ivp + n * n;
  double* ui = li + n * n;
  for (int64_t i = 0; i < n; ++i) pr[i + source[i] * n] = 1.0;
  for (int64_t j = 0; j < n; ++j) {
    for (int64_t i = 0; i <= j; ++i) {
      ur[i + j * n] = ar[i + j * lda];
      ui[i + j * n] = ai[i + j * lda];
    }
    lr[j + j * n] = 1.0;
    for (int64_t i = j + 1; i < n; ++i) {
      lr[i + j * n] = ar[i + j * lda];
      li[i + j * n] = ai[i + j * lda];
    }
  }
  return value_of(r);
}

// The factors of M (square or not: a non-square M fails in the decomposition).
Anyval* lu_factors(XfnCallContext* ctx, aMatrix* m) {
  const int64_t n = m->rows();
  std::unique_ptr<double[]> pivots = work_array(n);
  if (!pivots) return value_of(sError_OutOfMemory);
  std::fill_n(pivots.get(), n, 0.0);
  aMatrix* a = nullptr;
  if (const char* key = complex_copy(ctx, m, a)) return error_value(ctx->gc, key);
  double parity = 1.0;
  const char* key = nullptr;
  if (m->data.ivp != nullptr) {
    key = clud(a, pivots.get(), parity, false);
    if (key == nullptr)
      for (int64_t k = 0; k < n; ++k) pivots[k] -= 1;
  } else {
    key = lu_decompose(a, pivots.get(), parity, false);
  }
  if (key != nullptr) return error_value(ctx->gc, key);
  return pack_factors(ctx, a, pivots.get());
}

// x for M x = v on copies: complex when either has an imaginary plane, else real.
Anyval* solve(XfnCallContext* ctx, aMatrix* m, aMatrix* v) {
  const bool complex = m->data.ivp != nullptr || v->data.ivp != nullptr;
  const auto copy = complex ? complex_copy : real_copy;
  aMatrix* mc = nullptr;
  aMatrix* x = nullptr;
  if (const char* key = copy(ctx, m, mc)) return error_value(ctx->gc, key);
  if (const char* key = copy(ctx, v, x)) return error_value(ctx->gc, key);
  if (const char* key = complex ? clsolve(mc, x) : solve_real(mc, x)) return error_value(ctx->gc, key);
  return value_of(x);
}

}  // namespace

Anyval* lu(XfnCallContext* ctx, Anyval* m) {
  if (!is_kind(m, Mat)) return error_value(ctx->gc, keys::MUST_BE_ARRAY);
  aMatrix* a = as<aMatrix>(m);
  if (a->rows() < a->cols()) return error_value(ctx->gc, keys::MUST_BE_SQUARE, 1);
  if (is_nested(a)) return error_value(ctx->gc, keys::MAY_NOT_BE_NESTED, 1);
  if (holds_nan(a)) return nan_error(ctx->gc);
  return lu_factors(ctx, a);
}

Anyval* lsolve(XfnCallContext* ctx, Anyval* m, Anyval* v) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(m, Mat)) return error_value(ctx->gc, keys::MUST_BE_ARRAY, 1);
    if (!is_kind(v, Mat) || as<aMatrix>(v)->cols() > 1) return error_value(ctx->gc, keys::MUST_BE_VECTOR, 2);
    aMatrix* a = as<aMatrix>(m);
    aMatrix* b = as<aMatrix>(v);
    if (a->rows() != a->cols()) return error_value(ctx->gc, keys::MUST_BE_SQUARE, 1);
    if (b->rows() != a->cols()) return error_value(ctx->gc, keys::INCOMPATIBLE_DIMENSION, 0, 2);
    if (is_nested(a)) return error_value(ctx->gc, keys::MAY_NOT_BE_NESTED, 1);
    if (is_nested(b)) return error_value(ctx->gc, keys::MAY_NOT_BE_NESTED, 2);
    if (holds_nan(a) || holds_nan(b)) return nan_error(ctx->gc);
    return solve(ctx, a, b);
  });
}
