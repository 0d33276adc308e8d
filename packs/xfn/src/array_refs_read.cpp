// Reading array elements, rows and columns.
#include "array_refs_internal.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "xfn/array_refs.h"
#include "valueops/constructors.h"

namespace {


// Element [r, c]: an embedded value itself (one more holder when it is an array), else a new
// number.
Anyval* element_at(XfnCallContext* ctx, const aMatrix* m, int r, int c) {
  const int64_t at = r + int64_t{c} * m->_anr;
  const double re = m->data.rvp != nullptr ? m->data.rvp[at] : 0.0;
  if (sAnyval* held = embedded_value(re)) {
    xfn_arrays::add_holder(held);
    return static_cast<Anyval*>(held);
  }
  const double im = m->data.ivp != nullptr ? m->data.ivp[at] : 0.0;
  return reinterpret_cast<Anyval*>(mkComplex(ctx, plain_number(re), im));
}

Anyval* column_copy(XfnCallContext* ctx, const aMatrix* m, int c) {
  const int64_t stored = m->cols() > 0 ? m->rows() : 0;  // an array without columns reads none
  return reinterpret_cast<Anyval*>(
      xfn_arrays::copy_elements(ctx->gc, m, int64_t{c} * m->_anr, 1, stored, m->rows(), 1));
}

Anyval* row_copy(XfnCallContext* ctx, const aMatrix* m, int r) {
  return reinterpret_cast<Anyval*>(
      xfn_arrays::copy_elements(ctx->gc, m, r, m->_anr, m->cols(), 1, m->cols()));
}

// Row and column limits: an array without columns has no elements to read.
int row_limit(const aMatrix* m) { return m->cols() > 0 ? m->rows() : 0; }
int column_limit(const aMatrix* m) { return m->rows() > 0 ? m->cols() : 0; }

}  // namespace

Anyval* aref(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count < 2) return error_value(ctx, keys::TOO_FEW_ARGUMENTS);
  if (count > 3) return error_value(ctx, keys::TOO_MANY_ARGUMENTS);
  return count == 2 ? aref_1(ctx, args[0], args[1]) : aref_2(ctx, args[0], args[1], args[2]);
}

Anyval* aref_1(XfnCallContext* ctx, Anyval* m, Anyval* i) {
  if (!xfn_arrays::is_matrix(m)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
  const aMatrix* a = as<aMatrix>(m);
  if (is_index_value(i)) {
    const int r = index_from_value(i, keys::INDEX_OUT_OF_BOUNDS_ARG[2], row_limit(a));
    return element_at(ctx, a, r, 0);
  }
  if (is_range_token(i)) return column_copy(ctx, a, 0);
  return error_value(ctx, keys::INDEX_OUT_OF_BOUNDS, 2);
}

Anyval* aref_2(XfnCallContext* ctx, Anyval* m, Anyval* i, Anyval* j) {
  if (!xfn_arrays::is_matrix(m)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
  const aMatrix* a = as<aMatrix>(m);
  if (is_index_value(i)) {
    const int r = index_from_value(i, keys::INDEX_OUT_OF_BOUNDS_ARG[2], row_limit(a));
    if (is_index_value(j))
      return element_at(ctx, a, r, index_from_value(j, keys::INDEX_OUT_OF_BOUNDS_ARG[3], column_limit(a)));
    if (is_range_token(j)) return row_copy(ctx, a, r);
    return error_value(ctx, keys::INDEX_OUT_OF_BOUNDS, 3);
  }
  if (is_range_token(i)) {
    if (is_index_value(j))
      return column_copy(ctx, a, index_from_value(j, keys::INDEX_OUT_OF_BOUNDS_ARG[3], column_limit(a)));
    if (is_range_token(j)) return m;
    return error_value(ctx, keys::INDEX_OUT_OF_BOUNDS, 3);
  }
  return error_value(ctx, keys::INDEX_OUT_OF_BOUNDS, 2);
}

Anyval* colref(XfnCallContext* ctx, Anyval* m, Anyval* j) {
  if (!xfn_arrays::is_matrix(m)) return error_value(ctx, keys::MUST_BE_ARRAY, 1);
  const aMatrix* a = as<aMatrix>(m);
  if (!is_index_value(j)) return error_value(ctx, keys::MUST_BE_INTEGER, 2);
  return column_copy(ctx, a, index_from_value(j, keys::INDEX_OUT_OF_BOUNDS_ARG[2], a->cols()));
}
