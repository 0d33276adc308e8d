// The transpose operator "-Transpose" and its kernel.
#include <algorithm>

#include "matrixlib/shape.h"
#include "shape_values.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

namespace {

// Square tiles keep both the columns read and the columns written in cache.
constexpr int64_t TILE = 32;

// Element (i, j) of `from` (rows x cols, column stride `stride`) goes to (j, i) of `to`
// (cols x rows, packed: column stride cols).
void transpose_plane(const double* from, int64_t stride, int64_t rows, int64_t cols, double* to) {
  for (int64_t j0 = 0; j0 < cols; j0 += TILE) {
    const int64_t j1 = std::min(cols, j0 + TILE);
    for (int64_t i0 = 0; i0 < rows; i0 += TILE) {
      const int64_t i1 = std::min(rows, i0 + TILE);
      for (int64_t i = i0; i < i1; ++i) {
        double* target = to + i * cols;  // column i of the result
        for (int64_t j = j0; j < j1; ++j) target[j] = from[i + j * stride];
      }
    }
  }
}

}  // namespace

Anyval* transpose(XfnCallContext* ctx, aMatrix* a) {
  ItsAllocator* gc = ctx->gc;
  const int64_t rows = a->rows();
  const int64_t cols = a->cols();
  const int64_t n = shape_values::plane_elements(rows, cols);
  shape_values::Planes planes(gc);
  const bool made = planes.fill_like(a, n, [&](const double* from, double* to) {
    transpose_plane(from, a->_anr, rows, cols, to);
  });
  if (!made) return value_of(sError_OutOfMemory);
  aMatrix* result = planes.adopt(static_cast<int>(cols), static_cast<int>(rows), 0,
                                 static_cast<uint32_t>(n * 8));
  if (result == nullptr) return value_of(sError_OutOfMemory);
  result->_flags |= a->_flags & MATRIX_HAS_EMBEDDED;
  return value_of(result);
}

Anyval* transpose(XfnCallContext* ctx, Anyval* a) {
  if (!shape_values::is_matrix(a)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
  return transpose(ctx, as<aMatrix>(a));
}
