#include "valueops/matrix_literals.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/c_locale.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "valueops/plane_store.h"
#include "valuetemplates/template_matrix.h"

namespace {

// Any record (they all begin with their kind).
bool is_kind(const void* record, BaseType kind) {
  const auto* v = static_cast<const sAnyval*>(record);
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}

enum class WholeNumber { value, too_large, not_whole };

// The library's integer rule: a magnitude above 2147483647 is too large; a value within
// 1e-10 of a whole number is that number with its sign; anything else (NaN too) is not whole.
WholeNumber whole_number(double v, int& out) {
  if (std::isnan(v)) return WholeNumber::not_whole;
  const double magnitude = std::fabs(v);
  if (magnitude > 2147483647.0) return WholeNumber::too_large;
  const double nearest = std::floor(magnitude + 0.5);
  if (std::fabs(magnitude - nearest) > 1e-10) return WholeNumber::not_whole;
  out = static_cast<int>(v < 0 ? -nearest : nearest);
  return WholeNumber::value;
}

// Only the characters of `allowed` (and digits) in the text.
bool only_number_text(const char* text, const char* allowed) {
  for (const char* p = text; *p != '\0'; ++p)
    if (!(*p >= '0' && *p <= '9') && std::strchr(allowed, *p) == nullptr) return false;
  return true;
}

// The text read as "%lf" reads it; false when it begins no number.
bool read_double(const char* text, double& value) {
  char* end = nullptr;
  value = ts::crt_strtod(text, &end);
  return end != text;
}

// A row or column count of a literal: 0 when the value gives no whole number.
int literal_count(const sAnyval* v) {
  int n = 0;
  double d = 0;
  if (is_kind(v, Num)) {
    const scalar_val& z = as<sComplex>(v)->data;
    if (std::fabs(z.ip) < 1e-10 && whole_number(z.rp, n) == WholeNumber::value) return n;
  } else if (is_kind(v, BigComplex)) {
    return integer_from_big_number(as<aBigComplex>(v), nullptr);
  } else if (is_kind(v, SymExpr)) {
    const char* text = as<sSymbolicExpression>(v)->data.val;
    if (text != nullptr && only_number_text(text, " \t\n\r-.") && read_double(text, d) &&
        whole_number(d, n) == WholeNumber::value)
      return n;
  }
  return 0;
}

bool is_matrix_literal(const sAnyval* v) {
  if (!is_kind(v, List)) return false;
  const sCons* c = as<sList>(v)->_list;
  if (c == nullptr || c->_tl == nullptr || c->_tl->_tl == nullptr) return false;
  const sAnyval* head = c->_hd;
  if (!is_kind(head, Id)) return false;
  const char* name = as<aIdentifier>(head)->name();
  return name != nullptr && std::strcmp(name, "-mkMatrix") == 0;
}

// True when the chain holds at least n cells.
bool has_cells(const sCons* c, int64_t n) {
  for (; n > 0; --n, c = c->_tl)
    if (c == nullptr) return false;
  return true;
}

// Stores one converted element at (row, col).
void store_element(ItsAllocator* gc, aMatrix* m, int row, int col, Anyval* e) {
  const int64_t at = row + static_cast<int64_t>(col) * m->_anr;
  if (e == nullptr || is_pseudo_pointer(e)) {
    m->data.rvp[at] = 0;
  } else if (e->type == Num) {
    const scalar_val& z = as<sComplex>(e)->data;
    m->data.rvp[at] = canonical_outside_double(z.rp);
    plane_store_lazy(gc, m->data.ivp, col, row, m->_anr, m->data.allocSize,
                     canonical_outside_double(z.ip));
  } else {
    embed_element(m, at, e);
  }
}

}  // namespace

Anyval* matrix_from_literal_form(ItsAllocator* gc, Anyval* value) {
  if (!is_matrix_literal(value)) return value;
  const sCons* counts = as<sList>(value)->_list->_tl;
  const int rows = literal_count(counts->_hd);
  const int cols = literal_count(counts->_tl->_hd);
  const sCons* element = counts->_tl->_tl;
  // Counted before anything is made: a short list (or a nonsensical shape) stays a list,
  // and no element is converted or marked shared for nothing.
  if (rows <= 0 || cols <= 0 || !has_cells(element, int64_t{rows} * cols)) return value;
  aMatrix* m = new_real_matrix(gc, rows, cols);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      store_element(gc, m, i, j, matrix_from_literal_form(gc, static_cast<Anyval*>(element->_hd)));
      element = element->_tl;
    }
  }
  return reinterpret_cast<Anyval*>(m);
}

Anyval* matrix_to_literal_form(ItsAllocator* gc, Anyval* value, bool column_order) {
  return matrix_literal_list(gc, value, column_order, nullptr);
}

int integer_from_big_number(const aBigComplex* b, const char* key) {
  auto refuse = [key]() -> int {
    if (key != nullptr) throw key;
    return 0;
  };
  if (!is_kind(b, BigComplex) || !is_kind(b->_first, APair)) return refuse();
  const sPair* texts = as<sPair>(b->_first);
  if (texts->_second != nullptr) return refuse();
  if (!is_kind(texts->_first, Str)) return refuse();
  const char* text = as<sString>(texts->_first)->data.val;
  double d = 0;
  if (text == nullptr || !only_number_text(text, ". -") || !read_double(text, d))
    return refuse();
  int n = 0;
  switch (whole_number(d, n)) {
    case WholeNumber::value: return n;
    case WholeNumber::too_large: return 0;
    case WholeNumber::not_whole: break;
  }
  return refuse();
}

aMatrix* new_real_matrix(ItsAllocator* gc, int rows, int cols) {
  const int64_t count = int64_t{rows} * cols;
  if (rows < 0 || cols < 0 || count > INT32_MAX / 8) raise_allocation_failure();
  // The plane comes from mkDblVec, the collector's traced kind: it may come to hold embedded
  // values, which a plain collected block would hide from the collector.
  double* plane = nullptr;
  try {
    if (FAILED(gc->mkDblVec(&plane, static_cast<int32_t>(count > 0 ? count : 1))) ||
        plane == nullptr)
      raise_allocation_failure();
  } catch (const char*) {
    raise_allocation_failure();
  }
  sMatrix* m = nullptr;
  if (FAILED(gc->mkMatrix(&m, plane, nullptr, rows, cols, static_cast<int32_t>(count * 8))) ||
      m == nullptr)
    raise_allocation_failure();
  return static_cast<aMatrix*>(m);
}

void raise_allocation_failure() { throw_gc_alloc_failure(); }
