// polyroots against reference roots (data/polyroots_reference.inc, mpmath at 80 digits): each
// root within a small multiple of its condition number times the unit roundoff, none twice.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <complex>
#include <set>
#include <string>
#include <vector>

#include "data/polyroots_reference.h"
#include "roots_internal.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"

namespace {

using cplx = std::complex<double>;
using namespace roots_reference;

// Rounding errors of the evaluation and the steps, in units of the condition times 2^-53.
constexpr double kConditionMultiple = 64;
constexpr double kUnitRoundoff = 0x1p-53;

class PolyrootsReference : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }

  std::vector<cplx> roots_of(const std::string& name, int method) {
    std::vector<cplx> c;
    for (const PolyCoefficient& row : POLY_COEFFICIENTS)
      if (name == row.polynomial) c.emplace_back(row.re, row.im);
    const int n = static_cast<int>(c.size());
    aMatrix* m = aMatrix::mk(gc, n, 1, nullptr, nullptr);
    bool complex = false;
    for (const cplx& v : c) complex = complex || v.imag() != 0;
    if (complex) m->data.ivp = aMatrix::mkDbl(gc, n);
    for (int i = 0; i < n; ++i) {
      m->data.rvp[i] = c[i].real();
      if (complex) m->data.ivp[i] = c[i].imag();
    }
    const Anyval* r = polyroots_entry(&ctx, reinterpret_cast<Anyval*>(m), ts::testing::num(gc, method));
    EXPECT_EQ(ts::testing::error_of(r).key, "(not an error)") << name;
    std::vector<cplx> out;
    if (r != nullptr && r->type == Mat) {
      const auto* v = as<sMatrix>(r);
      for (int i = 0; i < v->data.dims[0]; ++i)
        out.emplace_back(v->data.rvp[i], v->data.ivp ? v->data.ivp[i] : 0);
    }
    return out;
  }

  ItsAllocator* gc = ts::testing::test_collector();
  ts::testing::LambdaEngine engine{gc};
  XfnCallContext ctx{gc, &engine};
};

TEST_P(PolyrootsReference, EveryRootWithinItsConditionAndNoneTwice) {
  const int method = GetParam();
  std::set<std::string> names;
  for (const PolyCoefficient& row : POLY_COEFFICIENTS) names.insert(row.polynomial);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::vector<cplx> got = roots_of(name, method);
    std::vector<bool> taken(got.size(), false);
    size_t expected = 0;
    double worst = 0;
    for (const PolyRoot& row : POLY_ROOTS) {
      if (name != row.polynomial) continue;
      ++expected;
      const std::complex<long double> r(row.re, row.im);
      // The nearest answer not matched yet: a root answered twice leaves another unmatched.
      size_t best = got.size();
      long double distance = INFINITY;
      for (size_t i = 0; i < got.size(); ++i) {
        const long double d = std::abs(std::complex<long double>(got[i]) - r);
        if (!taken[i] && d < distance) distance = d, best = i;
      }
      ASSERT_LT(best, got.size()) << "no answer left for " << static_cast<double>(row.re);
      taken[best] = true;
      const double relative = static_cast<double>(distance / std::abs(r));
      const double allowed = kConditionMultiple * row.condition * kUnitRoundoff;
      worst = std::max(worst, relative / (row.condition * kUnitRoundoff));
      EXPECT_LE(relative, allowed) << "root " << static_cast<double>(row.re) << " "
                                   << static_cast<double>(row.im) << " got " << got[best];
    }
    EXPECT_EQ(got.size(), expected);
    std::printf("%s (method %d): worst error %.3g times condition x 2^-53\n", name.c_str(), method,
                worst);
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, PolyrootsReference, ::testing::Values(1, 2),
                         [](const auto& info) {
                           return std::string(info.param == 1 ? "laguerre" : "companion");
                         });

}  // namespace
