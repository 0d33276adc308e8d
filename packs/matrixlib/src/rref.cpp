// The built-in "rref": a Gauss-Jordan reduction on a heap copy of the matrix, which the engine
// may interrupt between columns.
//
// The copy and the reduction are in extended precision: the tolerance, max(m, n) eps (at most
// 1e-10) times the largest row sum, lies above the rounding that elimination leaves in the
// columns of a rank-deficient matrix of moderate size only there; in doubles
// the residue of an exactly dependent row often exceeded it and showed as an extra pivot. A
// pivot must also exceed the same multiple of the largest magnitude its column has held.
//
// Row operations are done column by column: a pivot step updates each later column down its
// rows with the multipliers saved from the pivot column, the same arithmetic per element as
// subtracting whole rows.
#include "matrixlib/rref.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "matrixkernels/matrix_values.h"
#include "matrixlib/norms.h"
#include "norms_support.h"
#include "values/constants.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using matrixlib_detail::is_kind;
using matrixlib_detail::is_nested;
using matrixlib_detail::work_array;

namespace {

constexpr double MACHINE_EPSILON = 2.220446049250313e-16;  // 2^-52
constexpr double TOLERANCE_CAP = 1e-10;

bool interrupted(XfnCallContext* ctx) {
  return ctx->callback != nullptr && ctx->callback->ContinuingAction(1) == 1;
}

}  // namespace

int gauss_jordan_reduce(XfnCallContext* ctx, long double* a, int64_t m, int64_t n, double tol) {
  auto multipliers = work_array<long double>(m);
  auto largest = work_array<long double>(n);
  if (!multipliers || !largest) throw keys::OUT_OF_MEMORY;
  long double* f = multipliers.get();
  // The largest magnitude each column has held: what cancelled down to an element leaves
  // rounding of that size, which no pivot may be mistaken for (a column of large elements
  // reduced by a small pivot kept such a residue as an extra pivot).
  long double* held = largest.get();
  const long double noise =
      std::min(static_cast<double>(std::max(m, n)) * MACHINE_EPSILON, TOLERANCE_CAP);
  for (int64_t j = 0; j < n; ++j) {
    held[j] = 0;
    for (int64_t i = 0; i < m; ++i) held[j] = std::max(held[j], std::fabs(a[i + j * m]));
  }
  int64_t c = 0;  // the first column still without a pivot
  for (int64_t r = 0; r < m; ++r) {
    // The pivot: the first column from c whose largest remaining element exceeds tol.
    int64_t pc = c;
    int64_t pr = r;
    for (;; ++pc) {
      if (pc >= n) return 0;
      if (interrupted(ctx)) return 1;
      const long double* column = a + pc * m;
      pr = r;
      for (int64_t i = r + 1; i < m; ++i)
        if (std::fabs(column[i]) > std::fabs(column[pr])) pr = i;
      if (std::fabs(column[pr]) > std::max<long double>(tol, noise * held[pc])) break;
    }
    if (pr != r) {
      for (int64_t j = 0; j < n; ++j) std::swap(a[r + j * m], a[pr + j * m]);
    }
    long double* pivot_column = a + pc * m;
    const long double scale = 1 / pivot_column[r];
    for (int64_t i = 0; i < m; ++i) f[i] = pivot_column[i];
    for (int64_t i = 0; i < m; ++i) pivot_column[i] = 0.0;
    pivot_column[r] = 1.0;
    for (int64_t j = pc + 1; j < n; ++j) {
      long double* column = a + j * m;
      const long double x = column[r] * scale;
      column[r] = x;
      long double step = std::fabs(x);
      for (int64_t i = 0; i < r; ++i) {
        step = std::max(step, std::fabs(f[i] * x));
        column[i] -= f[i] * x;
      }
      for (int64_t i = r + 1; i < m; ++i) {
        step = std::max(step, std::fabs(f[i] * x));
        column[i] -= f[i] * x;
      }
      held[j] = std::max(held[j], step);
    }
    c = pc + 1;
  }
  return 0;
}

Anyval* rref(XfnCallContext* ctx, Anyval* a) {
  if (!is_kind(a, Mat)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
  aMatrix* matrix = as<aMatrix>(a);
  if (matrix->data.rvp == nullptr && matrix->data.ivp == nullptr) return a;
  if (matrix->data.ivp != nullptr) return error_value(ctx, keys::MUST_BE_REAL, 1);
  if (is_nested(matrix)) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 1);
  if (matrixlib_detail::holds_nan(matrix)) return matrixlib_detail::nan_error(ctx->gc);

  const int64_t m = matrix->rows();
  const int64_t n = matrix->cols();
  auto table = work_array<long double>(m * n);
  if (!table) return error_value(ctx, keys::OUT_OF_MEMORY);
  const int64_t ld = matrix->_anr;
  for (int64_t j = 0; j < n; ++j) {
    if (interrupted(ctx)) return error_value(ctx, keys::INTERRUPTED);
    std::copy_n(matrix->data.rvp + j * ld, m, table.get() + j * m);
  }

  // Relative to the largest row sum for every shape, the cap as well: scaling A moves no
  // pivot, and a rectangular matrix of large elements keeps the rank that rank finds (an
  // absolute tolerance left the rounding residue of a dependent row as an extra pivot).
  long double norm = 0.0;
  for (int64_t i = 0; i < m; ++i) {
    long double row = 0.0;
    for (int64_t j = 0; j < n; ++j) row += std::fabs(table.get()[i + j * m]);
    norm = std::max(norm, row);
  }
  const double tol =
      std::min(static_cast<double>(std::max(m, n)) * MACHINE_EPSILON, TOLERANCE_CAP) *
      static_cast<double>(norm);

  try {
    if (gauss_jordan_reduce(ctx, table.get(), m, n, tol) == 1) return error_value(ctx, keys::INTERRUPTED);
    aMatrix* result = matrixlib_detail::new_matrix(ctx->gc, m, n, false);
    if (result == nullptr) return value_of(sError_OutOfMemory);
    std::copy_n(table.get(), m * n, result->data.rvp);
    return value_of(result);
  } catch (const char* key) {
    return error_value(ctx, key);
  }
}
