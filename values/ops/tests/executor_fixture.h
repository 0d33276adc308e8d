// Values and kernels for the executor tests, over the calloc allocator.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/test_allocator.h"
#include "values/errors.h"
#include "values/views.h"
#include "valueops/executors.h"

// Complex division in the shape of the operators' quotient (0 / 0 gives 0).
inline void divide_kernel(scalar_val& r, const scalar_val& a, const scalar_val& b) {
  if (b.ip == 0) {
    r = {a.rp == 0 ? 0 : a.rp / b.rp, a.ip == 0 ? 0 : a.ip / b.rp};
  } else if (b.rp == 0) {
    r = {a.ip / b.ip, -a.rp / b.ip};
  } else {
    const double d = b.rp * b.rp + b.ip * b.ip;
    r = {(a.rp * b.rp + a.ip * b.ip) / d, (a.ip * b.rp - a.rp * b.ip) / d};
  }
}

inline void subtract_kernel(scalar_val& r, const scalar_val& a, const scalar_val& b) {
  r = {a.rp - b.rp, a.ip - b.ip};
}

class ExecutorTest : public ::testing::Test {
 protected:
  aComplex* number(double re, double im = 0) {
    sComplex* z = nullptr;
    alloc_.mkComplex(&z);
    z->type = Num;
    z->data = {re, im};
    return static_cast<aComplex*>(z);
  }

  // A rows x cols matrix over planes given column by column with the given stride; an empty
  // vector leaves that plane absent.
  aMatrix* matrix(int rows, int cols, int stride, std::vector<double> re,
                  std::vector<double> im = {}) {
    const unsigned size = static_cast<unsigned>(stride * cols * 8);
    sMatrix* m = nullptr;
    alloc_.mkMatrix(&m, copy(re, size), copy(im, size), rows, cols, static_cast<int32_t>(size));
    return static_cast<aMatrix*>(m);
  }

  static std::string key_of(const void* v) {
    const auto* e = static_cast<const sError*>(v);
    if (e == nullptr || e->type != Err) return "(not an error)";
    return e->description->data.val;
  }

  // The elements of a plane of a compact result, column by column.
  static std::vector<double> plane(const aMatrix* m, bool imaginary) {
    const double* p = imaginary ? m->data.ivp : m->data.rvp;
    if (p == nullptr) return {};
    return std::vector<double>(p, p + static_cast<size_t>(m->rows()) * m->cols());
  }

  ts::testing::TestAllocator alloc_;
  XfnCallContext ctx_{&alloc_, nullptr};

 private:
  double* copy(const std::vector<double>& v, unsigned size) {
    if (v.empty()) return nullptr;
    double* p = nullptr;
    alloc_.mkDblVec(&p, static_cast<int32_t>(size / 8));
    for (size_t k = 0; k < v.size(); ++k) p[k] = v[k];
    return p;
  }
};
