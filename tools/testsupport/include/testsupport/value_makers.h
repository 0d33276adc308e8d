// Short constructors of engine values for tests: numbers, strings, lists, real matrices.
#pragma once

#include <cstdint>
#include <initializer_list>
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
  std::vector<Anyval*> v(items);
  Cons* cells = nullptr;
  for (auto it = v.rbegin(); it != v.rend(); ++it) cells = Cons::mk(gc, *it, cells);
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

}  // namespace ts::testing
