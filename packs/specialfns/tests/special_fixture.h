// Values for the special-function tests, made by the real collector, and the measures that
// judge results against the reference values of testsupport/reference/specialfns_values.inc.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "testsupport/test_collector.h"
#include "testsupport/value_cast.h"
#include "values/errors.h"
#include "values/views.h"

namespace specialfns_test {

using ts::testing::value;

// |got - ref| / |ref| (|got - ref| when ref is 0); NaN when either is NaN or got is
// infinite, so that `rel_error(...) <= tolerance` fails for them.
inline double rel_error(double got, long double ref) {
  if (std::isnan(got) || std::isnan(static_cast<double>(ref)) || std::isinf(got)) return NAN;
  const long double diff = std::fabs(static_cast<long double>(got) - ref);
  return static_cast<double>(ref == 0 ? diff : diff / std::fabs(ref));
}

// The error in units of the double spacing at the reference value.
inline double ulps(double got, long double ref) {
  if (std::isnan(got) || std::isinf(got)) return NAN;
  const double r = static_cast<double>(ref);
  const double spacing = std::nextafter(std::fabs(r), INFINITY) - std::fabs(r);
  return static_cast<double>(std::fabs(static_cast<long double>(got) - ref) / spacing);
}

// The worst error of a table, with the point where it was found, for the test's record.
struct Worst {
  double error = 0;
  std::string where;
  void note(double e, const std::string& at) {
    if (!(e <= error)) {
      error = e;
      where = at;
    }
  }
};

inline std::string key_of(const void* v) {
  const auto* e = static_cast<const sError*>(v);
  if (e == nullptr || is_pseudo_pointer(e) || e->type != Err) return "(not an error)";
  return e->description->data.val;
}
inline int argno_of(const void* v) { return static_cast<const sError*>(v)->param_no; }
inline int location_of(const void* v) { return static_cast<const sError*>(v)->_error; }

class SpecialTest : public ::testing::Test {
 protected:
  void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }
  void TearDown() override {
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
  }

 public:  // the helpers, for the lambdas of table-driven cases

  ItsAllocator* gc() { return ts::testing::test_collector(); }
  XfnCallContext* ctx() {
    ctx_ = {gc(), nullptr};
    return &ctx_;
  }

  Anyval* number(double re, double im = 0) {
    sComplex* z = nullptr;
    EXPECT_EQ(gc()->mkComplex(&z), S_OK);
    z->type = Num;
    z->data = {re, im};
    return value(z);
  }
  // A one-column matrix; an empty imaginary part leaves that plane absent.
  Anyval* column(const std::vector<double>& re, const std::vector<double>& im = {}) {
    const int n = static_cast<int>(re.size());
    double* r = nullptr;
    EXPECT_EQ(gc()->mkDblVec(&r, n), S_OK);
    for (int i = 0; i < n; ++i) r[i] = re[i];
    double* p = nullptr;
    if (!im.empty()) {
      EXPECT_EQ(gc()->mkDblVec(&p, n), S_OK);
      for (int i = 0; i < n; ++i) p[i] = im[i];
    }
    return value(aMatrix::mk(gc(), n, 1, r, p, n * 8));
  }
  Anyval* square(int n) {
    double* r = nullptr;
    EXPECT_EQ(gc()->mkDblVec(&r, n * n), S_OK);
    return value(aMatrix::mk(gc(), n, n, r, nullptr, n * n * 8));
  }
  Anyval* lambda() {
    sLambda* l = nullptr;
    EXPECT_EQ(gc()->mkLambda(&l), S_OK);
    l->type = Lam;
    return value(l);
  }
  Anyval* text(const char* s) { return value(aString::mk(gc(), s)); }

  // The real part of a number result, NaN for anything else.
  static double real_of(const Anyval* v) {
    if (v == nullptr || v->type != Num) return NAN;
    return reinterpret_cast<const sComplex*>(v)->data.rp;
  }
  static double imag_of(const Anyval* v) {
    if (v == nullptr || v->type != Num) return NAN;
    return reinterpret_cast<const sComplex*>(v)->data.ip;
  }
  static std::vector<double> real_column(const Anyval* v) {
    std::vector<double> out;
    if (v == nullptr || v->type != Mat) return out;
    const auto* m = reinterpret_cast<const sMatrix*>(v);
    for (int i = 0; i < m->data.dims[0]; ++i) out.push_back(m->data.rvp ? m->data.rvp[i] : 0.0);
    return out;
  }

 private:
  XfnCallContext ctx_{nullptr, nullptr};
};

}  // namespace specialfns_test
