// Romberg integration: the closed and the open form, their limits and failures.
#include <cmath>
#include <numbers>

#include "entries.h"
#include "integration_fixture.h"

namespace integration_test {
namespace {

using namespace integration;

class Romberg : public IntegrationTest {
 protected:
  Anyval* closed(Anyval* f, double a, double b, double tol) {
    double_to_cplx_lambda integrand(&ctx_, f);
    return romberg_closed(&ctx_, integrand, a, b, tol);
  }
};

TEST_F(Romberg, EqualLimitsTakeTheMinimumFiveLevels) {
  Anyval* f = integrand([](double x) { return cplx(x); });
  EXPECT_EQ(value_of(closed(f, 2, 2, 1e-3)), cplx(0));
  // Two limits, then 1 + 2 + 4 + 8 + 16 midpoints.
  EXPECT_EQ(engine_.calls(), 2 + 31);
}

TEST_F(Romberg, ReversedLimitsNegate) {
  Anyval* f = integrand([](double x) { return cplx(x * x); });
  EXPECT_TRUE(within(value_of(closed(f, 3, 0, 1e-9)), -9.0, 1e-9));
}

TEST_F(Romberg, AFailedLimitSwitchesToTheOpenForm) {
  std::vector<double> seen;
  Anyval* f = lambda([&](double x) -> sAnyval* {
    seen.push_back(x);
    if (x == 1.0) return reinterpret_cast<sAnyval*>(error("singularity"));
    return reinterpret_cast<sAnyval*>(number(1 / std::sqrt(1 - x)));
  });
  EXPECT_TRUE(within(value_of(closed(f, 0, 1, 1e-6)), 2.0, 1e-6));
  // The open form never evaluates at a limit.
  ASSERT_GT(seen.size(), 3u);
  for (size_t k = 2; k < seen.size(); ++k) {
    EXPECT_GT(seen[k], 0.0);
    EXPECT_LT(seen[k], 1.0);
  }
}

TEST_F(Romberg, CubicSubstitutionMapsTheEndsAndFlattensThem) {
  double x = 0, w = 0;
  cubic_endpoint_substitution(2, 6, 0, x, w);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(w, 0);
  cubic_endpoint_substitution(2, 6, 1, x, w);
  EXPECT_EQ(x, 6);
  EXPECT_EQ(w, 0);
  cubic_endpoint_substitution(2, 6, 0.5, x, w);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(w, 1);
}

TEST_F(Romberg, ToleranceLimits) {
  Anyval* f = integrand([](double x) { return cplx(x); });
  EXPECT_TRUE(within(value_of(closed(f, 0, 1, 1)), 0.5, 1));
  for (double tol : {0.0, 1.5, -1.0}) {
    Anyval* r = closed(f, 0, 1, tol);
    EXPECT_EQ(key_of(r), "illegal TOL");
    EXPECT_EQ(argno_of(r), 4);
  }
}

TEST_F(Romberg, ComplexIntegrandsGiveComplexResults) {
  Anyval* f = integrand([](double x) { return std::exp(cplx(0, x)); });
  EXPECT_TRUE(within(value_of(closed(f, 0, std::numbers::pi, 1e-9)), cplx(0, 2), 1e-9));
}

TEST_F(Romberg, InteriorFailuresAndNonConvergence) {
  Anyval* failing = lambda([this](double x) -> sAnyval* {
    if (x > 0.7) return reinterpret_cast<sAnyval*>(error("inner"));
    return reinterpret_cast<sAnyval*>(number(x));
  });
  Anyval* r = closed(failing, 0, 0.8, 1e-3);
  EXPECT_EQ(key_of(r), "inner");
  Anyval* wild = integrand([](double x) { return cplx(std::sin(1e6 * x * x)); });
  EXPECT_EQ(key_of(closed(wild, 0, 10, 1e-12)), "not converging");
  EXPECT_LE(engine_.calls(), 2 + 16383 + 1000);
}

}  // namespace
}  // namespace integration_test
