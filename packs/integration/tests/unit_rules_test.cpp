// The unit of a definite integral: the probe points and the unit arithmetic.
#include <cmath>
#include <vector>

#include "integration/entries.h"
#include "integration_fixture.h"
#include "values/constants.h"

namespace integration_test {
namespace {

class UnitRules : public IntegrationTest {
 protected:
  Anyval* unit(int dimension, double power = 1) {
    UnitPowers p{};
    p.dims[dimension] = power;
    return reinterpret_cast<Anyval*>(aUnit::mk(gc_, p));
  }
  Anyval* with_unit(double x, Anyval* u) {
    return reinterpret_cast<Anyval*>(aUnitedValue::mk(gc_, u, number(x)));
  }
  // A unit-propagation integrand: records the points; fails at the listed ones, else answers
  // a value in the unit of the given dimension (made at each call: the function lives where
  // the collector does not look).
  Anyval* probe_recorder(std::vector<double>& points, std::vector<double> failing,
                         int result_dimension) {
    return reinterpret_cast<Anyval*>(engine_.lambda(1, [=, this, &points](
                                                           ItsAllocator*, ts::testing::LambdaEngine::Args args) {
      const auto* pair = reinterpret_cast<const sPair*>(args.at(0));
      const double x = reinterpret_cast<const sComplex*>(pair->_first)->data.rp;
      points.push_back(x);
      for (double f : failing)
        if (x == f) return reinterpret_cast<sAnyval*>(error("no value"));
      return reinterpret_cast<sAnyval*>(with_unit(1, unit(result_dimension)));
    }));
  }
  static const UnitPowers& powers(const void* u) {
    return static_cast<const sUnit*>(u)->_powers;
  }
};

TEST_F(UnitRules, InteriorProbePoints) {
  struct Case {
    double a, b, x;
  };
  const Case cases[] = {
      {0, 1, 0.24159265}, {2, 10, 2 + 0.24159265 * 8}, {0, 1000, 0.24159265},
      {-1000, 0, -0.24159265}, {0.1, 1000, 0.1 + 0.24159265},
      {5, 1000, 5.24159265}, {0.1, 0.5, 0.1 + 0.24159265 * 0.4}, {1000, 5, 5.24159265},
      {-50, 50, 0.24159265}, {-100, 0, -0.24159265}, {-99, 0, -99 + 0.24159265 * 99},
  };
  for (const Case& c : cases) {
    std::vector<double> points;
    Anyval* f = probe_recorder(points, {c.a, c.b}, 1);
    Anyval* r = DimsLikeIntegration(&ctx_, f, number(c.a), number(c.b));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], c.a);
    EXPECT_EQ(points[1], c.b);
    EXPECT_DOUBLE_EQ(points[2], c.x);
    EXPECT_TRUE(is_kind(r, Unit)) << key_of(r);
  }
}

TEST_F(UnitRules, LimitsInMetresTimesAnIntegrandInSeconds) {
  std::vector<double> points;
  Anyval* metre = unit(0);
  Anyval* second = unit(2);
  Anyval* f = probe_recorder(points, {}, 2);
  Anyval* r = DimsLikeIntegration(&ctx_, f, with_unit(0, metre), with_unit(3, metre));
  ASSERT_TRUE(is_kind(r, Unit)) << key_of(r);
  EXPECT_EQ(powers(r).dims[0], 1);
  EXPECT_EQ(powers(r).dims[2], 1);
  EXPECT_EQ(points, (std::vector<double>{0}));

  // A plain 0 agrees with metres.
  r = DimsLikeIntegration(&ctx_, f, number(0), with_unit(3, metre));
  ASSERT_TRUE(is_kind(r, Unit)) << key_of(r);
  EXPECT_EQ(powers(r).dims[0], 1);

  r = DimsLikeIntegration(&ctx_, f, with_unit(1, metre), with_unit(3, second));
  EXPECT_EQ(key_of(r), "incompatible units");
  EXPECT_EQ(argno_of(r), 5);
}

TEST_F(UnitRules, NothingIsEvaluatedForComplexLimitsOrANonLambda) {
  std::vector<double> points;
  Anyval* f = probe_recorder(points, {}, 1);
  EXPECT_EQ(DimsLikeIntegration(&ctx_, f, number(0, 1), number(1)),
            reinterpret_cast<Anyval*>(sUnitZero));
  EXPECT_EQ(DimsLikeIntegration(&ctx_, number(1), number(0), number(1)),
            reinterpret_cast<Anyval*>(sUnitZero));
  EXPECT_TRUE(points.empty());
}

TEST_F(UnitRules, FailuresAtEveryProbeAnswerTheLastError) {
  std::vector<double> points;
  Anyval* f = probe_recorder(points, {0, 1, 0.24159265}, 1);
  EXPECT_EQ(key_of(DimsLikeIntegration(&ctx_, f, number(0), number(1))), "no value");
  Anyval* silent = reinterpret_cast<Anyval*>(
      engine_.lambda(1, [](ItsAllocator*, ts::testing::LambdaEngine::Args) { return nullptr; }));
  Anyval* r = DimsLikeIntegration(&ctx_, silent, number(0), number(1));
  EXPECT_EQ(key_of(r), "incompatible units");
  EXPECT_EQ(argno_of(r), 5);
}

TEST_F(UnitRules, LambdaUnitOfIsTheIdentity) {
  Anyval* v = number(4);
  EXPECT_EQ(LambdaUnitOf(&ctx_, v), v);
}

}  // namespace
}  // namespace integration_test
