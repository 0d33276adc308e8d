// Index ranges and "submatrix".
#include "matrixlib/submatrix.h"

#include <cmath>
#include <cstdlib>

#include "shape_values.h"
#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

namespace {

// True when some element of the first rows of each column holds an embedded value.
bool holds_embedded(const double* plane, int64_t rows, int64_t cols) {
  if (plane == nullptr) return false;
  for (int64_t k = 0; k < rows * cols; ++k)
    if (is_embedded(plane[k])) return true;
  return false;
}

// Copies the range into a packed plane of rows x cols.
void copy_range(const double* from, int64_t stride, int r0, int sr, int c0, int sc, int64_t rows,
                int64_t cols, double* to) {
  for (int64_t k = 0; k < cols; ++k) {
    const double* column = from + (c0 + k * sc) * stride;
    double* target = to + k * rows;
    if (sr > 0) {
      shape_values::copy_words(target, column + r0, rows);
    } else {
      for (int64_t l = 0; l < rows; ++l) target[l] = column[r0 - l];
    }
  }
}

}  // namespace

Anyval* matrix_index_range(aMatrix* s, ItsAllocator* gc, int r0, int r1, int c0, int c1) {
  if (r0 < 0 || c0 < 0) return error_value(gc, keys::INVALID_INDEX, r0 < 0 ? 2 : 4);
  if (r1 < 0 || c1 < 0) return error_value(gc, keys::INVALID_INDEX, r1 < 0 ? 3 : 5);
  if (r1 >= s->rows() || c1 >= s->cols())
    return error_value(gc, keys::UPPER_INDEX_OUT_OF_BOUNDS, r1 >= s->rows() ? 3 : 5);
  if (r0 >= s->rows() || c0 >= s->cols())
    return error_value(gc, keys::UPPER_INDEX_OUT_OF_BOUNDS, r0 >= s->rows() ? 2 : 4);

  const int64_t rows = std::abs(int64_t{r1} - r0) + 1;
  const int64_t cols = std::abs(int64_t{c1} - c0) + 1;
  const int sr = r1 >= r0 ? 1 : -1;
  const int sc = c1 >= c0 ? 1 : -1;
  const int64_t n = rows * cols;  // within s, so within the plane size limits

  shape_values::Planes planes(gc);
  const bool made = planes.fill_like(s, n, [&](const double* from, double* to) {
    copy_range(from, s->_anr, r0, sr, c0, sc, rows, cols, to);
  });
  if (!made) return value_of(sError_OutOfMemory);
  aMatrix* result = planes.adopt(static_cast<int>(rows), static_cast<int>(cols), 0,
                                 static_cast<uint32_t>(n * 8));
  if (result == nullptr) return value_of(sError_OutOfMemory);
  if (matrixlib_detail::is_nested(s) && holds_embedded(result->data.rvp, rows, cols))
    result->_flags |= MATRIX_HAS_EMBEDDED;
  return value_of(result);
}

namespace {

// One index argument of "submatrix", checked against [o, o + extent).
struct Index {
  double given;  // the real part as given
  int offset;    // 0-based position once checked
};

// Null when the index is usable, else its error value.
Anyval* check_index(XfnCallContext* ctx, Anyval* v, int argno, double o, int extent, Index& out) {
  const scalar_val& z = as<aComplex>(v)->data;
  if (z.ip != 0) return error_value(ctx, keys::MUST_BE_REAL, argno);
  if (z.rp > 2147483647.0) return error_value(ctx, keys::INTEGER_TOO_LARGE, argno);
  const double index = std::trunc(z.rp);
  // Also refuses NaN and values below INT32_MIN.
  if (!(o <= index && index < o + extent)) return error_value(ctx, keys::INVALID_DIMENSION, argno);
  out = {z.rp, static_cast<int>(index - o)};
  return nullptr;
}

// The 1 x 1 matrix of element (i, j) of a.
Anyval* single_element(XfnCallContext* ctx, const aMatrix* a, int i, int j) {
  ItsAllocator* gc = ctx->gc;
  const double x = shape_values::element(a->data.rvp, a->_anr, i, j);
  sAnyval* held = embedded_value(x);
  shape_values::Planes planes(gc);
  const bool number_value = held != nullptr && held->type == Num;
  if (held == nullptr || number_value) {
    if (!planes.make(1, true, number_value || a->data.ivp != nullptr))
      return value_of(sError_OutOfMemory);
    if (number_value) {
      planes.re[0] = as<aComplex>(held)->data.rp;
      planes.im[0] = as<aComplex>(held)->data.ip;
    } else {
      planes.re[0] = plain_number(x);
      if (planes.im != nullptr) planes.im[0] = shape_values::element(a->data.ivp, a->_anr, i, j);
    }
    aMatrix* m = planes.adopt(1, 1, 0, 8);
    return m != nullptr ? value_of(m) : value_of(sError_OutOfMemory);
  }
  if (!planes.make(1, true, false)) return value_of(sError_OutOfMemory);
  planes.re[0] = x;
  aMatrix* m = planes.adopt(1, 1, 0, 8);
  if (m == nullptr) return value_of(sError_OutOfMemory);
  m->_flags |= MATRIX_HAS_EMBEDDED;
  if (held->type == Mat || held->type == UMat) {
    sMatrix* nested = reinterpret_cast<sMatrix*>(held);
    ++nested->_copy_on_write_info;
    nested->_flags |= MATRIX_SHARED;
  }
  return value_of(m);
}

}  // namespace

Anyval* submatrix(XfnCallContext* ctx, Anyval* a, Anyval* ir, Anyval* jr, Anyval* ic,
                  Anyval* jc, Anyval* origin) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!shape_values::is_matrix(a)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
    Anyval* given[4] = {ir, jr, ic, jc};
    for (int k = 0; k < 4; ++k)
      if (!shape_values::is_number(given[k])) return error_value(ctx, keys::NON_SCALAR_VALUE, k + 2);
    aMatrix* m = as<aMatrix>(a);
    const double o = shape_values::real_part(origin);
    Index index[4];
    for (int k = 0; k < 4; ++k) {
      const int extent = k < 2 ? m->rows() : m->cols();
      if (Anyval* e = check_index(ctx, given[k], k + 2, o, extent, index[k])) return e;
    }
    if (index[0].given != index[1].given || index[2].given != index[3].given)
      return matrix_index_range(m, ctx->gc, index[0].offset, index[1].offset, index[2].offset,
                                index[3].offset);
    return single_element(ctx, m, index[0].offset, index[2].offset);
  });
}
