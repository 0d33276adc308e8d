// Writing array elements and columns, growing the target as needed.
#include <algorithm>

#include "array_refs_internal.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "xfn/array_refs.h"
#include "valueops/engine_support.h"
#include "valueops/matrix_literals.h"
#include "valueops/units.h"

namespace {

using xfn_arrays::is_kind;
using xfn_arrays::is_matrix;

// The engine's ORIGIN, set for the length of one call and restored on every exit.
class ScopedArrayOrigin {
 public:
  explicit ScopedArrayOrigin(double origin) : saved_(array_origin) { set_origin(origin); }
  ~ScopedArrayOrigin() { set_origin(saved_); }
  ScopedArrayOrigin(const ScopedArrayOrigin&) = delete;
  ScopedArrayOrigin& operator=(const ScopedArrayOrigin&) = delete;

 private:
  double saved_;
};

bool has_imaginary_part(const Anyval* v) {
  return is_kind(v, Num) && as<sComplex>(v)->data.ip != 0;
}

bool is_vector(const Anyval* v) { return is_matrix(v) && as<sMatrix>(v)->data.dims[1] == 1; }

// The column that the number x names, for whole-column assignment.
int column_number(const Anyval* x) {
  if (!is_kind(x, Num)) throw keys::INDEX_OUT_OF_BOUNDS_ARG[9];
  return index_from_value(x, keys::INDEX_OUT_OF_BOUNDS_ARG[9], ARRAY_WRITE_INDEX_LIMIT);
}

}  // namespace

aMatrix* grow_target_matrix(ItsAllocator* gc, Anyval* t, int r, int c, bool need_real,
                            bool need_imaginary) {
  if (!is_matrix(t)) {
    t = matrix_from_literal_form(gc, t);
    if (!is_matrix(t))
      return xfn_arrays::new_matrix(gc, int64_t{r} + 1, int64_t{c} + 1, need_real, need_imaginary);
  }
  aMatrix* m = as<aMatrix>(t);
  if (m->_copy_on_write_info != 0) {
    aMatrix* copy = nullptr;
    return ResizeMatrix(gc, m, r, c, need_real, need_imaginary, &copy) ? copy : nullptr;
  }
  const bool missing_plane =
      (need_real && m->data.rvp == nullptr) || (need_imaginary && m->data.ivp == nullptr);
  // The allocator's resize also adds a missing plane and ties large planes to the record.
  if (r >= m->rows() || c >= m->cols() || missing_plane)
    return ResizeMatrix(gc, m, r, c, need_real, need_imaginary, nullptr) ? m : nullptr;
  return m;
}

void store_element(XfnCallContext*, Anyval* v, aMatrix* m, int r, int c) {
  const int64_t at = r + int64_t{c} * m->_anr;
  if (is_kind(v, Num)) {
    const scalar_val& z = as<sComplex>(v)->data;
    if (m->data.rvp != nullptr) m->data.rvp[at] = z.rp;
    if (m->data.ivp != nullptr) m->data.ivp[at] = z.ip;
    return;
  }
  m->_flags |= MATRIX_HAS_EMBEDDED;
  if (xfn_arrays::is_array_record(v)) {
    xfn_arrays::add_holder(v);
    as<sMatrix>(v)->_flags |= MATRIX_SHARED;
  }
  m->data.rvp[at] = make_embedded(v);
  if (m->data.ivp != nullptr) m->data.ivp[at] = 0;
}

Anyval* set_aref(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count < 3) return error_value(ctx, keys::TOO_FEW_ARGUMENTS);
  if (count > 4) return error_value(ctx, keys::TOO_MANY_ARGUMENTS);
  return count == 3 ? set_aref_1(ctx, args[0], args[1], args[2])
                    : set_aref_2(ctx, args[0], args[1], args[2], args[3]);
}

Anyval* set_aref_1(XfnCallContext* ctx, Anyval* v, Anyval* m, Anyval* i) {
  if (is_index_value(i)) {
    const int r = index_from_value(i, keys::INDEX_OUT_OF_BOUNDS_ARG[3], ARRAY_WRITE_INDEX_LIMIT);
    // Refused before anything grows, so that a refused target is left as it was.
    if (is_matrix(m) && as<sMatrix>(m)->data.dims[1] >= 2) throw keys::MUST_BE_VECTOR_ARG[1];
    aMatrix* t = grow_target_matrix(ctx->gc, m, r, 0, true, has_imaginary_part(v));
    if (t == nullptr) return error_value(ctx, keys::OUT_OF_MEMORY);
    if (t->cols() >= 2) throw keys::MUST_BE_VECTOR_ARG[1];
    store_element(ctx, v, t, r, 0);
    return value_of(t);
  }
  if (is_range_token(i)) return error_value(ctx, keys::CANNOT_BE_DEFINED);
  return error_value(ctx, keys::INDEX_OUT_OF_BOUNDS, 3);
}

Anyval* set_aref_2(XfnCallContext* ctx, Anyval* v, Anyval* m, Anyval* i, Anyval* j) {
  if (is_index_value(i)) {
    if (is_range_token(j)) return set_aref_row(ctx, v, m, i);
    if (!is_index_value(j)) return error_value(ctx, keys::INDEX_OUT_OF_BOUNDS, 4);
    const int r = index_from_value(i, keys::INDEX_OUT_OF_BOUNDS_ARG[3], ARRAY_WRITE_INDEX_LIMIT);
    const int c = index_from_value(j, keys::INDEX_OUT_OF_BOUNDS_ARG[4], ARRAY_WRITE_INDEX_LIMIT);
    aMatrix* t = grow_target_matrix(ctx->gc, m, r, c, true, has_imaginary_part(v));
    if (t == nullptr) return error_value(ctx, keys::OUT_OF_MEMORY);
    store_element(ctx, v, t, r, c);
    return value_of(t);
  }
  if (is_range_token(i)) {
    if (is_kind(j, Num)) return set_aref_column(ctx, v, m, j);
    if (is_range_token(j)) return error_value(ctx, keys::CANNOT_BE_DEFINED);
    return error_value(ctx, keys::INDEX_OUT_OF_BOUNDS, 4);
  }
  return error_value(ctx, keys::INDEX_OUT_OF_BOUNDS, 3);
}

Anyval* set_aref_column(XfnCallContext* ctx, Anyval* v, Anyval* m, Anyval* x) {
  const int c = column_number(x);
  if (!is_vector(v)) {
    if (is_kind(v, Num) && !is_matrix(m))
      return value_of(aMatrix::mk(ctx->gc, 0, c, as<aComplex>(v)));
    return error_value(ctx, keys::MUST_BE_VECTOR, 1);
  }
  const aMatrix* source = as<aMatrix>(v);
  const int n = source->rows();
  aMatrix* t = grow_target_matrix(ctx->gc, m, std::max(n - 1, 0), c, source->data.rvp != nullptr,
                                  source->data.ivp != nullptr);
  if (t == nullptr) return error_value(ctx, keys::OUT_OF_MEMORY);
  double* re = t->data.rvp != nullptr ? t->data.rvp + int64_t{c} * t->_anr : nullptr;
  double* im = t->data.ivp != nullptr ? t->data.ivp + int64_t{c} * t->_anr : nullptr;
  for (int k = 0; k < n; ++k) {
    const double e = source->data.rvp != nullptr ? source->data.rvp[k] : 0.0;
    if (re != nullptr) re[k] = e;
    if (im != nullptr) im[k] = source->data.ivp != nullptr ? source->data.ivp[k] : 0.0;
    if (sAnyval* held = embedded_value(e)) {
      t->_flags |= MATRIX_HAS_EMBEDDED;
      xfn_arrays::add_holder(held);
    }
  }
  return value_of(t);
}

Anyval* set_aref_row(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*) {
  return error_value(ctx, keys::NOT_IMPLEMENTED, 1);
}

Anyval* set_symbolic_subscript(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count < 4) return error_value(ctx, keys::TOO_FEW_ARGUMENTS);
  if (count > 5) return error_value(ctx, keys::TOO_MANY_ARGUMENTS);
  const ScopedArrayOrigin origin(0);
  return count == 4 ? set_aref_1(ctx, args[0], args[1], args[3])
                    : set_aref_2(ctx, args[0], args[1], args[3], args[4]);
}

Anyval* SetArefDims(XfnCallContext* ctx, Anyval* target, Anyval* first, Anyval* second) {
  if (is_matrix(target)) return EqDims(ctx, first, second);
  if (is_kind(second, Unit)) return second;
  return error_value(ctx, keys::MUST_BE_UNIT, 2);
}
