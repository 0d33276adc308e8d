// Shared by the differential-equation tests: the real collector as the allocator, a fake
// engine whose user functions are C++ callables, makers of derivative and Jacobian functions
// over plain vectors, and readers of the results.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/allocator.h"
#include "values/views.h"

namespace ode_test {

using ts::testing::error_of;
using ts::testing::is_kind;
using ts::testing::real_at;
using Vector = std::vector<double>;
using Args = ts::testing::LambdaEngine::Args;

// D(x, y) into dy (all three sized n).
using Rhs = std::function<void(double x, const Vector& y, Vector& dy)>;
// J(x, y): dfdx[i] and dfdy[i][j] (i, j from 0).
using Jac = std::function<void(double x, const Vector& y, Vector& dfdx, std::vector<Vector>& dfdy)>;

class OdeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(gc_, nullptr) << "collector not registered";
    std::feclearexcept(FE_ALL_EXCEPT);
  }

  Anyval* number(double re, double im = 0) { return ts::testing::num(gc_, re, im); }
  Anyval* column(const Vector& v) { return value(ts::testing::make_column(gc_, v)); }
  Anyval* matrix(int rows, int cols, const Vector& re, const Vector& im = {}) {
    return value(ts::testing::make_matrix(gc_, rows, cols, re, im));
  }
  Anyval* text(const char* s) { return value(aString::mk(gc_, s)); }
  Anyval* error(const char* key) { return value(aError::mk(gc_, key, 0, 0, nullptr, nullptr)); }
  template <class R>
  static Anyval* value(R* record) {
    return reinterpret_cast<Anyval*>(record);
  }

  // The state argument of a user function as a vector.
  static Vector vector_of(const sAnyval* v) {
    if (is_kind(v, Num)) return {reinterpret_cast<const sComplex*>(v)->data.rp};
    const auto* m = reinterpret_cast<const sMatrix*>(v);
    Vector out;
    for (int i = 0; i < m->data.dims[0]; ++i) out.push_back(real_at(m, i, 0));
    return out;
  }
  static double number_of(const sAnyval* v) {
    return reinterpret_cast<const sComplex*>(v)->data.rp;
  }

  // D as a user function of (x, y) answering an n x 1 matrix.
  Anyval* derivative(int n, Rhs f) {
    return value(engine_.lambda(2, [this, n, f](ItsAllocator*, Args args) -> sAnyval* {
      const Vector y = vector_of(args.at(1));
      Vector dy(n);
      f(number_of(args.at(0)), y, dy);
      return reinterpret_cast<sAnyval*>(ts::testing::make_column(gc_, dy));
    }));
  }
  // J as a user function of (x, y) answering the n x (n + 1) matrix [dfdx dfdy].
  Anyval* jacobian(int n, Jac f) {
    return value(engine_.lambda(2, [this, n, f](ItsAllocator*, Args args) -> sAnyval* {
      const Vector y = vector_of(args.at(1));
      Vector dfdx(n);
      std::vector<Vector> dfdy(n, Vector(n));
      f(number_of(args.at(0)), y, dfdx, dfdy);
      Vector rows;
      for (int i = 0; i < n; ++i) {
        rows.push_back(dfdx[i]);
        for (int j = 0; j < n; ++j) rows.push_back(dfdy[i][j]);
      }
      return reinterpret_cast<sAnyval*>(ts::testing::make_matrix(gc_, n, n + 1, rows));
    }));
  }
  // A user function answering whatever make(args) gives for (x, y).
  template <class Make>
  Anyval* function(Make make, int arity = 2) {
    return value(engine_.lambda(arity, [make](ItsAllocator*, Args args) { return make(args); }));
  }

  static std::string key_of(const void* v) { return error_of(v).key; }
  static int argno_of(const void* v) { return error_of(v).argno; }
  static const sMatrix* as_matrix(const void* v) { return static_cast<const sMatrix*>(v); }
  static int rows_of(const void* v) { return as_matrix(v)->data.dims[0]; }
  static int cols_of(const void* v) { return as_matrix(v)->data.dims[1]; }
  // Row k of a result matrix.
  static Vector row(const void* v, int k) {
    Vector out;
    for (int j = 0; j < cols_of(v); ++j) out.push_back(real_at(as_matrix(v), k, j));
    return out;
  }
  static Vector last_row(const void* v) { return row(v, rows_of(v) - 1); }

  ItsAllocator* gc_ = ts::testing::test_collector();
  ts::testing::LambdaEngine engine_{gc_};
  XfnCallContext ctx_{gc_, &engine_};
};

// Each |got[i] - want[i]| within tol * max(1, |want[i]|); a NaN fails.
inline ::testing::AssertionResult close_to(const Vector& got, const Vector& want, double tol) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << "size " << got.size() << " != " << want.size();
  for (size_t i = 0; i < got.size(); ++i) {
    const double allowed = tol * std::fmax(1.0, std::fabs(want[i]));
    if (!(std::fabs(got[i] - want[i]) <= allowed))
      return ::testing::AssertionFailure() << "element " << i << ": got " << got[i] << ", want "
                                           << want[i] << " (allowed " << allowed << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace ode_test
