// Shared by the LU, inverse, solve, identity and matrix-from-function tests: the real
// collector as the allocator, a fake engine call-back that evaluates C++ functions, matrix
// makers (row by row, as [[a, b], [c, d]] is written) and readers of error values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "testsupport/collector_test.h"
#include "testsupport/fake_engine.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_cast.h"
#include "values/allocator.h"
#include "values/engine_callback.h"
#include "values/views.h"
#include "testsupport/value_makers.h"

namespace lu_test {

inline constexpr double EPS = 2.220446049250313e-16;  // 2^-52

// The engine's call-back as far as "matrix" uses it: EvalLambda calls `function` with the two
// numbers of the argument list. Every call is logged.
class FakeCore final : public ts::testing::FakeEngine {
 public:
  std::function<sAnyval*(double i, double j)> function;
  std::vector<std::string> log;

  HRESULT EvalLambda(sLambda* f, sCons* args, sAnyval** out) override {
    const auto* i = reinterpret_cast<const sComplex*>(args->_hd);
    const auto* j = reinterpret_cast<const sComplex*>(args->_tl->_hd);
    const bool two_args = args->_tl->_tl == nullptr;
    log.push_back("eval " + number(i->data.rp) + " " + number(j->data.rp) +
                  (two_args && out == slot_ && f == lambda() ? "" : " (unexpected call)"));
    *out = function(i->data.rp, j->data.rp);
    return S_OK;
  }
  HRESULT RegisterFunction(sAnyval** slot) override {
    slot_ = slot;
    log.push_back("register function");
    return S_OK;
  }
  HRESULT RegisterLocal(sAnyval** slot) override {
    log.push_back(slot == slot_ ? "register local" : "register local (other slot)");
    return S_OK;
  }
  HRESULT UnregisterFunction() override {
    log.push_back("unregister function");
    return S_OK;
  }

  // The function value handed to built-ins: a lambda record the fake recognises.
  sLambda* lambda() { return &lambda_; }

 private:
  static std::string number(double x) {
    return x == std::floor(x) ? std::to_string(static_cast<int64_t>(x)) : std::to_string(x);
  }

  sLambda lambda_{Lam, 0, 0, 2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0,
                  nullptr};
  sAnyval** slot_ = nullptr;
};

using ts::testing::value;

using ts::testing::ErrorInfo;
using ts::testing::error_of;
using ts::testing::rows_of;

inline std::string key_of(const void* v) { return error_of(v).key; }

// Element (i, j) of a plane; 0 when the plane is absent.
inline constexpr auto& re_at = ts::testing::real_at;
inline constexpr auto& im_at = ts::testing::imag_at;

// Columns first .. first + count - 1 of m, over the same planes.
inline aMatrix columns(const aMatrix* m, int first, int count) {
  aMatrix view = *m;
  const int64_t offset = static_cast<int64_t>(first) * m->_anr;
  if (view.data.rvp) view.data.rvp += offset;
  if (view.data.ivp) view.data.ivp += offset;
  view.data.dims[1] = count;
  return view;
}

class LuTest : public ts::testing::CollectorTest {
 protected:
  aString* text(const char* s) { return aString::mk(gc_, s); }

  // An n x n matrix of uniform elements in [-1, 1] plus n on the diagonal: strictly
  // diagonally dominant, so well conditioned. Imaginary parts when complex.
  aMatrix* dominant(int n, uint32_t seed, bool complex) {
    auto [re, im] = ts::testing::uniform_planes(static_cast<size_t>(n) * n, seed, complex);
    for (int k = 0; k < n; ++k) re[static_cast<size_t>(k) * n + k] += n;
    return matrix(n, n, re, im);
  }

  FakeCore core_;
  XfnCallContext ctx_{gc_, &core_};
};

using cld = std::complex<long double>;

// The largest modulus of (A B)(i, j) - C(i, j) over the shapes (A: r x k, B: k x c), in long
// double; a NaN anywhere gives NaN.
inline long double product_difference(const aMatrix* a, const aMatrix* b, const aMatrix* c) {
  long double worst = 0;
  for (int i = 0; i < a->rows(); ++i) {
    for (int j = 0; j < b->cols(); ++j) {
      cld sum = 0;
      for (int k = 0; k < a->cols(); ++k)
        sum += cld(re_at(a, i, k), im_at(a, i, k)) * cld(re_at(b, k, j), im_at(b, k, j));
      const long double d = std::abs(sum - cld(re_at(c, i, j), im_at(c, i, j)));
      if (!(d <= worst)) worst = d;
    }
  }
  return worst;
}

// The largest modulus of (P M - L U)(i, j) for the result [P L U] of "lu" on the n x n M.
inline long double factorisation_difference(const aMatrix* m, const aMatrix* factors) {
  const int n = m->rows();
  const aMatrix p = columns(factors, 0, n), l = columns(factors, n, n),
                u = columns(factors, 2 * n, n);
  long double worst = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      cld pm = 0, lu = 0;
      for (int k = 0; k < n; ++k) {
        pm += cld(re_at(&p, i, k), im_at(&p, i, k)) * cld(re_at(m, k, j), im_at(m, k, j));
        lu += cld(re_at(&l, i, k), im_at(&l, i, k)) * cld(re_at(&u, k, j), im_at(&u, k, j));
      }
      const long double d = std::abs(pm - lu);
      if (!(d <= worst)) worst = d;
    }
  }
  return worst;
}

}  // namespace lu_test
