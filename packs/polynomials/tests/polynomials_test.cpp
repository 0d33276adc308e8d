// The entries' argument rules, the recurrences' special points and the element-wise form.
#include <cfenv>
#include <cmath>

#include "polynomials_fixture.h"
#include "testsupport/lambda_engine.h"

namespace polynomials_test {
namespace {

struct Case {
  const char* name;
  std::vector<double> args;  // real arguments; the last is the point
  double want;
};

TEST_F(PolynomialsTest, KnownValues) {
  const Case cases[] = {
      {"Her", {3, 2}, 40},          {"Lag", {2, 1}, -0.5},         {"Leg", {3, 0.5}, -0.4375},
      {"Leg", {3, -0.5}, 0.4375},   {"Tcheb", {3, 0.5}, -1},       {"Ucheb", {2, 0.5}, 0},
      {"Jac", {1, 0, 0, 0.37}, 0.37}, {"Tcheb", {1, -0.25}, -0.25}, {"Ucheb", {1, -0.25}, -0.5},
      {"Leg", {2, 0.5}, -0.125},    {"Leg", {0, 7}, 1},            {"Her", {0, 3}, 1},
      // Special points answer without the recurrence, for any order.
      {"Tcheb", {1000001, 1}, 1},   {"Tcheb", {7, -1}, -1},        {"Tcheb", {8, -1}, 1},
      {"Ucheb", {9, -1}, -10},      {"Ucheb", {10, -1}, 11},       {"Ucheb", {12, 1}, 13},
  };
  for (const Case& c : cases) {
    ts::gc_vector<Anyval*> args;
    for (double a : c.args) args.push_back(number(a));
    const double got = real_of(call(c.name, args));
    EXPECT_NEAR(got, c.want, 1e-14 * std::fmax(1, std::fabs(c.want))) << c.name << " " << c.args[0];
  }
}

TEST_F(PolynomialsTest, OrdersJustBelowAWholeNumberUseThatNumber) {
  // 2.99999999999 is order 3 for every family (not order 2).
  const double n = 2.99999999999;
  EXPECT_DOUBLE_EQ(real_of(call("Her", {number(n), number(2)})), 40);
  EXPECT_DOUBLE_EQ(real_of(call("Lag", {number(n), number(1)})), real_of(call("Lag", {number(3), number(1)})));
  EXPECT_DOUBLE_EQ(real_of(call("Jac", {number(n), number(0.5), number(0.25), number(0.3)})),
                   real_of(call("Jac", {number(3), number(0.5), number(0.25), number(0.3)})));
  EXPECT_DOUBLE_EQ(real_of(call("Leg", {number(n), number(0.5)})), -0.4375);
  EXPECT_DOUBLE_EQ(real_of(call("Tcheb", {number(n), number(0.5)})), -1);
  EXPECT_DOUBLE_EQ(real_of(call("Ucheb", {number(n), number(0.5)})), -1);
}

TEST_F(PolynomialsTest, HermiteVectorFormTestsTheOrderAsTheScalarFormDoes) {
  EXPECT_EQ(error_of(call("Her", {number(2.5), number(0.3)})), (ErrorInfo{"must be integer", 1, 0}));
  EXPECT_EQ(error_of(call("Her", {number(2.5), column({0.3, 0.4})})), (ErrorInfo{"must be integer", 1, 0}));
  EXPECT_EQ(error_of(call("Her", {number(3, 1), column({0.3})})), (ErrorInfo{"must be integer", 1, 0}));
  const Anyval* v = call("Her", {number(3), column({2, -1, 0.5})});
  ASSERT_TRUE(is_kind(v, Mat)) << error_of(v);
  EXPECT_EQ(ts::testing::rows_of(reinterpret_cast<const sMatrix*>(v)), (std::vector<double>{40, 4, -5}));
}

TEST_F(PolynomialsTest, ChebyshevOrdersBeyondTheIntRangeAreRefused) {
  for (const char* name : {"Tcheb", "Ucheb"}) {
    for (double n : {2147483648.0, 4294967297.0, 1e12, -3e9}) {
      EXPECT_EQ(error_of(call(name, {number(n), number(0.5)})), (ErrorInfo{"must be nonnegative", 1, 0}))
          << name << " " << n;
    }
    EXPECT_TRUE(std::isfinite(real_of(call(name, {number(2147483647.0), number(1)}))));
  }
}

struct ErrorCase {
  const char* name;
  std::vector<std::pair<double, double>> args;  // (re, im)
  ErrorInfo want;
};

TEST_F(PolynomialsTest, ArgumentTestsInOrder) {
  const ErrorCase cases[] = {
      {"Her", {{2.5, 0}, {1, 0}}, {"must be integer", 1, 0}},
      {"Her", {{3e9, 0}, {1, 0}}, {"integer too large", 1, 0}},
      {"Her", {{2, 0}, {1, 1}}, {"must be real", 2, 0}},
      {"Her", {{-2, 0}, {1, 0}}, {"must be nonnegative", 0, 0}},
      {"Lag", {{2, 1}, {1, 0}}, {"must be real", 1, 0}},
      {"Lag", {{2.5, 0}, {1, 0}}, {"must be integer", 1, 0}},
      {"Lag", {{-1, 0}, {1, 0}}, {"must be nonnegative", 1, 0}},
      {"Lag", {{2, 0}, {1, 2}}, {"must be real", 2, 0}},
      {"Leg", {{2.5, 0}, {0.3, 0}}, {"must be integer", 1, 0}},
      {"Leg", {{-2, 0}, {0.3, 0}}, {"must be nonnegative", 0, 0}},
      {"Leg", {{2e7, 0}, {0.3, 0}}, {"must be integer", 1, 0}},
      {"Leg", {{2, 0}, {0.3, 1}}, {"must be real", 2, 0}},
      {"Tcheb", {{2.5, 0}, {0.3, 0}}, {"must be integer", 1, 0}},
      {"Tcheb", {{-1, 0}, {0.3, 0}}, {"must be nonnegative", 1, 0}},
      {"Ucheb", {{2, 0}, {0.3, 1}}, {"must be real", 2, 0}},
      {"Jac", {{2, 1}, {0, 0}, {0, 0}, {0.3, 0}}, {"must be real", 1, 0}},
      {"Jac", {{2.5, 0}, {0, 0}, {0, 0}, {0.3, 0}}, {"must be integer", 1, 0}},
      {"Jac", {{-2, 0}, {0, 0}, {0, 0}, {0.3, 0}}, {"must be nonnegative", 1, 0}},
      {"Jac", {{3e9, 0}, {0, 0}, {0, 0}, {0.3, 0}}, {"integer too large", 1, 0}},
      {"Jac", {{2, 0}, {-2, 0}, {0, 0}, {0.3, 0}}, {"must be greater than or equal to -1", 2, 0}},
      {"Jac", {{2, 0}, {0, 0}, {-1.5, 0}, {0.3, 0}}, {"must be greater than or equal to -1", 3, 0}},
      {"Jac", {{2, 0}, {-1, 0}, {0, 0}, {0.3, 0}}, {"must be greater than -1", 2, 0}},
      {"Jac", {{2, 0}, {-1, 0}, {0, 0}, {0.3, 1}}, {"must be real", 4, 0}},
      {"Jac", {{2, 0}, {0, 0}, {-1, 0}, {0.3, 0}}, {"must be greater than -1", 3, 0}},
  };
  for (const ErrorCase& c : cases) {
    ts::gc_vector<Anyval*> args;
    for (auto [re, im] : c.args) args.push_back(number(re, im));
    EXPECT_EQ(error_of(call(c.name, args)), c.want) << c.name << " " << c.args[0].first;
  }
}

TEST_F(PolynomialsTest, ArgumentKinds) {
  ts::testing::LambdaEngine engine(gc_);
  Anyval* f = reinterpret_cast<Anyval*>(engine.lambda(1, [](ItsAllocator*, auto) { return nullptr; }));
  Anyval* text = ts::testing::str(gc_, "a");
  Anyval* wide = reinterpret_cast<Anyval*>(ts::testing::make_matrix(gc_, 2, 2, {1, 2, 3, 4}));
  EXPECT_EQ(error_of(call("Her", {f, number(1)})), (ErrorInfo{"non-scalar value", 1, 0}));
  EXPECT_EQ(error_of(call("Lag", {f, number(1)})), (ErrorInfo{"illegal context", 1, 0}));
  EXPECT_EQ(error_of(call("Lag", {text, number(1)})), (ErrorInfo{"non-scalar value", 1, 0}));
  EXPECT_EQ(error_of(call("Her", {number(1), f})), (ErrorInfo{"XfnMustBeScalarOrVector", 2, 0}));
  EXPECT_EQ(error_of(call("Leg", {number(1), f})), (ErrorInfo{"illegal context", 2, 0}));
  EXPECT_EQ(error_of(call("Tcheb", {number(1), wide})), (ErrorInfo{"XfnMustBeScalarOrVector", 2, 0}));
  EXPECT_EQ(error_of(call("Jac", {number(1), number(0), text, number(0)})), (ErrorInfo{"non-scalar value", 3, 0}));
  EXPECT_EQ(error_of(call("Jac", {number(1), number(0), number(0), wide})),
            (ErrorInfo{"XfnMustBeScalarOrVector", 4, 0}));
}

TEST_F(PolynomialsTest, VectorFormsApplyEveryTestToEveryElement) {
  const Anyval* v = call("Jac", {number(2), number(0.5), number(0.5), column({0.1, 0.2})});
  ASSERT_TRUE(is_kind(v, Mat)) << error_of(v);
  const auto rows = ts::testing::rows_of(reinterpret_cast<const sMatrix*>(v));
  EXPECT_DOUBLE_EQ(rows[1], real_of(call("Jac", {number(2), number(0.5), number(0.5), number(0.2)})));
  EXPECT_EQ(error_of(call("Leg", {number(2), column({0.1, 0.2}, {0, 1})})), (ErrorInfo{"must be real", 2, 0}));
  EXPECT_EQ(error_of(call("Jac", {number(2), number(0), number(0), column({0.1}, {1})})),
            (ErrorInfo{"must be real", 4, 0}));
}

TEST_F(PolynomialsTest, OverflowIsAnErrorAndTheCallersFloatingPointStateIsKept) {
  std::fesetround(FE_UPWARD);
  std::feraiseexcept(FE_INEXACT);
  EXPECT_EQ(error_of(call("Her", {number(200), number(1e10)})), (ErrorInfo{"overflow", 0, 0}));
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace polynomials_test
