// Shared by the statistics pack's tests: the collector as the allocator, an engine call-back
// that runs C++ function values, value makers, readers of results and error values, and calls
// through the pack's own table (as the function manager calls it).
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <initializer_list>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/pack_table.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_cast.h"
#include "testsupport/value_makers.h"
#include "values/allocator.h"
#include "values/pack_protocol.h"
#include "values/views.h"

namespace stat_test {

inline constexpr double EPS = 2.220446049250313e-16;

using ts::testing::ErrorInfo;
using ts::testing::error_of;

// |got - want| <= tol |want|; a NaN fails.
inline bool rel_close(double got, double want, double tol) {
  if (want == 0) return std::fabs(got) <= tol;
  return std::fabs(got - want) <= tol * std::fabs(want);
}

// The record of `name` in the pack's table; null when absent.
inline const sXfnFuncInfo* record_of(const char* name) {
  static const ts::testing::PackTables tables = ts::testing::pack_tables("statistical");
  for (const sXfnFuncInfo& r : tables.classic)
    if (r.english_name != nullptr && std::strcmp(r.english_name->data.val, name) == 0) return &r;
  return nullptr;
}

template <class R>
Anyval* as_any(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

class StatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(gc_, nullptr) << "collector not registered";
    std::feclearexcept(FE_ALL_EXCEPT);
    engine.SetSeed(1);
  }
  void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }

  XfnCallContext* ctx() { return &ctx_; }
  ItsAllocator* gc() { return gc_; }

  Anyval* num(double re, double im = 0) { return ts::testing::num(gc_, re, im); }

  // A rows x cols matrix from its elements row by row; an empty im leaves no imaginary plane.
  aMatrix* mat(int rows, int cols, const std::vector<double>& re,
               const std::vector<double>& im = {}) {
    return ts::testing::make_matrix(gc_, rows, cols, re, im);
  }
  Anyval* column(const std::vector<double>& re, const std::vector<double>& im = {}) {
    return ts::testing::value(mat(static_cast<int>(re.size()), 1, re, im));
  }

  // A call through the pack's table record of `name`.
  Anyval* call(const char* name, std::initializer_list<Anyval*> args) {
    const sXfnFuncInfo* r = record_of(name);
    if (r == nullptr) {
      ADD_FAILURE() << name << " is not in the table";
      return nullptr;
    }
    ts::gc_vector<Anyval*> a(args);
    return xfn_invoke(*r, &ctx_, static_cast<int32_t>(a.size()), a.data());
  }

  // The same with the arguments in a collector-scanned vector.
  Anyval* call_n(const char* name, const ts::gc_vector<Anyval*>& args) {
    const sXfnFuncInfo* r = record_of(name);
    if (r == nullptr) {
      ADD_FAILURE() << name << " is not in the table";
      return nullptr;
    }
    ts::gc_vector<Anyval*> a(args);
    return xfn_invoke(*r, &ctx_, static_cast<int32_t>(a.size()), a.data());
  }

  static double real_of(const void* v) {
    const auto* z = static_cast<const sComplex*>(v);
    return z != nullptr && !is_pseudo_pointer(z) && z->type == Num ? z->data.rp : NAN;
  }
  static double imag_of(const void* v) {
    const auto* z = static_cast<const sComplex*>(v);
    return z != nullptr && !is_pseudo_pointer(z) && z->type == Num ? z->data.ip : NAN;
  }
  static const aMatrix* matrix_of(const void* v) {
    const auto* m = static_cast<const aMatrix*>(v);
    return m != nullptr && !is_pseudo_pointer(m) && m->type == Mat ? m : nullptr;
  }
  // The real elements column by column (empty for anything but a matrix).
  static std::vector<double> elements(const void* v) {
    std::vector<double> out;
    const aMatrix* m = matrix_of(v);
    if (m == nullptr) return out;
    for (int j = 0; j < m->cols(); ++j)
      for (int i = 0; i < m->rows(); ++i)
        out.push_back(m->data.rvp ? m->data.rvp[i + static_cast<int64_t>(j) * m->_anr] : 0.0);
    return out;
  }

  int32_t seed() {
    int32_t s = 0;
    engine.GetSeed(&s);
    return s;
  }

  ts::testing::LambdaEngine engine{ts::testing::test_collector()};

 private:
  ItsAllocator* gc_ = ts::testing::test_collector();
  XfnCallContext ctx_{gc_, &engine};
};

}  // namespace stat_test
