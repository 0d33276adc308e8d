// Values for the Bessel pack tests, made by the test collector, and readers of results.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

#include "testsupport/collector_test.h"
#include "testsupport/value_cast.h"
#include "values/errors.h"
#include "values/views.h"

namespace bessel_test {

using ts::testing::value;

class PackTest : public ts::testing::CollectorTest {
 protected:
  void SetUp() override {
    CollectorTest::SetUp();
    std::feclearexcept(FE_ALL_EXCEPT);
  }

 public:
  XfnCallContext* ctx() {
    ctx_ = {gc_, nullptr};
    return &ctx_;
  }
  Anyval* num(double re, double im = 0) { return value(number(re, im)); }
  // A one-column matrix; an empty imaginary part leaves that plane absent.
  Anyval* column(const std::vector<double>& re, const std::vector<double>& im = {}) {
    return value(matrix(static_cast<int>(re.size()), 1, re, im));
  }
  Anyval* two_by_two() { return value(matrix(2, 2, {1, 2, 3, 4})); }
  Anyval* lambda() {
    sLambda* l = nullptr;
    EXPECT_EQ(gc_->mkLambda(&l), S_OK);
    l->type = Lam;
    return value(l);
  }

  static std::string key_of(const void* v) {
    const auto* e = static_cast<const sError*>(v);
    if (e == nullptr || is_pseudo_pointer(e) || e->type != Err) return "(not an error)";
    return e->description->data.val;
  }
  static int argno_of(const void* v) { return static_cast<const sError*>(v)->param_no; }
  static bool is_number(const void* v) {
    return v != nullptr && static_cast<const sAnyval*>(v)->type == Num;
  }
  static scalar_val number_of(const void* v) {
    if (!is_number(v)) return {NAN, NAN};
    return static_cast<const sComplex*>(v)->data;
  }
  // The elements of a one-column result, absent planes read as 0.
  static std::vector<scalar_val> column_of(const void* v) {
    std::vector<scalar_val> out;
    const auto* a = static_cast<const sAnyval*>(v);
    if (a == nullptr || a->type != Mat) return out;
    const auto* m = static_cast<const sMatrix*>(v);
    for (int i = 0; i < m->data.dims[0]; ++i) {
      out.push_back({m->data.rvp ? m->data.rvp[i] : 0.0, m->data.ivp ? m->data.ivp[i] : 0.0});
    }
    return out;
  }
  static bool has_imaginary_plane(const void* v) {
    return static_cast<const sMatrix*>(v)->data.ivp != nullptr;
  }

 private:
  XfnCallContext ctx_{};
};

}  // namespace bessel_test
