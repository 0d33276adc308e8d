// The frame of the distribution built-ins (argument kinds, vector forms, errors with their
// argument numbers) and the members' own early results and checks.
#include <cmath>

#include "statistical_fixture.h"

namespace stat_test {
namespace {

class DistributionFrame : public StatTest {
 protected:
  Anyval* fn() { return as_any(engine.lambda(1, [](ItsAllocator*, std::span<Anyval* const>) -> Anyval* { return nullptr; })); }
};

struct Expect {
  const char* name;
  std::vector<double> args;
  double value;  // NaN: an error is expected
  const char* key = "";
  int argno = 0;
};

TEST_F(DistributionFrame, MembersGiveTheirEarlyResultsAndArgumentErrors) {
  const double E = NAN;
  const Expect cases[] = {
      {"pnorm", {0, 0, 1}, 0.5},
      {"pnorm", {1, 0, 0}, E, "must be positive", 3},
      {"pbeta", {1, 2, 3}, 1},
      {"pbeta", {0, 2, 3}, 0},
      {"pbeta", {0.5, -1, 2}, E, "must be positive", 2},
      {"pbinom", {10, 10, 0.3}, 1},
      {"pbinom", {-1, 10, 0.3}, 0},
      {"pbinom", {3, 2.5, 0.3}, E, "must be integer", 2},
      {"pbinom", {3, 3e9, 0.5}, E, "integer too large", 2},
      {"pgeom", {2, 1}, E, "invalid probability value", 2},
      {"pgeom", {2, 0}, E, "invalid probability value", 2},
      {"pgeom", {0, 0.3}, 0.3},
      {"ppois", {-0.5, 2}, 0},
      {"pnbinom", {4, 3, 1}, 1},
      {"pnbinom", {4, 3, 1.5}, E, "invalid probability value", 3},
      {"pt", {0, 7}, 0.5},
      {"punif", {2.5, 2, 2}, E, "illegal interval", 0},
      {"punif", {2, 2, 3}, 0},
      {"punif", {3, 2, 3}, 1},
      {"plogis", {-705.893623549172, 0, 1}, 0},
      {"phypergeom", {2, 3, 4, 8}, E, "domain error", 0},
      {"phypergeom", {3, 3, 4, 7}, 1},
      {"phypergeom", {2, 3, 4, 7}, 0},
      {"phypergeom", {1, 2.5, 4, 3}, E, "must be integer", 2},
      {"qnorm", {0.5, 3, 2}, 3},
      {"qnorm", {0, 0, 1}, E, "invalid probability value", 1},
      {"qnorm", {1, 0, 1}, E, "invalid probability value", 1},
      {"qbeta", {0, 2, 3}, 0},
      {"qbeta", {1, 2, 3}, 1},
      {"qchisq", {0, 3}, 0},
      {"qchisq", {1, 3}, E, "invalid probability value", 1},
      {"qexp", {0, 2}, 0},
      {"qF", {0, 2, 3}, 0},
      {"qgamma", {0, 2}, 0},
      {"qlnorm", {0, 0, 1}, 0},
      {"qbinom", {1, 12, 0.4}, 12},
      {"qbinom", {0, 12, 0.4}, 0},
      {"qbinom", {0.7, 12, 0}, 0},
      {"qbinom", {0.7, 12.00000000001, 0.5}, 7},
      {"qgeom", {0.5, 1}, E, "invalid probability value", 2},
      {"qt", {0.5, 3}, 0},
      {"qunif", {0, 2, 5}, 2},
      {"qunif", {1, 2, 5}, 5},
      {"qunif", {0.5, 3, 3}, E, "illegal interval", 0},
      {"qhypergeom", {0, 4, 5, 3}, -1e307},
      {"qhypergeom", {0.3, 4, 5, 9}, 4},
      {"qhypergeom", {0.3, 4, 0, 3}, 3},
      {"qhypergeom", {0.3, 4, 5, 10}, E, "domain error", 0},
      {"qhypergeom", {0.3, -4, 5, 1}, E, "must be nonnegative", 2},
      {"qhypergeom", {0.3, 4.5, 5, 1}, E, "must be integer", 2},
      {"qhypergeom", {0.3, 0, 20000, 5000}, 0},
      {"qnbinom", {1, 3, 1}, 0},
      {"qnbinom", {1, 3, 0.5}, 1e307},
      {"qpois", {0.1, 5}, 2},
  };
  for (const Expect& c : cases) {
    ts::gc_vector<Anyval*> args;
    for (double a : c.args) args.push_back(num(a));
    Anyval* v = call_n(c.name, args);
    if (std::isnan(c.value)) {
      const ErrorInfo e = error_of(v);
      EXPECT_EQ(e.key, c.key) << c.name << " " << c.args[0];
      EXPECT_EQ(e.argno, c.argno) << c.name << " " << c.args[0];
    } else {
      EXPECT_EQ(real_of(v), c.value) << c.name << " " << c.args[0] << " " << error_of(v).key;
    }
  }
}

TEST_F(DistributionFrame, VectorFirstArgumentsGiveVectors) {
  Anyval* x = column({-1, 0, 2.5});
  const std::vector<double> v = elements(call("pnorm", {x, num(0), num(1)}));
  ASSERT_EQ(v.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const double xi = std::vector<double>{-1, 0, 2.5}[i];
    EXPECT_EQ(v[i], real_of(call("pnorm", {num(xi), num(0), num(1)})));
  }
  EXPECT_EQ(elements(call("pexp", {column({1, 2}), num(1)})).size(), 2u);
  EXPECT_EQ(elements(call("phypergeom", {column({0, 1, 2}), num(3), num(4), num(3)})).size(), 3u);
}

TEST_F(DistributionFrame, ArgumentKindsAreReportedWithTheirPositions) {
  struct Case {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {call("pnorm", {column({1, 2}, {0, 1}), num(0), num(1)}), "XfnMustBeScalarOrRealVector", 1},
      {call("pnorm", {ts::testing::value(mat(2, 2, {1, 2, 3, 4})), num(0), num(1)}),
       "XfnMustBeScalarOrRealVector", 1},
      {call("pexp", {ts::testing::value(mat(2, 2, {1, 2, 3, 4})), num(1)}),
       "XfnMustBeScalarOrVector", 1},
      {call("pexp", {column({1, 2}, {0, 1}), num(1)}), "must be real", 1},
      {call("pnorm", {num(1), num(0), column({1, 2})}), "non-scalar value", 3},
      {call("pnorm", {num(1), fn(), num(1)}), "illegal context", 2},
      {call("pnorm", {fn(), num(0), num(1)}), "illegal context", 1},
      {call("qchisq", {fn(), num(1)}), "illegal context", 1},
      {call("pnorm", {num(1), num(0, 1), num(1)}), "must be real", 2},
      {call("pnorm", {column({1, 2}), num(0, 1), num(1)}), "must be real", 2},
      {call("phypergeom", {num(1), num(2), num(3), column({1})}), "non-scalar value", 4},
      {call("pnorm", {as_any(aString::mk(gc(), "x")), num(0), num(1)}),
       "XfnMustBeScalarOrRealVector", 1},
  };
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(c.result);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno) << c.key;
  }
}

TEST_F(DistributionFrame, AVectorEndsAtItsFirstFailingElement) {
  const ErrorInfo e = error_of(call("qnorm", {column({0.5, 1.5, 0.2}), num(0), num(1)}));
  EXPECT_EQ(e.key, "invalid probability value");
  EXPECT_EQ(e.argno, 1);
}

TEST_F(DistributionFrame, FloatingPointFaultsBecomeErrors) {
  // A shape whose half is beyond sqrt(DBL_MAX) is refused by the member itself.
  EXPECT_EQ(error_of(call("pchisq", {num(1), num(1e300)})).key, "floating point error");
  EXPECT_EQ(error_of(call("pweibull", {num(2), num(400)})).key, "floating point error");
  // The caller's floating-point state is left as it was.
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
}

}  // namespace
}  // namespace stat_test
