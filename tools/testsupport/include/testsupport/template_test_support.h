// Values shown as short texts, and value makers, for the template tests.
#pragma once

#include <vector>

#include "gcext/gc_containers.h"
#include "testsupport/test_allocator.h"
#include "testsupport/value_text.h"
#include "values/views.h"

namespace template_test {

using ts::testing::items;
using ts::testing::number_text;
using ts::testing::show;

class Values {
 public:
  explicit Values(ItsAllocator* gc) : gc_(gc) {}

  Anyval* num(double re, double im = 0) {
    sComplex* z = nullptr;
    gc_->mkComplex(&z);
    z->type = Num;
    z->data = {re, im};
    return reinterpret_cast<Anyval*>(z);
  }
  Anyval* id(const char* name) { return reinterpret_cast<Anyval*>(aIdentifier::mk(gc_, name)); }
  Anyval* str(const char* text) { return reinterpret_cast<Anyval*>(aString::mk(gc_, text)); }
  Cons* chain(ts::gc_vector<Anyval*> heads) {
    Cons* c = nullptr;
    for (auto it = heads.rbegin(); it != heads.rend(); ++it) c = Cons::mk(gc_, *it, c);
    return c;
  }
  // rows x cols over planes given column by column; an empty vector leaves that plane absent.
  aMatrix* matrix(int rows, int cols, std::vector<double> re, std::vector<double> im = {}) {
    const int n = rows * cols;
    sMatrix* m = nullptr;
    gc_->mkMatrix(&m, plane(re, n), plane(im, n), rows, cols, n * 8);
    return static_cast<aMatrix*>(m);
  }

 private:
  double* plane(const std::vector<double>& v, int n) {
    if (v.empty()) return nullptr;
    double* p = nullptr;
    gc_->mkDblVec(&p, n);
    for (size_t k = 0; k < v.size(); ++k) p[k] = v[k];
    return p;
  }
  ItsAllocator* gc_;
};

}  // namespace template_test
