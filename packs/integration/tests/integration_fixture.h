// Shared by the integration tests: the real collector as the allocator, a fake engine whose
// user functions are C++ callables, integrands made from plain functions, and readers of the
// results.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <complex>
#include <functional>
#include <string>

#include "testsupport/lambda_engine.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/allocator.h"
#include "values/views.h"

namespace integration_test {

using cplx = std::complex<double>;
using ts::testing::error_of;
using ts::testing::is_kind;

inline constexpr double EPS = 2.220446049250313e-16;  // 2^-52

class IntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(gc_, nullptr) << "collector not registered";
    std::feclearexcept(FE_ALL_EXCEPT);
  }

  Anyval* number(double re, double im = 0) {
    return ts::testing::num(gc_, re, im);
  }
  Anyval* error(const char* key) {
    return reinterpret_cast<Anyval*>(aError::mk(gc_, key, 0, 0, nullptr, nullptr));
  }

  // A lambda over a complex function of one real variable.
  Anyval* integrand(std::function<cplx(double)> f) {
    return lambda([this, f](double x) -> sAnyval* {
      const cplx y = f(x);
      return reinterpret_cast<sAnyval*>(number(y.real(), y.imag()));
    });
  }
  // A lambda whose C++ function makes the whole result value.
  Anyval* lambda(std::function<sAnyval*(double)> f) {
    return reinterpret_cast<Anyval*>(
        engine_.lambda(1, [f](ItsAllocator*, ts::testing::LambdaEngine::Args args) {
          const auto* z = reinterpret_cast<const sComplex*>(args.at(0));
          return f(z->data.rp);
        }));
  }

  // The number a result holds; NaN for any other value.
  static cplx value_of(const void* v) {
    if (!is_kind(v, Num)) return {std::nan(""), std::nan("")};
    const auto& z = static_cast<const sComplex*>(v)->data;
    return {z.rp, z.ip};
  }
  static std::string key_of(const void* v) { return error_of(v).key; }
  static int argno_of(const void* v) { return error_of(v).argno; }

  ItsAllocator* gc_ = ts::testing::test_collector();
  ts::testing::LambdaEngine engine_{gc_};
  XfnCallContext ctx_{gc_, &engine_};
};

// |got - want| within tol_factor * TOL * max(1, |want|); a NaN fails.
inline ::testing::AssertionResult within(cplx got, cplx want, double tol) {
  const double allowed = tol * std::fmax(1.0, std::abs(want));
  const double d = std::abs(got - want);
  if (d <= allowed) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.real() << ", " << got.imag()
                                       << "), want (" << want.real() << ", " << want.imag()
                                       << "), difference " << d << " > " << allowed;
}

}  // namespace integration_test
