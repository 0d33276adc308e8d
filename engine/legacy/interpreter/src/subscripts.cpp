// Subscripts: reading an element, a row, a column or the whole matrix, and assigning an element
// or a column of a local matrix. Indices arrive 0-based ("..": all rows or all columns).
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "element_rules.h"
#include "evaluator.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace legacy {

namespace {

// Integer text: digits, '.', ' ' and '-' only, integral within 1e-10.
bool integer_of_text(const char* text, int64_t* out) {
  if (text == nullptr || *text == '\0') return false;
  for (const char* p = text; *p != '\0'; ++p)
    if (!((*p >= '0' && *p <= '9') || *p == '.' || *p == ' ' || *p == '-')) return false;
  char* end = nullptr;
  const double x = std::strtod(text, &end);
  const double r = std::nearbyint(x);
  if (end == text || std::fabs(r - x) > 1e-10) return false;
  *out = std::fabs(r) > 2147483647.0 ? 0 : static_cast<int64_t>(r);
  return true;
}

double* new_plane(ItsAllocator* gc, int64_t n) {
  double* plane = nullptr;
  if (n <= 0 || n > INT32_MAX || FAILED(gc->mkDblVec(&plane, static_cast<int32_t>(n)))) return nullptr;
  for (int64_t k = 0; k < n; ++k) plane[k] = 0;
  return plane;
}

// The element (i, j) as a value of its own.
Anyval* element_of(ItsAllocator* gc, const sMatrix* m, int32_t i, int32_t j) {
  if (Anyval* embedded = value_of(matrix_element_slot(m, i, j))) return embedded;
  return value_of(make_number(gc, *matrix_element_real(m, i, j), *matrix_element_imag(m, i, j)));
}

// Rows [r0, r0 + rows) and columns [c0, c0 + cols) of m as a new matrix.
Anyval* part_of(ItsAllocator* gc, const sMatrix* m, int32_t r0, int32_t rows, int32_t c0, int32_t cols) {
  double* real = new_plane(gc, static_cast<int64_t>(rows) * cols);
  double* imag = m->data.ivp != nullptr ? new_plane(gc, static_cast<int64_t>(rows) * cols) : nullptr;
  if (real == nullptr || (m->data.ivp != nullptr && imag == nullptr)) return value_of(sError_OutOfMemory);
  aMatrix* out = aMatrix::mk(gc, rows, cols, real, imag);
  for (int32_t j = 0; j < cols; ++j)
    for (int32_t i = 0; i < rows; ++i) {
      const int64_t at = i + static_cast<int64_t>(j) * out->_anr;
      real[at] = *matrix_element_real(m, r0 + i, c0 + j);
      if (imag != nullptr) imag[at] = *matrix_element_imag(m, r0 + i, c0 + j);
    }
  out->_flags |= m->_flags & MATRIX_HAS_EMBEDDED;
  return value_of(out);
}

// Lays the elements of an owned matrix out for rows x cols within its planes: columns move
// outward from the last, the new elements are zero.
void grow_in_place(sMatrix* m, int64_t rows, int64_t cols) {
  const int64_t old_rows = m->data.dims[0];
  const int64_t old_cols = m->data.dims[1];
  const int64_t stride = old_cols == 1 ? old_rows : m->_anr;
  for (double* plane : {m->data.rvp, m->data.ivp}) {
    if (plane == nullptr) continue;
    // The first column and an unchanged stride stay where they are.
    for (int64_t j = stride == rows ? 0 : old_cols; j-- > 1;)
      for (int64_t i = old_rows; i-- > 0;) plane[i + j * rows] = plane[i + j * stride];
    for (int64_t j = 0; j < cols; ++j)
      for (int64_t i = j < old_cols ? old_rows : 0; i < rows; ++i) plane[i + j * rows] = 0;
  }
  m->data.dims[0] = static_cast<int32_t>(rows);
  m->data.dims[1] = static_cast<int32_t>(cols);
  m->_anr = static_cast<int32_t>(rows);
}

}  // namespace

const char* index_of(const Anyval* v, int64_t* index) {
  *index = 0;
  if (is_kind(v, Num)) {
    const scalar_val& z = as<sComplex>(v)->data;
    if (z.ip != 0) return keys::MUST_BE_REAL;
    if (!(z.rp <= 2147483647.0 && z.rp >= -2147483648.0)) return keys::MUST_BE_INTEGER;
    const double r = std::nearbyint(z.rp);
    if (std::fabs(r - z.rp) > 1e-10 || r > 16000000 || r < -16000000) return keys::MUST_BE_INTEGER;
    *index = static_cast<int64_t>(r);
    return nullptr;
  }
  if (is_kind(v, SymExpr)) {
    if (!integer_of_text(as<sSymbolicExpression>(v)->data.val, index)) return "must be an integer";
    return nullptr;
  }
  return "must be an integer";
}

Anyval* Evaluator::read_subscripts(const sSubscript* s, Anyval* frame, bool negative_fails,
                                   Subscripts* out) {
  const int32_t location = s->subs != nullptr ? s->subs->_error : 0;
  const sAnyval* given[2] = {};
  int n = 0;
  for (const sCons* c = s->subs != nullptr ? s->subs->_list : nullptr; c != nullptr && n < 2; c = c->_tl)
    given[n++] = c->_hd;
  if (n == 0) return error(keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, s->_error);
  out->n = n;
  for (int k = n; k-- > 0;) {
    if (is_named(given[k], "..")) {
      out->all[k] = true;
      continue;
    }
    Anyval* v = eval(static_cast<Anyval*>(const_cast<sAnyval*>(given[k])), frame);
    if (unwinding(v)) return v;
    if (const char* key = index_of(v, &out->index[k])) return error(key, location);
    if (negative_fails && out->index[k] < 0) return error(keys::INDEX_OUT_OF_BOUNDS, location);
  }
  return nullptr;
}

Anyval* Evaluator::eval_subscript(Anyval* form, Anyval* frame) {
  const sSubscript* s = as<sSubscript>(form);
  // A local's matrix is read in place: only its element, row or column leaves.
  Anyval** own = is_kind(s->matrix, Id) && as<sIdentifier>(s->matrix)->_idtype == 0
                     ? local_cell(frame, as<sIdentifier>(s->matrix)->_local)
                     : nullptr;
  Anyval* m = own != nullptr && *own != nullptr ? *own : eval(static_cast<Anyval*>(s->matrix), frame);
  if (unwinding(m)) return m;
  if (!is_kind(m, Mat)) return error("must be matrix", 0);
  const sMatrix* matrix = as<sMatrix>(m);
  const int32_t location = s->subs != nullptr ? s->subs->_error : 0;
  Subscripts read;
  if (Anyval* failed = read_subscripts(s, frame, false, &read)) return failed;
  const int n = read.n;
  const bool* all = read.all;
  const int64_t* index = read.index;
  const int32_t rows = matrix->data.dims[0];
  const int32_t cols = matrix->data.dims[1];
  if (n == 1 && cols != 1) return error(keys::MUST_BE_VECTOR, 0);
  if (index[0] < 0 || index[1] < 0) return error(keys::INDEX_OUT_OF_BOUNDS, location);
  if (all[0] && all[1]) {
    as<sMatrix>(m)->_flags |= MATRIX_SHARED;
    return m;
  }
  if ((!all[0] && index[0] >= rows) || (!all[1] && index[1] >= cols))
    return error(keys::INDEX_OUT_OF_BOUNDS, s->_error, 2);
  const int32_t i = static_cast<int32_t>(index[0]);
  const int32_t j = static_cast<int32_t>(index[1]);
  if (all[0]) return part_of(s_.gc, matrix, 0, rows, j, 1);
  if (all[1]) return part_of(s_.gc, matrix, i, 1, 0, cols);
  return element_of(s_.gc, matrix, i, j);
}

// target := value for a subscript of a local: the local gets a new matrix (never the one other
// values share), grown with zeros to take the index.
Anyval* Evaluator::assign_element(const sSubscript* target, Anyval* value, Anyval* frame) {
  if (!is_kind(target->matrix, Id) || as<sIdentifier>(target->matrix)->_idtype != 0) return error("IllegalLValue", 0);
  Anyval** cell = local_cell(frame, as<sIdentifier>(target->matrix)->_local);
  if (cell == nullptr) return error(keys::UNDEFINED_VARIABLE, as<sIdentifier>(target->matrix)->_error);
  Subscripts read;
  if (Anyval* failed = read_subscripts(target, frame, true, &read)) return failed;
  const int n = read.n;
  const bool* all = read.all;
  const int64_t* index = read.index;
  // Whole rows are assigned as a column: M[.., j] := column vector.
  if (all[1] || (all[0] && n == 1)) return error(keys::ILLEGAL_CONTEXT, 0);
  const sMatrix* old = is_kind(*cell, Mat) ? as<sMatrix>(*cell) : nullptr;
  const int32_t old_rows = old != nullptr ? old->data.dims[0] : 0;
  const int32_t old_cols = old != nullptr ? old->data.dims[1] : 0;
  // One index names an element of a column only; checked before anything changes.
  if (n == 1 && old_cols > 1) return error(keys::MUST_BE_VECTOR, 0);
  const sMatrix* column = nullptr;
  if (all[0]) {
    if (!is_kind(value, Mat) || as<sMatrix>(value)->data.dims[1] != 1) return error(keys::MUST_BE_VECTOR, 0);
    column = as<sMatrix>(value);
    if (old != nullptr && column->data.dims[0] != old_rows && old_rows > 1)
      return error(keys::ARRAY_SIZE_MISMATCH, 0);
  }
  const int64_t rows = all[0] ? (column->data.dims[0] > old_rows ? column->data.dims[0] : old_rows)
                              : (index[0] + 1 > old_rows ? index[0] + 1 : old_rows);
  const int64_t cols = index[1] + 1 > old_cols ? index[1] + 1 : old_cols;
  if (rows * cols > MATRIX_ELEMENT_LIMIT) return error(keys::OUT_OF_MEMORY, 0);
  const bool complex = (old != nullptr && old->data.ivp != nullptr) ||
                       (is_kind(value, Num) && as<sComplex>(value)->data.ip != 0) ||
                       (column != nullptr && column->data.ivp != nullptr);
  // A matrix that only this local holds changes in place while it has room (a column keeps
  // room for as many elements again, so that growing it element by element stays linear; the
  // range-assignment loop reserves its result's room).
  sMatrix* fresh = nullptr;
  const bool owned = old != nullptr && (old->_flags & MATRIX_LOCAL_OWNED) != 0 &&
                     (old->_flags & MATRIX_SHARED) == 0 && old->_copy_on_write_info == 0;
  const int64_t room = old != nullptr ? old->data.allocSize / static_cast<int64_t>(sizeof(double)) : 0;
  if (owned && (!complex || old->data.ivp != nullptr) &&
      ((rows == old_rows && cols == old_cols) ||
       (rows * cols <= room && (old_cols == 1 || old->_anr <= rows)))) {
    fresh = const_cast<sMatrix*>(old);
    if (rows != old_rows || cols != old_cols) grow_in_place(fresh, rows, cols);
  } else {
    const int64_t size = cols == 1 && rows > old_rows && rows <= 8000000 ? 2 * rows : rows * cols;
    double* real_plane = new_plane(s_.gc, size);
    double* imag_plane = complex ? new_plane(s_.gc, size) : nullptr;
    if (real_plane == nullptr || (complex && imag_plane == nullptr)) return value_of(sError_OutOfMemory);
    fresh = aMatrix::mk(s_.gc, static_cast<int>(rows), static_cast<int>(cols), real_plane, imag_plane,
                        static_cast<unsigned>(size * static_cast<int64_t>(sizeof(double))));
    for (int32_t j = 0; j < old_cols; ++j)
      for (int32_t i = 0; i < old_rows; ++i) {
        const int64_t at = i + static_cast<int64_t>(j) * fresh->_anr;
        real_plane[at] = *matrix_element_real(old, i, j);
        if (imag_plane != nullptr) imag_plane[at] = *matrix_element_imag(old, i, j);
      }
    if (old != nullptr) fresh->_flags |= old->_flags & MATRIX_HAS_EMBEDDED;
    fresh->_flags |= MATRIX_LOCAL_OWNED;
  }
  double* real = fresh->data.rvp;
  double* imag = fresh->data.ivp;
  if (column != nullptr) fresh->_flags |= column->_flags & MATRIX_HAS_EMBEDDED;
  auto put = [&](int64_t i, int64_t j, sAnyval* v, double re, double im) {
    const int64_t at = i + j * fresh->_anr;
    if (v != nullptr && !is_kind(v, Num)) {
      if (is_kind(v, Mat)) {
        ++as<sMatrix>(v)->_copy_on_write_info;
        as<sMatrix>(v)->_flags |= MATRIX_SHARED;
      }
      real[at] = make_embedded(v);
      fresh->_flags |= MATRIX_HAS_EMBEDDED;
      return;
    }
    real[at] = v != nullptr ? as<sComplex>(v)->data.rp : re;
    if (imag != nullptr) imag[at] = v != nullptr ? as<sComplex>(v)->data.ip : im;
  };
  if (column != nullptr) {
    for (int32_t i = 0; i < column->data.dims[0]; ++i)
      put(i, index[1], nullptr, *matrix_element_real(column, i, 0), *matrix_element_imag(column, i, 0));
  } else {
    put(index[0], index[1], value, 0, 0);
  }
  *cell = value_of(static_cast<aMatrix*>(fresh));
  return value;
}

}  // namespace legacy
