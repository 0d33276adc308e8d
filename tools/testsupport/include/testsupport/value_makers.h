// Short constructors of engine values for tests: numbers, strings, lists, real matrices (from
// rows, or row-major element lists with an optional imaginary plane), columns, seeded random
// elements; readers of matrix elements and error values. Values made here are owned by the collector: keep them in
// local variables of the test body, not in fixture members (the collector does not scan the
// heap).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "values/allocator.h"
#include "values/views.h"

namespace ts::testing {

inline Anyval* num(ItsAllocator* gc, double re, double im = 0) {
  sComplex* z = nullptr;
  if (FAILED(gc->mkComplex(&z)) || z == nullptr) return nullptr;
  z->type = Num;
  z->data = {re, im};
  return reinterpret_cast<Anyval*>(z);
}

inline Anyval* str(ItsAllocator* gc, const char* text) {
  return reinterpret_cast<Anyval*>(aString::mk(gc, text));
}

// A list value of the given elements, in order.
inline Anyval* list(ItsAllocator* gc, std::initializer_list<Anyval*> items) {
  Cons* cells = nullptr;
  for (auto it = std::rbegin(items); it != std::rend(items); ++it) cells = Cons::mk(gc, *it, cells);
  return reinterpret_cast<Anyval*>(aList::mk(gc, cells, 0));
}

// A real matrix from its rows.
inline aMatrix* real_matrix(ItsAllocator* gc, std::initializer_list<std::initializer_list<double>> rows) {
  const int r = static_cast<int>(rows.size());
  const int c = r > 0 ? static_cast<int>(rows.begin()->size()) : 0;
  aMatrix* m = aMatrix::mk(gc, r, c, nullptr, nullptr);
  int i = 0;
  for (const auto& row : rows) {
    int j = 0;
    for (double x : row) m->data.rvp[i + static_cast<int64_t>(j++) * m->_anr] = x;
    ++i;
  }
  return m;
}

// The number's parts; NaN for anything that is not a number.
inline scalar_val number_of(const sAnyval* v) {
  if (v == nullptr || v->type != Num) return {__builtin_nan(""), __builtin_nan("")};
  return as<sComplex>(v)->data;
}

// A rows x cols matrix from its elements row by row (as [[a, b], [c, d]] reads); an empty re
// (im) leaves the real (imaginary) plane absent. A stride above rows leaves the rows past the
// shape holding `padding`. Null when the allocator gives nothing.
inline aMatrix* matrix_from_rows(ItsAllocator* gc, int rows, int cols, const std::vector<double>& re,
                                 const std::vector<double>& im = {}, int stride = 0,
                                 double padding = 0) {
  if (stride == 0) stride = rows;
  const int64_t n = static_cast<int64_t>(stride) * cols;
  double* planes[2] = {nullptr, nullptr};
  const std::vector<double>* given[2] = {&re, &im};
  for (int k = 0; k < 2; ++k) {
    if (given[k]->empty()) continue;
    if (FAILED(gc->mkDblVec(&planes[k], n < 1 ? 1 : static_cast<int32_t>(n))) || !planes[k])
      return nullptr;
    if (padding != 0)
      for (int64_t e = 0; e < n; ++e) planes[k][e] = padding;
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j)
        planes[k][i + static_cast<int64_t>(j) * stride] = (*given[k])[static_cast<size_t>(i) * cols + j];
  }
  sMatrix* m = nullptr;
  if (FAILED(gc->mkMatrix(&m, planes[0], planes[1], rows, cols, static_cast<int32_t>(n * 8))))
    return nullptr;
  return static_cast<aMatrix*>(m);
}

// The same with the real plane always present (zeros for an empty re).
inline aMatrix* make_matrix(ItsAllocator* gc, int rows, int cols, const std::vector<double>& re,
                            const std::vector<double>& im = {}) {
  if (!re.empty()) return matrix_from_rows(gc, rows, cols, re, im);
  const size_t n = static_cast<size_t>(rows) * cols;
  return matrix_from_rows(gc, rows, cols, std::vector<double>(n < 1 ? 1 : n), im);
}

// A one-column real matrix.
inline aMatrix* make_column(ItsAllocator* gc, const std::vector<double>& values) {
  return make_matrix(gc, static_cast<int>(values.size()), 1, values);
}

// Element (i, j) of a matrix's real or imaginary plane; 0 for an absent plane.
inline double real_at(const sMatrix* m, int i, int j) {
  return m->data.rvp ? m->data.rvp[i + static_cast<int64_t>(j) * m->_anr] : 0.0;
}
inline double imag_at(const sMatrix* m, int i, int j) {
  return m->data.ivp ? m->data.ivp[i + static_cast<int64_t>(j) * m->_anr] : 0.0;
}

// The elements of a plane row by row, as the matrices of the tests are written.
inline std::vector<double> rows_of(const sMatrix* m, bool imaginary = false) {
  std::vector<double> out;
  for (int i = 0; i < m->data.dims[0]; ++i)
    for (int j = 0; j < m->data.dims[1]; ++j)
      out.push_back(imaginary ? imag_at(m, i, j) : real_at(m, i, j));
  return out;
}

// Column j of a matrix's real plane.
inline std::vector<double> column_of(const sMatrix* m, int j) {
  std::vector<double> out;
  for (int i = 0; i < m->data.dims[0]; ++i) out.push_back(real_at(m, i, j));
  return out;
}

// `count` elements uniform in [-1, 1) from a generator seeded with `seed`; when complex, each
// element's imaginary part is drawn right after its real part.
struct RandomPlanes {
  std::vector<double> re, im;
};
inline RandomPlanes uniform_planes(size_t count, uint32_t seed, bool complex) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  RandomPlanes p{std::vector<double>(count), {}};
  if (complex) p.im.resize(count);
  for (size_t k = 0; k < count; ++k) {
    p.re[k] = u(engine);
    if (complex) p.im[k] = u(engine);
  }
  return p;
}

struct ErrorInfo {
  std::string key;  // "(not an error)" for any other value
  int argno = 0;
  int location = 0;
  bool operator==(const ErrorInfo&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ErrorInfo& e) {
  return out << "{\"" << e.key << "\", arg " << e.argno << ", location " << e.location << "}";
}

inline ErrorInfo error_of(const void* v) {
  const auto* e = static_cast<const sError*>(v);
  if (e == nullptr || is_pseudo_pointer(e) || e->type != Err) return {"(not an error)", 0, 0};
  return {e->description ? e->description->data.val : "(no key)", e->param_no, e->_error};
}

// True when the value is a number, a matrix ... of that kind.
inline bool is_kind(const void* v, BaseType kind) {
  const auto* a = static_cast<const sAnyval*>(v);
  return a != nullptr && !is_pseudo_pointer(a) && a->type == kind;
}

}  // namespace ts::testing
