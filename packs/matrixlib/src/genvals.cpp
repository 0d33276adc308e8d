// The built-ins "genvals" and "genvecs" over the QZ cores. When N is singular and M regular the
// pencil is solved the other way round, N x = mu M x, and lambda = 1 / mu; the values mu near
// zero (infinite lambda) are left out.
#include "matrixlib/genvals.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "matrixkernels/matrix_values.h"
#include "matrixlib/qr.h"
#include "matrixlib/qz.h"
#include "norms_support.h"
#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"
#include "values/matrix_helpers.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using namespace matrixlib_detail;

namespace {

constexpr double NEGLIGIBLE_MU = 1e-10;

// The argument tests of both built-ins, in their order; null when the pencil may go on.
Anyval* check_pencil(XfnCallContext* ctx, Anyval* m, Anyval* n) {
  if (!is_kind(m, Mat)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
  if (!is_kind(n, Mat)) return error_value(ctx, keys::MUST_BE_ARRAY, 2);
  aMatrix* a = as<aMatrix>(m);
  aMatrix* b = as<aMatrix>(n);
  if (a->data.ivp != nullptr) return error_value(ctx, keys::MUST_BE_REAL, 1);
  if (b->data.ivp != nullptr) return error_value(ctx, keys::MUST_BE_REAL, 2);
  if (a->rows() != a->cols()) return error_value(ctx, keys::MUST_BE_SQUARE, 1);
  if (b->rows() != b->cols()) return error_value(ctx, keys::MUST_BE_SQUARE, 2);
  if (a->rows() != b->rows()) return error_value(ctx, keys::INCOMPATIBLE_DIMENSIONS);
  if (is_nested(a)) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 1);
  if (is_nested(b)) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 2);
  if (holds_nan(a) || holds_nan(b)) return nan_error(ctx->gc);
  return nullptr;
}

double first_element(const aMatrix* a) { return a->data.rvp != nullptr ? a->data.rvp[0] : 0.0; }

// A new 1 x 1 real matrix holding x.
Anyval* one_by_one(XfnCallContext* ctx, double x) {
  aMatrix* r = new_matrix(ctx->gc, 1, 1, false);
  if (r == nullptr) return value_of(sError_OutOfMemory);
  r->data.rvp[0] = x;
  return value_of(r);
}

// Scratch copies of both matrices (with real planes) for the cores to destroy.
const char* copy_pencil(XfnCallContext* ctx, aMatrix* a, aMatrix* b, aMatrix*& ca, aMatrix*& cb) {
  if (const char* key = real_copy(ctx, a, ca)) return key;
  return real_copy(ctx, b, cb);
}

// Whether to solve the reciprocal problem: N rank-deficient and M of full rank. Null, or the
// rank kernel's error value.
Anyval* choose_reciprocal(XfnCallContext* ctx, aMatrix* a, aMatrix* b, bool& reciprocal) {
  int rank_a = 0;
  int rank_b = 0;
  if (Anyval* e = matrix_rank(ctx, a, rank_a)) return e;
  if (Anyval* e = matrix_rank(ctx, b, rank_b)) return e;
  const int k = a->rows();
  reciprocal = rank_b < k && rank_a >= k;
  return nullptr;
}

// The positions of the reciprocal values mu with |Re mu| above the negligible level.
std::vector<int> finite_positions(const aMatrix* mu, int count) {
  std::vector<int> kept;
  for (int k = 0; k < count; ++k)
    if (std::fabs(mu->data.rvp[k]) > NEGLIGIBLE_MU) kept.push_back(k);
  return kept;
}

Anyval* genvals_kernel(XfnCallContext* ctx, aMatrix* a, aMatrix* b) {
  if (a->rows() == 1) {
    const double m = first_element(a);
    const double n = first_element(b);
    if (m == 0 && n == 0) return error_value(ctx, keys::SINGULARITY);
    if (n == 0) return error_value(ctx, keys::NO_SOLUTION_FOUND);
    return one_by_one(ctx, m == 0 ? 0.0 : m / n);
  }
  aMatrix* ca = nullptr;
  aMatrix* cb = nullptr;
  if (const char* key = copy_pencil(ctx, a, b, ca, cb)) return error_value(ctx, key);
  bool reciprocal = false;
  if (Anyval* e = choose_reciprocal(ctx, ca, cb, reciprocal)) return e;

  aMatrix* values = nullptr;
  int count = 0;
  if (!reciprocal) {
    if (const char* key = genvals_qz(ctx, ca, cb, &values, &count)) return error_value(ctx, key);
    return count > 0 ? value_of(values) : error_value(ctx, keys::NO_SOLUTION_FOUND);
  }
  if (const char* key = genvals_qz(ctx, cb, ca, &values, &count)) return error_value(ctx, key);
  const std::vector<int> kept = count > 0 ? finite_positions(values, count) : std::vector<int>{};
  if (kept.empty()) return error_value(ctx, keys::NO_SOLUTION_FOUND);
  aMatrix* lambda = new_matrix(ctx->gc, static_cast<int64_t>(kept.size()), 1, true);
  if (lambda == nullptr) return value_of(sError_OutOfMemory);
  for (size_t k = 0; k < kept.size(); ++k) {
    const double re = values->data.rvp[kept[k]];
    const double im = values->data.ivp[kept[k]];
    const double d = re * re + im * im;
    lambda->data.rvp[k] = re / d;
    lambda->data.ivp[k] = -im / d;
  }
  return value_of(lambda);
}

Anyval* genvecs_kernel(XfnCallContext* ctx, aMatrix* a, aMatrix* b) {
  if (a->rows() == 1) {
    const double m = first_element(a);
    const double n = first_element(b);
    if (m == 0 && n == 0) return error_value(ctx, keys::SINGULARITY);
    if (m == 0 || n == 0) return error_value(ctx, keys::NO_SOLUTION_FOUND);
    return one_by_one(ctx, 1.0);
  }
  aMatrix* ca = nullptr;
  aMatrix* cb = nullptr;
  if (const char* key = copy_pencil(ctx, a, b, ca, cb)) return error_value(ctx, key);
  bool reciprocal = false;
  if (Anyval* e = choose_reciprocal(ctx, a, b, reciprocal)) return e;

  aMatrix* values = nullptr;
  aMatrix* vectors = nullptr;
  int count = 0;
  if (!reciprocal) {
    if (const char* key = genvecs_qz(ctx, ca, cb, &values, &vectors, &count))
      return error_value(ctx, key);
    if (count == 0) return error_value(ctx, keys::NO_SOLUTION_FOUND);
    renormalize_matrix_cols(vectors);
    return value_of(vectors);
  }
  if (const char* key = genvecs_qz(ctx, cb, ca, &values, &vectors, &count))
    return error_value(ctx, key);
  const std::vector<int> kept = count > 0 ? finite_positions(values, count) : std::vector<int>{};
  if (kept.empty()) return error_value(ctx, keys::NO_SOLUTION_FOUND);
  const int64_t rows = vectors->rows();
  aMatrix* result = new_matrix(ctx->gc, rows, static_cast<int64_t>(kept.size()), true);
  if (result == nullptr) return value_of(sError_OutOfMemory);
  for (size_t k = 0; k < kept.size(); ++k) {
    const int64_t from = kept[k] * static_cast<int64_t>(vectors->_anr);
    const int64_t to = static_cast<int64_t>(k) * rows;
    for (int64_t i = 0; i < rows; ++i) {
      result->data.rvp[to + i] = vectors->data.rvp[from + i];
      result->data.ivp[to + i] = vectors->data.ivp[from + i];
    }
  }
  renormalize_matrix_cols(result);
  return value_of(result);
}

}  // namespace

Anyval* genvals(XfnCallContext* ctx, Anyval* m, Anyval* n) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (Anyval* e = check_pencil(ctx, m, n)) return e;
    return genvals_kernel(ctx, as<aMatrix>(m), as<aMatrix>(n));
  });
}

Anyval* genvecs(XfnCallContext* ctx, Anyval* m, Anyval* n) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (Anyval* e = check_pencil(ctx, m, n)) return e;
    return genvecs_kernel(ctx, as<aMatrix>(m), as<aMatrix>(n));
  });
}
