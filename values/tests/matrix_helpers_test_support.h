// Builders and readers for the tests of the matrix helpers and the element-wise family.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "testsupport/test_allocator.h"
#include "testsupport/thrown.h"
#include "values/embedded.h"
#include "values/views.h"

namespace helpers_test {

class ArrayTest : public ::testing::Test {
 protected:
  ts::testing::TestAllocator gc;
  XfnCallContext ctx{&gc, nullptr};

  // A rows x cols array from row-major element lists; an empty list leaves that plane absent
  // (an array of no elements keeps its real plane). stride 0 means rows.
  aMatrix* mat(int rows, int cols, const std::vector<double>& re, const std::vector<double>& im,
               int stride = 0) {
    if (stride == 0) stride = rows;
    const int n = stride * cols;
    double* rp = aMatrix::mkDbl(&gc, n);
    double* ip = im.empty() ? nullptr : aMatrix::mkDbl(&gc, n);
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < cols; ++j) {
        const size_t k = static_cast<size_t>(i) * cols + j;
        if (k < re.size()) rp[i + j * stride] = re[k];
        if (ip && k < im.size()) ip[i + j * stride] = im[k];
      }
    }
    aMatrix* m = aMatrix::mk(&gc, rows, cols, stride, rp, ip, 0);
    if (re.empty() && rows * cols > 0) m->data.rvp = nullptr;
    return m;
  }

  // A one-column array (rows = the longer list).
  aVector* vec(const std::vector<double>& re, const std::vector<double>& im = {}) {
    const int rows = static_cast<int>(std::max(re.size(), im.size()));
    return static_cast<aVector*>(mat(rows, 1, re, im));
  }

  // A number operand (lives as long as the fixture).
  aComplex* num(double re, double im = 0.0) {
    aComplex& z = numbers_.emplace_back();
    z.type = Num;
    z.data = {re, im};
    return &z;
  }

  aString* str(const char* text) { return aString::mk(&gc, text); }
  // An element that refers to a new string value.
  double str_elem(const char* text) { return make_embedded(reinterpret_cast<sAnyval*>(str(text))); }
  // An element that refers to a nested array.
  double array_elem() { return make_embedded(reinterpret_cast<sAnyval*>(mat(1, 1, {1}, {}))); }

 private:
  std::deque<aComplex> numbers_;
};

// The message a helper answers, "" for none.
inline std::string key(const char* message) { return message ? message : ""; }

// The elements of a plane in row-major order (an absent plane reads as zeros).
inline std::vector<double> elements(const sMatrix* m, bool imaginary) {
  std::vector<double> out;
  const double* plane = imaginary ? m->data.ivp : m->data.rvp;
  for (int i = 0; i < m->data.dims[0]; ++i)
    for (int j = 0; j < m->data.dims[1]; ++j)
      out.push_back(plane ? plane[i + static_cast<int64_t>(j) * m->_anr] : 0.0);
  return out;
}
inline std::vector<double> reals(const sMatrix* m) { return elements(m, false); }
inline std::vector<double> imags(const sMatrix* m) { return elements(m, true); }

// Bit-for-bit equality of two element lists (so NaN equals NaN and -0 differs from 0).
inline bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

using ts::testing::thrown_key;

template <class R>
sMatrix* as_matrix(R* record) {
  return reinterpret_cast<sMatrix*>(const_cast<std::remove_const_t<R>*>(record));
}

}  // namespace helpers_test
