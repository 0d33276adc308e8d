// The seventeen density built-ins: closed-form values, the argument checks of the frame and
// the kernels, element-wise application and the far tails.
#include <cmath>

#include "statistical_fixture.h"

namespace stat_test {
namespace {

class Densities : public StatTest {
 protected:
  Anyval* d(const char* name, std::initializer_list<double> args) {
    ts::gc_vector<Anyval*> a;
    for (double v : args) a.push_back(num(v));
    return call_n(name, a);
  }
};

TEST_F(Densities, ClosedFormValues) {
  const double pi = 3.141592653589793;
  struct Case {
    const char* name;
    std::initializer_list<double> args;
    double want;
  };
  const Case cases[] = {
      {"dnorm", {0, 0, 1}, 0.39894228040143265},
      {"dnorm", {1.5, 1, 2}, std::exp(-0.03125) * 0.39894228040143265 / 2},
      {"dbeta", {0.5, 2, 2}, 1.5},
      {"dbinom", {3, 10, 0.3}, 120 * 0.027 * std::pow(0.7, 7)},
      {"dbinom", {3, 3, 1}, 1},
      {"dcauchy", {0, 0, 1}, 1 / pi},
      {"dchisq", {2, 2}, 0.5 * std::exp(-1.0)},
      {"dexp", {1, 2}, 2 * std::exp(-2.0)},
      {"dF", {1, 2, 2}, 0.25},
      {"dgamma", {1, 1}, std::exp(-1.0)},
      {"dgeom", {2, 0.5}, 0.125},
      {"dhypergeom", {1, 5, 5, 3}, 50.0 / 120},
      {"dlnorm", {1, 0, 1}, 0.39894228040143265},
      {"dlogis", {0, 0, 2}, 0.125},
      {"dnbinom", {2, 3, 0.5}, 0.1875},
      {"dpois", {3, 2}, 8.0 / 6 * std::exp(-2.0)},
      {"dt", {0, 1}, 1 / pi},
      {"dunif", {2, 1, 2}, 1},
      {"dweibull", {2, 3}, 3 * 4 * std::exp(-8.0)},
      // Zeros at and beyond the support's edges, without an error.
      {"dexp", {0, 1}, 0},
      {"dgamma", {0, 2}, 0},
      {"dweibull", {0, 3}, 0},
      {"dnorm", {1000, 0, 1}, 0},
      {"dbinom", {2.5, -1, 7}, 0},
      {"dpois", {-1, 2}, 0},
      {"dlnorm", {-1, 0, -5}, 0},
      {"dhypergeom", {2.5, 5, 5, 3}, 0},
      // Far tails: the density underflows instead of overflowing on the way.
      {"dlogis", {800, 0, 1}, 0},
      {"dlogis", {-800, 0, 1}, 0},
      {"dlogis", {700, 0, 1}, std::exp(-700.0)},
      {"dlogis", {1e10, 0, 1e-300}, 0},
      {"dweibull", {1e200, 2}, 0},
      {"dweibull", {20, 2}, 2 * 20 * std::exp(-400.0)},
      {"dt", {1e200, 3}, 0},
      {"dnorm", {1e308, -1e308, 1e-300}, 0},
  };
  for (const Case& c : cases) {
    Anyval* r = d(c.name, c.args);
    EXPECT_TRUE(rel_close(real_of(r), c.want, 1e-14)) << c.name << " " << *c.args.begin() << ": "
                                                     << real_of(r) << " " << error_of(r);
    EXPECT_EQ(imag_of(r), 0) << c.name;
  }
}

TEST_F(Densities, ArgumentErrorsNameTheirArgument) {
  struct Case {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {d("dnorm", {1, 0, 0}), "must be positive", 3},
      {call("dnorm", {num(1, 2), num(0), num(1)}), "must be real", 1},
      {call("dnorm", {ts::testing::value(mat(1, 2, {1, 2})), num(0), num(1)}), "XfnMustBeScalarOrRealVector", 1},
      {call("dnorm", {ts::testing::value(mat(2, 2, {1, 2, 3, 4})), num(0), num(1)}), "XfnMustBeScalarOrRealVector", 1},
      {call("dnorm", {column({1, 2}, {0, 1}), num(0), num(1)}), "XfnMustBeScalarOrRealVector", 1},
      {call("dnorm", {num(1), column({0}), num(1)}), "non-scalar value", 2},
      {call("dchisq", {column({1, 2}, {0, 1}), num(2)}), "must be real", 1},
      {call("dchisq", {ts::testing::value(mat(1, 2, {1, 2})), num(2)}), "XfnMustBeScalarOrVector", 1},
      {d("dunif", {1, 2, 2}), "illegal interval", 0},
      {d("dbinom", {2, 0, 0.5}), "must be positive", 2},
      {d("dbinom", {2, 4.5, 0.5}), "must be integer", 2},
      {d("dbinom", {2, 4, 1.5}), "invalid probability value", 3},
      {d("dgeom", {1.5, 2}), "invalid probability value", 2},
      {d("dnbinom", {1, 2, 0}), "invalid probability value", 3},
      {d("dhypergeom", {1, 5.5, 5, 3}), "must be integer", 2},
      {d("dhypergeom", {1, 5, 5, 11}), "domain error", 0},
      {d("dhypergeom", {1, -5, 50, 3}), "must be nonnegative", 2},
      {d("dbeta", {0.5, 0, 1}), "must be positive", 2},
      {d("dF", {0.5, 1, -1}), "must be positive", 3},
      {d("dweibull", {1, 0}), "must be positive", 2},
      {d("dt", {1, 0}), "must be positive", 2},
      {d("dpois", {1, -2}), "must be positive", 2},
  };
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(c.result);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno) << c.key;
  }
}

TEST_F(Densities, AColumnGivesOneValuePerRow) {
  const std::vector<double> got = elements(call("dnorm", {column({-1, 0, 2}), num(0), num(1)}));
  ASSERT_EQ(got.size(), 3u);
  for (auto [i, x] : {std::pair{0, -1.0}, std::pair{1, 0.0}, std::pair{2, 2.0}})
    EXPECT_DOUBLE_EQ(got[i], std::exp(-x * x / 2) * 0.39894228040143265);
  const std::vector<double> pois = elements(call("dpois", {column({0, 1, 2}), num(1)}));
  ASSERT_EQ(pois.size(), 3u);
  EXPECT_DOUBLE_EQ(pois[2], std::exp(-1.0) / 2);
  // A failing element fails the whole call.
  EXPECT_EQ(error_of(call("dhypergeom", {column({0, 1}), num(5), num(5), num(20)})).key, "domain error");
}

}  // namespace
}  // namespace stat_test
