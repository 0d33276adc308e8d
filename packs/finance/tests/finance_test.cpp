// The entry protocol (counts, kinds, defaults, guard), every function's checks in order and
// the closed-form cases of the schedule and conversions.
#include <cfenv>
#include <cmath>

#include "finance_fixture.h"
#include "testsupport/lambda_engine.h"

namespace finance_test {
namespace {

struct ValueCase {
  const char* name;
  std::vector<double> args;
  double want;
};

TEST_F(FinanceTest, ClosedForms) {
  const double eff12 = std::pow(1.01, 12) - 1;
  const ValueCase cases[] = {
      {"fv", {0, 10, -100, -1000}, 2000},
      {"pv", {0, 10, -100}, 1000},
      {"pmt", {0, 10, 1000}, -100},
      {"nper", {0, -100, 0, 1000}, 10},
      {"nper", {0, -100, 1000, 0}, 10},
      {"ipmt", {0.1, 1, 3, 1000}, -100},
      {"ipmt", {0.1, 1, 3, 1000, 0, 1}, 0},
      {"cumint", {0, 12, 1200, 1, 12}, 0},
      {"cumprn", {0, 12, 1200, 1, 12}, -1200},
      {"cnper", {0.1, 100, 121}, 2},
      {"crate", {2, 100, 121}, 0.1},
      {"eff", {0.12, 12}, eff12},
      {"nom", {eff12, 12}, 0.12},
      {"nom", {0.1, 0.5}, 0.5 * (std::pow(1.1, 2) - 1)},
      {"DOLLARDE", {1.02, 16}, 1.125},
      {"DOLLARDE", {1.1, 32}, 1.3125},
      {"DOLLARDE", {-1.02, 16}, -1.125},
      {"DOLLARDE", {1.37, 1}, 1.37},
      {"DOLLARDE", {1.02, 16.9}, 1.125},
      {"DOLLARFR", {1.125, 16}, 1.02},
      {"DOLLARFR", {1.37, 1}, 1.37},
  };
  for (const ValueCase& c : cases)
    EXPECT_NEAR(real_of(call(c.name, c.args)), c.want, 1e-12 * std::fmax(1, std::fabs(c.want))) << c.name;
  // A complex price is read by its real part.
  EXPECT_NEAR(real_of(call("DOLLARDE", {number(1.02, 3), number(16)})), 1.125, 1e-12);
}

TEST_F(FinanceTest, ScheduleAgreesWithThePayment) {
  for (int t = 0; t <= 1; ++t) {
    const double payment = real_of(call("pmt", {0.1, 3, 1000, 0, double(t)}));
    double interest = 0;
    for (int per = 1; per <= 3; ++per) {
      const double i = real_of(call("ipmt", {0.1, double(per), 3, 1000, 0, double(t)}));
      const double p = real_of(call("ppmt", {0.1, double(per), 3, 1000, 0, double(t)}));
      EXPECT_NEAR(i + p, payment, 1e-10) << "type " << t << " period " << per;
      EXPECT_NEAR(real_of(call("cumint", {0.1, 3, 1000, double(per), double(per), double(t)})), i, 1e-10);
      EXPECT_NEAR(real_of(call("cumprn", {0.1, 3, 1000, double(per), double(per), double(t)})), p, 1e-10);
      interest += i;
    }
    EXPECT_NEAR(real_of(call("cumint", {0.1, 3, 1000, 1, 3, double(t)})), interest, 1e-10);
    EXPECT_NEAR(real_of(call("cumprn", {0.1, 3, 1000, 1, 3, double(t)})), -1000, 1e-9);
  }
  EXPECT_DOUBLE_EQ(real_of(call("ppmt", {0.07, 1, 10, 500, 30, 1})), real_of(call("pmt", {0.07, 10, 500, 30, 1})));
}

TEST_F(FinanceTest, CashFlowVectors) {
  EXPECT_DOUBLE_EQ(real_of(call("npv", {number(0), column({1, 2, 3.5})})), 6.5);
  EXPECT_NEAR(real_of(call("npv", {number(0.1), column({110})})), 100, 1e-12);
  EXPECT_NEAR(real_of(call("fvc", {number(0.1), column({100, 100})})), 210, 1e-12);
  EXPECT_NEAR(real_of(call("fvadj", {number(1000), column({0.1, 0.2})})), 1320, 1e-10);
  for (double f : {-0.5, 0.0, 0.3})
    EXPECT_NEAR(real_of(call("mirr", {column({-100, 110}), number(f), number(0.7)})), 0.1, 1e-12);
  EXPECT_NEAR(real_of(call("irr", {column({-100, 110})})), 0.1, 1e-6);
  EXPECT_NEAR(real_of(call("irr", {column({0, -100, 110}), number(0.2)})), 0.1, 1e-6);
  EXPECT_NEAR(real_of(call("rate", {1, -110, 100})), 0.1, 1e-4);
}

struct ErrorCase {
  const char* name;
  std::vector<double> args;
  ErrorInfo want;
};

TEST_F(FinanceTest, ChecksInOrder) {
  const ErrorCase cases[] = {
      {"fv", {0.1, 10}, {"too few arguments", 0, 0}},
      {"fv", {0.1, 10, 1, 1, 1, 1}, {"too many arguments", 0, 0}},
      {"irr", {}, {"too few arguments", 0, 0}},
      {"pmt", {0.1, 2.5, 1000}, {"must be positive integer", 2, 0}},
      {"pmt", {0.1, 0, 1000}, {"must be positive integer", 2, 0}},
      {"pmt", {0.1, 10, 1000, 0, 2}, {"must be either 0 or 1", 5, 0}},
      {"nper", {0.1, 0, 1000}, {"must be nonzero", 2, 0}},
      {"nper", {-1, -10, 1000}, {"must be greater than -1", 1, 0}},
      {"nper", {0.1, -10, 1000}, {"not converging", 0, 0}},
      {"ipmt", {-0.1, 1, 3, 1000}, {"must be >= 0", 1, 0}},
      {"ipmt", {0.1, 4, 3, 1000}, {"per must be less than nper", 2, 0}},
      {"ppmt", {0.1, 4, 3, 1000}, {"per must be less than nper", 2, 0}},
      {"ppmt", {0.1, 1.5, 3, 1000}, {"must be positive integer", 2, 0}},
      {"ppmt", {0.1, 1, 3, 1000, 0, 0.5}, {"must be either 0 or 1", 6, 0}},
      {"cumint", {-0.1, 12, 1000, 1, 2}, {"must be nonnegative", 1, 0}},
      {"cumint", {0.1, 12, 1000, 3, 2}, {"start must be less than end", 4, 0}},
      {"cumint", {0.1, 12, 1000, 13, 13}, {"start cannot be greater than nper", 4, 0}},
      {"cumprn", {0.1, 12, 1000, 2, 13}, {"end cannot be greater than nper", 5, 0}},
      {"cumprn", {0.1, 12, 1000, 0, 2}, {"must be positive integer", 4, 0}},
      {"cnper", {0, 100, 121}, {"singularity", 0, 0}},
      {"cnper", {-1, 100, 121}, {"must be greater than -1", 1, 0}},
      {"cnper", {0.1, 100, 0}, {"must be positive", 3, 0}},
      {"crate", {1.5, 100, 121}, {"must be positive integer", 1, 0}},
      {"crate", {2, -100, 121}, {"must be positive", 2, 0}},
      {"eff", {0.1, 0}, {"must be positive", 2, 0}},
      {"nom", {-1, 2}, {"must be greater than -1", 1, 0}},
      {"DOLLARDE", {1.02, 0.5}, {"must be greater than zero", 2, 0}},
      {"DOLLARFR", {1.02, 0}, {"must be greater than zero", 2, 0}},
      {"rate", {2.5, -110, 100}, {"must be positive integer", 1, 0}},
      {"rate", {1, -110, 100, 0, 2}, {"must be either 0 or 1", 5, 0}},
      {"pmt", {-1, 10, 1000, 100, 1}, {"singularity", 0, 0}},
  };
  for (const ErrorCase& c : cases) EXPECT_EQ(error_of(call(c.name, c.args)), c.want) << c.name;
  EXPECT_EQ(error_of(call("rate", {number(1), number(-110), number(100), number(0), number(0), number(0.1, 1)})),
            (ErrorInfo{"must be real", 6, 0}));
  EXPECT_EQ(error_of(call("pv", {number(0.1), number(10, 1), number(1)})), (ErrorInfo{"must be real", 2, 0}));
}

TEST_F(FinanceTest, PeriodCountersBeyondTheIntRangeAreRefused) {
  // These pass the integer test, which counts values beyond the 32-bit range as whole.
  const ErrorInfo refused{"must be positive integer", 2, 0};
  EXPECT_EQ(error_of(call("ipmt", {0.1, 4294967297.0, 1e12, 1000})), refused);
  EXPECT_EQ(error_of(call("ppmt", {0.1, 3e9, 1e12, 1000})), refused);
  EXPECT_EQ(error_of(call("cumint", {0.1, 1e12, 1000, 3e9, 4e9})), (ErrorInfo{"must be positive integer", 4, 0}));
  EXPECT_EQ(error_of(call("cumprn", {0.1, 1e12, 1000, 1, 2147483648.0})), (ErrorInfo{"must be positive integer", 5, 0}));
  // A large nper is still a count of periods for the closed forms.
  EXPECT_TRUE(std::isfinite(real_of(call("pmt", {0.0, 3e9, 1000}))));
}

TEST_F(FinanceTest, VectorChecks) {
  Anyval* complex_flows = column({-100, 110}, {0, 1});
  Anyval* row = reinterpret_cast<Anyval*>(ts::testing::make_matrix(gc_, 1, 2, {-100, 110}));
  aMatrix* nested = ts::testing::make_column(gc_, {-100, 110});
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  Anyval* n = reinterpret_cast<Anyval*>(nested);
  for (const char* name : {"npv", "fvc", "fvadj"}) {
    EXPECT_EQ(error_of(call(name, {number(0.1), row})), (ErrorInfo{"must be vector", 2, 0})) << name;
    EXPECT_EQ(error_of(call(name, {number(0.1), complex_flows})), (ErrorInfo{"must be real", 2, 0})) << name;
    EXPECT_EQ(error_of(call(name, {number(0.1), n})), (ErrorInfo{"may not be nested", 2, 0})) << name;
  }
  EXPECT_EQ(error_of(call("mirr", {n, number(0.1), number(0.1)})), (ErrorInfo{"may not be nested", 1, 0}));
  EXPECT_EQ(error_of(call("mirr", {row, number(0.1), number(0.1)})), (ErrorInfo{"must be vector", 1, 0}));
  EXPECT_EQ(error_of(call("irr", {n})), (ErrorInfo{"may not be nested", 1, 0}));
  EXPECT_EQ(error_of(call("irr", {row})), (ErrorInfo{"must be vector", 1, 0}));
  EXPECT_EQ(error_of(call("irr", {complex_flows})), (ErrorInfo{"must be real", 1, 0}));
  EXPECT_EQ(error_of(call("irr", {column({100, 50})})),
            (ErrorInfo{"must contain at least one positive value and one negative value", 1, 0}));
  EXPECT_EQ(error_of(call("irr", {column({-100})})),
            (ErrorInfo{"must contain at least one positive value and one negative value", 1, 0}));
  EXPECT_EQ(error_of(call("irr", {column({-100, 110}), number(0.1, 1)})), (ErrorInfo{"must be real", 2, 0}));
}

TEST_F(FinanceTest, ArgumentKinds) {
  ts::testing::LambdaEngine engine(gc_);
  Anyval* f = reinterpret_cast<Anyval*>(engine.builtin(1, [](ItsAllocator*, auto) { return nullptr; }));
  Anyval* range = nullptr;
  {
    sRange* r = nullptr;
    ASSERT_TRUE(SUCCEEDED(gc_->mkRange(&r)) && r != nullptr);
    r->type = Rng;
    r->_initial = number(1);
    r->_next = number(2);
    r->_final = number(3);
    range = reinterpret_cast<Anyval*>(r);
  }
  Anyval* matrix = reinterpret_cast<Anyval*>(ts::testing::make_matrix(gc_, 2, 2, {1, 2, 3, 4}));
  EXPECT_EQ(error_of(call("pmt", {range, number(10), number(1000)})), (ErrorInfo{"illegal context", 1, 0}));
  EXPECT_EQ(error_of(call("pmt", {matrix, number(10), number(1000)})), (ErrorInfo{"non-scalar value", 1, 0}));
  EXPECT_EQ(error_of(call("DOLLARDE", {f, number(16)})), (ErrorInfo{"non-scalar value", 1, 0}));
  EXPECT_EQ(error_of(call("npv", {number(0.1), range})), (ErrorInfo{"must be vector", 2, 0}));
  EXPECT_EQ(error_of(call("npv", {number(0.1), f})), (ErrorInfo{"illegal context", 2, 0}));
  EXPECT_EQ(error_of(call("fvc", {number(0.1), range})), (ErrorInfo{"illegal context", 2, 0}));
}

TEST_F(FinanceTest, ResultsAreRealNumbers) {
  for (const char* name : {"fv", "pv", "pmt"}) {
    const Anyval* v = call(name, {0.05, 12, 100, 10, 1});
    ASSERT_TRUE(is_kind(v, Num)) << name;
    EXPECT_EQ(reinterpret_cast<const sComplex*>(v)->data.ip, 0) << name;
  }
}

TEST_F(FinanceTest, CallersFloatingPointStateIsKeptAfterAFault) {
  std::fesetround(FE_DOWNWARD);
  std::feraiseexcept(FE_INEXACT);
  EXPECT_EQ(error_of(call("cnper", {0, 100, 121})), (ErrorInfo{"singularity", 0, 0}));
  EXPECT_EQ(error_of(call("pmt", {-1, 10, 1000, 100, 1})), (ErrorInfo{"singularity", 0, 0}));
  EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
  // npv runs in the caller's setting: 1 + rate = 0 gives an infinity, not an error.
  EXPECT_TRUE(std::isinf(real_of(call("npv", {number(-1), column({1, 2})}))));
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace finance_test
