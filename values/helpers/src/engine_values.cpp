#include "valuehelpers/engine_values.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/c_locale.h"
#include "valuehelpers/list_operations.h"
#include "valuehelpers/value_kinds.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

namespace {

bool is_matrix(const sAnyval* v) { return is_kind(v, Mat) || is_kind(v, UMat); }

int64_t cell_index(const sMatrix* m, int i, int j) { return i + int64_t{m->_anr} * j; }

// Element (i, j) as a value: the value it refers to, or a new number of both cells.
Anyval* element_value(ItsAllocator* gc, const sMatrix* m, int i, int j) {
  if (sAnyval* embedded = matrix_element_slot(m, i, j)) return static_cast<Anyval*>(embedded);
  return value_of(make_number(gc, plain_number(*matrix_element_real(m, i, j)),
                              *matrix_element_imag(m, i, j)));
}

// The matrices being folded around the current one (a chain on the machine stack).
struct Folding {
  const sMatrix* matrix;
  const Folding* outer;
  int depth;
};

// Deeper nesting than this is not folded (the value is answered unchanged).
constexpr int MAX_FOLD_DEPTH = 1000;

bool is_being_folded(const sMatrix* m, const Folding* folding) {
  for (; folding != nullptr; folding = folding->outer)
    if (folding->matrix == m) return true;
  return false;
}

Anyval* fold(ItsAllocator* gc, Anyval* value, const Folding* outer);

// The element as the folding sees it: a nested matrix folded first.
Anyval* folded_element(ItsAllocator* gc, const sMatrix* m, int i, int j, const Folding* here) {
  Anyval* e = element_value(gc, m, i, j);
  return is_matrix(e) ? fold(gc, e, here) : e;
}

// Stores the value part v of an element at (i, j) of the result.
void store_part(ItsAllocator* gc, sMatrix* result, int i, int j, Anyval* v) {
  const int64_t k = cell_index(result, i, j);
  if (is_kind(v, Num)) {
    const scalar_val& z = as<sComplex>(v)->data;
    result->data.rvp[k] = z.rp;
    if (result->data.ivp == nullptr && z.ip != 0)
      result->data.ivp = aMatrix::mkDbl(gc, result->data.dims[0] * result->data.dims[1]);
    if (result->data.ivp != nullptr) result->data.ivp[k] = z.ip;
    return;
  }
  embed_element(result, k, v);
}

Anyval* fold(ItsAllocator* gc, Anyval* value, const Folding* outer) {
  if (!is_matrix(value)) return value;
  const auto* m = as<sMatrix>(value);
  const int rows = m->data.dims[0];
  const int cols = m->data.dims[1];
  const int depth = outer != nullptr ? outer->depth + 1 : 0;
  if (rows < 1 || cols < 1 || depth > MAX_FOLD_DEPTH || is_being_folded(m, outer)) return value;
  const Folding here{m, outer, depth};

  Anyval* first = folded_element(gc, m, 0, 0, &here);
  if (!is_kind(first, UnitedValue)) return value;
  const sAnyval* unit = as<sPair>(first)->_second;

  aMatrix* result = aMatrix::mk(gc, rows, cols, nullptr, nullptr);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      Anyval* e = (i == 0 && j == 0) ? first : folded_element(gc, m, i, j, &here);
      if (!is_kind(e, UnitedValue) || !units_equal(as<sPair>(e)->_second, unit)) return value;
      store_part(gc, result, i, j, static_cast<Anyval*>(as<sPair>(e)->_first));
    }
  }
  return value_of(aUnitedValue::mk(gc, static_cast<Anyval*>(const_cast<sAnyval*>(unit)),
                                   value_of(result)));
}

}  // namespace

Cons* cons_list_of(ItsAllocator* gc, int n, ...) {
  if (n <= 0) return nullptr;
  Cons* first = nullptr;
  Cons* last = nullptr;
  va_list args;
  va_start(args, n);
  try {
    for (int k = 0; k < n; ++k) {
      Cons* cell = Cons::mk(gc, va_arg(args, Anyval*), nullptr);
      if (last == nullptr)
        first = cell;
      else
        last->_tl = cell;
      last = cell;
    }
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
  return first;
}

Cons* engine_cons_reverse_copy(ItsAllocator* gc, const sCons* list) { return cons_reverse_copy(gc, list); }

void set_number(sComplex* record, double re, double im) {
  record->type = Num;
  record->data.rp = canonical_outside_double(re);
  record->data.ip = canonical_outside_double(im);
}

aComplex* make_number(ItsAllocator* gc, double re, double im) {
  sComplex* z = nullptr;
  if (FAILED(gc->mkComplex(&z)) || z == nullptr) throw_gc_alloc_failure();
  set_number(z, re, im);
  return static_cast<aComplex*>(z);
}

const double* matrix_element_real(const sMatrix* m, int i, int j) {
  return column_major_elem(m->data.rvp, m->_anr, i, j);
}

const double* matrix_element_imag(const sMatrix* m, int i, int j) {
  return column_major_elem(m->data.ivp, m->_anr, i, j);
}

sAnyval* matrix_element_slot(const sMatrix* m, int i, int j) {
  if (m->data.rvp == nullptr) return nullptr;
  return embedded_value(*matrix_element_real(m, i, j));
}

Anyval* united_matrix_from_elements(ItsAllocator* gc, Anyval* value) {
  return fold(gc, value, nullptr);
}

void* gc_alloc_checked(size_t size, ItsAllocator* gc) {
  if (size > INT32_MAX) throw_gc_alloc_failure();
  unsigned char* block = nullptr;
  if (FAILED(gc->gcAlloc(&block, static_cast<int32_t>(size))) || block == nullptr)
    throw_gc_alloc_failure();
  return block;
}

bool units_equal(const sAnyval* a, const sAnyval* b) {
  if (!is_kind(a, Unit) || !is_kind(b, Unit)) return false;
  const UnitPowers& x = as<sUnit>(a)->_powers;
  const UnitPowers& y = as<sUnit>(b)->_powers;
  for (int k = 0; k < 9; ++k)
    if (!(x.dims[k] == y.dims[k])) return false;
  return true;
}

Anyval* replace_identifiers(ItsAllocator* gc, Anyval* v, const Cons* from, const Cons* to) {
  if (is_kind(v, Id)) {
    for (; from != nullptr && to != nullptr; from = from->tl(), to = to->tl())
      if (is_kind(from->hd(), Id) &&
          std::strcmp(identifier_name(from->hd()), identifier_name(v)) == 0)
        return to->hd();
    return v;
  }
  if (is_kind(v, APair))
    return value_of(aPair::mk(gc, replace_identifiers(gc, static_cast<Anyval*>(as<sPair>(v)->_first), from, to),
                              replace_identifiers(gc, static_cast<Anyval*>(as<sPair>(v)->_second), from, to)));
  if (!is_kind(v, List)) return v;
  Cons* cells = nullptr;
  for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
    cells = Cons::mk(gc, replace_identifiers(gc, static_cast<Anyval*>(c->_hd), from, to), cells);
  return value_of(aList::mk(gc, engine_cons_reverse_copy(gc, cells), as<sList>(v)->_error));
}

Anyval* big_number_to_complex(ItsAllocator* gc, const sAnyval* big) {
  // The record holds the pair of texts, then its approximate number.
  const sAnyval* pair = as<sPair>(big)->_first;
  double parts[2] = {0, 0};
  const sAnyval* texts[2] = {nullptr, nullptr};
  if (is_kind(pair, APair)) {
    texts[0] = as<sPair>(pair)->_first;
    texts[1] = as<sPair>(pair)->_second;
  }
  ts::ScopedCLocale c_locale;
  for (int k = 0; k < 2; ++k) {
    if (!is_kind(texts[k], Str)) continue;
    double d = 0;
    if (std::sscanf(as<sString>(texts[k])->data.val, "%lg", &d) != 1) continue;
    if (!std::isfinite(d)) return value_of(mkError(gc, keys::OVERFLOW, 0, 0));
    parts[k] = d;
  }
  return value_of(make_number(gc, parts[0], parts[1]));
}
