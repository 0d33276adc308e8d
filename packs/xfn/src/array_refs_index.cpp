// Index values and the array records shared by the array reading and writing entries.
#include <cmath>
#include <cstring>

#include "array_refs_internal.h"
#include "valuehelpers/range_values.h"
#include "valuehelpers/text_parsing.h"
#include "values/embedded.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "xfn/array_refs.h"

namespace {

constexpr double WHOLE_TOLERANCE = 1e-10;

// The real number that an index value stands for; false when it stands for none.
bool index_number(const Anyval* v, double& out) {
  switch (v->type) {
    case Num:
      out = as<sComplex>(v)->data.rp;
      return as<sComplex>(v)->data.ip == 0;
    case SymExpr:
    case BigComplex:
      // The double at the start of the text, as "%lf" reads it.
      return parse_real_prefix(real_number_text(v), out) > 0;
    default:
      return false;
  }
}

}  // namespace

bool is_index_value(const Anyval* v) {
  return xfn_arrays::is_kind(v, Num) || xfn_arrays::is_kind(v, SymExpr) ||
         xfn_arrays::is_kind(v, BigComplex);
}

bool is_range_token(const Anyval* v) {
  if (!xfn_arrays::is_kind(v, Id)) return false;
  const char* name = as<aIdentifier>(v)->name();
  return name != nullptr && std::strcmp(name, dotdot_STRING) == 0;
}

int index_from_value(const Anyval* v, const char* key, int limit) {
  double x = 0;
  if (is_index_value(v) && index_number(v, x)) {
    const double d = x - array_origin;
    const double whole = std::nearbyint(d);
    // The whole number itself must lie below the limit too: d a hair below the limit would
    // otherwise name the element just past the end.
    if (d >= 0 && d < limit && whole < limit && std::fabs(d - whole) <= WHOLE_TOLERANCE)
      return static_cast<int>(whole);
  }
  if (key != nullptr) throw key;
  return -1;
}

namespace xfn_arrays {

aMatrix* new_matrix(ItsAllocator* gc, int64_t rows, int64_t cols, bool real, bool imaginary) {
  const int64_t count = rows * cols;
  // The plane's byte count is a 32-bit field.
  if (rows < 0 || cols < 0 || count > INT32_MAX / 8) throw keys::SIZE_TOO_LARGE;
  double* planes[2] = {nullptr, nullptr};
  const bool wanted[2] = {real, imaginary};
  for (int k = 0; k < 2; ++k)
    if (wanted[k] &&
        (FAILED(gc->mkDblVec(&planes[k], static_cast<int32_t>(count))) || planes[k] == nullptr))
      throw_gc_alloc_failure();
  sMatrix* m = nullptr;
  if (FAILED(gc->mkMatrix(&m, planes[0], planes[1], static_cast<int32_t>(rows),
                          static_cast<int32_t>(cols), static_cast<int32_t>(count * 8))) ||
      m == nullptr)
    throw_gc_alloc_failure();
  return static_cast<aMatrix*>(m);
}

aMatrix* copy_elements(ItsAllocator* gc, const aMatrix* m, int64_t first, int64_t step,
                       int64_t count, int32_t rows, int32_t cols) {
  aMatrix* out = new_matrix(gc, rows, cols, m->data.rvp != nullptr, m->data.ivp != nullptr);
  for (int64_t k = 0; k < count; ++k) {
    const int64_t at = first + k * step;
    if (m->data.ivp != nullptr) out->data.ivp[k] = m->data.ivp[at];
    if (m->data.rvp == nullptr) continue;
    const double e = m->data.rvp[at];
    out->data.rvp[k] = e;
    if (sAnyval* held = embedded_value(e)) {
      out->_flags |= MATRIX_HAS_EMBEDDED;
      add_holder(held);
    }
  }
  return out;
}

}  // namespace xfn_arrays
