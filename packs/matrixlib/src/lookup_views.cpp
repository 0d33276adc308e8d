#include "lookup_views.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "shape_values.h"
#include "values/embedded.h"
#include "values/errors.h"

namespace lookup_views {
namespace {

constexpr const char* MATRIX_VALUE = "matrix[value]";
constexpr const char* MATRIX_STRING = "matrix[string]";
constexpr const char* MATRIX_COMPLEX = "matrix[complex]";
constexpr double WHOLE_TOLERANCE = 1e-10;

const sAnyval* held_value(const aMatrix* m, int64_t i, int64_t j) {
  return embedded_value(shape_values::element(m->data.rvp, m->_anr, i, j));
}

bool is_embedded_string(const aMatrix* m, int64_t i, int64_t j) {
  const sAnyval* held = held_value(m, i, j);
  return held != nullptr && held->type == Str;
}

// Calls test(i, j) on every element of the part; false as soon as one answers false.
template <class Test>
bool all_of(const aMatrix* m, Part part, Test test) {
  const int64_t rows = part == Part::first_row ? std::min(m->rows(), 1) : m->rows();
  const int64_t cols = part == Part::first_column ? std::min(m->cols(), 1) : m->cols();
  for (int64_t j = 0; j < cols; ++j)
    for (int64_t i = 0; i < rows; ++i)
      if (!test(i, j)) return false;
  return true;
}

}  // namespace

aMatrix* matrix_value(Anyval* v) {
  if (!shape_values::is_matrix(v)) throw Xfn::bad_cast(MATRIX_VALUE, v);
  return as<aMatrix>(v);
}

aMatrix* string_matrix(Anyval* v, Part part) {
  if (!shape_values::is_matrix(v))
    throw Xfn::bad_cast(part == Part::whole ? MATRIX_STRING : MATRIX_VALUE, v);
  aMatrix* m = as<aMatrix>(v);
  bool ok = true;
  if (part == Part::whole && m->cols() > 0) {
    ok = matrixlib_detail::is_nested(m) && m->data.ivp == nullptr && m->data.rvp != nullptr;
  }
  ok = ok && all_of(m, part, [m](int64_t i, int64_t j) { return is_embedded_string(m, i, j); });
  if (!ok) throw Xfn::bad_cast(MATRIX_STRING, v);
  return m;
}

aMatrix* complex_matrix(Anyval* v, Part part) {
  if (!shape_values::is_matrix(v))
    throw Xfn::bad_cast(part == Part::whole ? MATRIX_COMPLEX : MATRIX_VALUE, v);
  aMatrix* m = as<aMatrix>(v);
  const bool ok =
      part == Part::whole
          ? !matrixlib_detail::is_nested(m)
          : all_of(m, part, [m](int64_t i, int64_t j) { return held_value(m, i, j) == nullptr; });
  if (!ok) throw Xfn::bad_cast(MATRIX_COMPLEX, v);
  return m;
}

int whole_number(Anyval* v) {
  if (!shape_values::is_number(v)) throw Xfn::bad_cast("int", v);
  const scalar_val& z = as<aComplex>(v)->data;
  double whole = 0.0;
  const double fraction = std::modf(z.rp, &whole);
  if (!(std::fabs(z.ip) <= WHOLE_TOLERANCE) || !(std::fabs(fraction) <= WHOLE_TOLERANCE) ||
      !(whole >= -2147483648.0 && whole <= 2147483647.0))
    throw Xfn::bad_cast("int", v);
  return static_cast<int>(whole);
}

bool Key::accepts(const Anyval* z) {
  return shape_values::is_string(z) || shape_values::is_number(z);
}

Key::Key(const Anyval* z, double tolerance) : tolerance_(tolerance) {
  if (shape_values::is_string(z)) {
    text_ = as<aString>(z)->text();
  } else {
    re_ = as<aComplex>(z)->data.rp;
    im_ = as<aComplex>(z)->data.ip;
  }
}

bool Key::matches(const aMatrix* m, int64_t i, int64_t j) const {
  const double x = shape_values::element(m->data.rvp, m->_anr, i, j);
  if (text_ != nullptr) {
    const sAnyval* held = embedded_value(x);
    return held != nullptr && held->type == Str &&
           std::strcmp(as<aString>(held)->text(), text_) == 0;
  }
  if (is_embedded(x)) return false;
  const double dr = re_ - plain_number(x);
  const double di = im_ - shape_values::element(m->data.ivp, m->_anr, i, j);
  return std::hypot(dr, di) <= tolerance_;
}

aMatrix* matrix_for_key(const Key& key, Anyval* v, Part part) {
  return key.is_string() ? string_matrix(v, part) : complex_matrix(v, part);
}

aMatrix* new_result(ItsAllocator* gc, int rows, int cols, bool imag) {
  aMatrix* m = matrixlib_detail::new_matrix(gc, rows, cols, imag);
  if (m == nullptr) throw_gc_alloc_failure();
  m->_copy_on_write_info = 1;
  return m;
}

aMatrix* gather(ItsAllocator* gc, const aMatrix* m, const Places& places) {
  aMatrix* r = new_result(gc, static_cast<int>(places.size()), 1, true);
  for (size_t k = 0; k < places.size(); ++k) {
    const auto [i, j] = places[k];
    r->data.rvp[k] = shape_values::element(m->data.rvp, m->_anr, i, j);
    r->data.ivp[k] = shape_values::element(m->data.ivp, m->_anr, i, j);
  }
  if (matrixlib_detail::is_nested(m)) r->_flags |= MATRIX_HAS_EMBEDDED;
  return r;
}

}  // namespace lookup_views
