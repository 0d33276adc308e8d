// lnfit, logfit, pwrfit and sinfit; slope and the straight-line kernel; medfit.
#include <cmath>
#include <functional>

#include "statistical/fitting.h"
#include "statistical_fixture.h"
#include "testsupport/value_text.h"

namespace stat_test {
namespace {

class ModelFits : public StatTest {
 protected:
  // The engine compiles a model form into a function value that evaluates `f` (value and
  // three derivatives at x for p0, p1, p2); the form it was given is kept.
  void compile_to(std::function<std::array<double, 4>(double, const double*)> f) {
    engine.compile = [this, f](sAnyval* source) -> sAnyval* {
      compiled = ts::testing::show(source);
      aLambda* l = engine.lambda(2, [this, f](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
        const std::array<double, 4> r = f(real_of(a[0]), matrix_of(a[1])->data.rvp);
        return column({r[0], r[1], r[2], r[3]});
      });
      return reinterpret_cast<sAnyval*>(l);
    };
  }
  std::string compiled;
};

std::vector<double> sample(const std::vector<double>& xs, const std::function<double(double)>& f) {
  std::vector<double> y;
  for (double x : xs) y.push_back(f(x));
  return y;
}

TEST_F(ModelFits, LogPowerAndSineModelsRecoverTheirParameters) {
  const std::vector<double> xs{1, 1.5, 2, 3, 4, 5.5, 7, 9};
  struct Case {
    const char* name;
    std::function<std::array<double, 4>(double, const double*)> model;
    std::vector<double> truth, guess;
  };
  const Case cases[] = {
      {"logfit",
       [](double x, const double* p) -> std::array<double, 4> {
         // The real part of the engine's ln0, which is complex below 0.
         const double l = std::log(std::fabs(x + p[1]));
         return {p[0] * l + p[2], l, p[0] / (x + p[1]), 1};
       },
       {2, 0.5, -1}, {1, 1, 0}},
      {"pwrfit",
       [](double x, const double* p) -> std::array<double, 4> {
         const double w = std::pow(x, p[1]);
         return {p[0] * w + p[2], w, w * p[0] * std::log(x), 1};
       },
       {1.5, 0.7, 3}, {1, 1, 1}},
      {"sinfit",
       [](double x, const double* p) -> std::array<double, 4> {
         return {p[0] * std::sin(x + p[1]) + p[2], std::sin(x + p[1]), p[0] * std::cos(x + p[1]), 1};
       },
       {2, 0.3, 1}, {1.5, 0.2, 0.5}},
  };
  for (const Case& c : cases) {
    compile_to(c.model);
    const std::vector<double> y = sample(xs, [&](double x) { return c.model(x, c.truth.data())[0]; });
    Anyval* fit = call(c.name, {column(xs), column(y), column(c.guess), num(0.001)});
    ASSERT_EQ(error_of(fit).key, "(not an error)") << c.name;
    const std::vector<double> p = elements(fit);
    ASSERT_EQ(p.size(), 3u) << c.name;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], c.truth[i], 1e-8) << c.name << " p" << i;
    // The engine received the stored lambda form of (x, p).
    EXPECT_EQ(compiled.rfind("(-lambda (x p", 0), 0u) << compiled;
  }
}

TEST_F(ModelFits, ModelFitsCheckTheirArgumentsFirst) {
  compile_to([](double, const double*) { return std::array<double, 4>{0, 0, 0, 0}; });
  Anyval* v = column({1, 2, 3, 4});
  Anyval* g3 = column({1, 1, 1});
  Anyval* range = as_any(aRange::mk(gc(), num(1), num(2), num(3)));
  Anyval* lam = as_any(engine.lambda(1, [](ItsAllocator*, std::span<Anyval* const>) -> Anyval* {
    return nullptr;
  }));
  struct Case {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {call("logfit", {v, v, column({1, 1}), num(0.001)}), "number of guess values must be 3", 3},
      {call("logfit", {v, v, range, num(0.001)}), "illegal context", 3},
      {call("logfit", {v, v, lam, num(0.001)}), "must be vector", 3},
      {call("sinfit", {v, v, lam, num(0.001)}), "illegal context", 3},
      {call("pwrfit", {range, v, g3, num(0.001)}), "must be vector", 1},
      {call("pwrfit", {v, v, g3, as_any(aString::mk(gc(), "t"))}), "illegal TOL", 0},
      {call("pwrfit", {v, v, g3, num(2)}), "illegal TOL", 0},
  };
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(c.result);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno) << c.key;
  }
  engine.compile = nullptr;  // nothing compiles
  EXPECT_EQ(error_of(call("logfit", {v, v, g3, num(0.001)})).key, "internal error");
}

TEST_F(ModelFits, LnfitIsTheLineOfYOnLnX) {
  const std::vector<double> xs{0.5, 1, 2, 4, 8};
  const std::vector<double> ys = sample(xs, [](double x) { return 3 * std::log(x) - 2; });
  const std::vector<double> r = elements(call("lnfit", {column(xs), column(ys)}));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NEAR(r[0], 3, 8 * EPS * 3);
  EXPECT_NEAR(r[1], -2, 8 * EPS * 3);
  const ErrorInfo zero = error_of(call("lnfit", {column({0, 1, 2}), column({1, 2, 3})}));
  EXPECT_EQ(zero.key, "must be positive");
  EXPECT_EQ(zero.argno, 1);
  EXPECT_EQ(error_of(call("lnfit", {column({-1, 1, 2}), column({1, 2, 3})})).key,
            "must be positive");
  EXPECT_EQ(error_of(call("lnfit", {column({2, 2, 2}), column({1, 2, 3})})).key, "overflow");
  EXPECT_EQ(error_of(call("lnfit", {column({1, 2}), column({1, 2}, {0, 1})})).key, "must be real");
}

TEST_F(ModelFits, SlopeOfTheLeastSquaresLine) {
  EXPECT_EQ(real_of(call("slope", {column({0, 1, 2}), column({1, 3, 5})})), 2);
  EXPECT_EQ(error_of(call("slope", {column({1}), column({1})})).key, "more data needed");
  EXPECT_EQ(error_of(call("slope", {column({2, 2}), column({1, 3})})).key, "overflow");
  EXPECT_EQ(error_of(call("slope", {column({1, 2}), column({1, 3, 4})})).key,
            "unequal vector dimensions");
  EXPECT_EQ(error_of(call("slope", {column({1e151, 1}), column({1, 3})})).key, "not converging");
  const ErrorInfo v = error_of(call("slope", {num(1), column({1, 3})}));
  EXPECT_EQ(v.key, "must be vector");
  EXPECT_EQ(v.argno, 1);
}

// Abscissas far from zero with a small spread: the sums must not cancel the spread away.
// References: the exact least-squares line of the stored doubles (mpmath, 300 bits).
TEST_F(ModelFits, LinesThroughDataFarFromZeroKeepEveryDigit) {
  struct Case {
    std::vector<double> x, y;
    double intercept, slope;
  };
  const Case cases[] = {
      {{10000.1, 10000.2, 10000.3, 10000.4}, {1, 2, 3, 4}, -100000.00000036381, 10.00000000003638},
      {{1e6 + 0.1, 1e6 + 0.2, 1e6 + 0.3, 1e6 + 0.4}, {1, 2, 3, 4}, -9999999.997671694,
       9.999999997671694},
      {{1e6 + 1, 1e6 + 2, 1e6 + 3, 1e6 + 5}, {2, 4, 5, 9}, -1714285.4285714286, 1.7142857142857142},
      {{1e8 + 1, 1e8 + 2, 1e8 + 3, 1e8 + 5}, {2, 4, 5, 9}, -171428571.14285713, 1.7142857142857142},
  };
  for (const Case& c : cases) {
    const double tol_b = 4e-16 * std::fabs(c.slope), tol_a = 4e-16 * std::fabs(c.intercept);
    EXPECT_NEAR(real_of(call("slope", {column(c.x), column(c.y)})), c.slope, tol_b) << c.x[0];
    EXPECT_NEAR(real_of(call("intercept", {column(c.x), column(c.y)})), c.intercept, tol_a) << c.x[0];
    const std::vector<double> ab = elements(call("line", {column(c.x), column(c.y)}));
    ASSERT_EQ(ab.size(), 2u);
    EXPECT_NEAR(ab[0], c.intercept, tol_a) << c.x[0];
    EXPECT_NEAR(ab[1], c.slope, tol_b) << c.x[0];
  }
  // lnfit over logarithms that differ in their seventh digit: y = a ln x + b.
  const std::vector<double> ab = elements(call("lnfit", {column({1e6 + 1, 1e6 + 2, 1e6 + 3, 1e6 + 4}),
                                                        column({1, 2, 3, 4})}));
  ASSERT_EQ(ab.size(), 2u);
  EXPECT_NEAR(ab[0], 1000002.4999991166, 1e-7 * 1e6);
  EXPECT_NEAR(ab[1], -13815545.096730966, 1e-7 * 1.4e7);
}

TEST_F(ModelFits, TheLineKernelTakesComplexData) {
  // y = (1 + i) x + 2i: slope 1 + i, intercept 2i.
  aMatrix* x = mat(3, 1, {0, 1, 2}, {1, 0, 2});
  std::vector<double> yr, yi;
  for (int k = 0; k < 3; ++k) {
    const double xr = x->data.rvp[k], xi = x->data.ivp[k];
    yr.push_back(xr - xi);
    yi.push_back(xr + xi + 2);
  }
  aMatrix* y = mat(3, 1, yr, yi);
  Anyval* s = statistical::line_fit_complex(ctx(), x, y, statistical::SLOPE_SELECTOR);
  EXPECT_NEAR(real_of(s), 1, 1e-15);
  EXPECT_NEAR(imag_of(s), 1, 1e-15);
  Anyval* b = statistical::line_fit_complex(ctx(), x, y, statistical::INTERCEPT_SELECTOR);
  EXPECT_NEAR(real_of(b), 0, 1e-15);
  EXPECT_NEAR(imag_of(b), 2, 1e-15);
}

TEST_F(ModelFits, SumWithLimitFlagsSumsBeyond1e150) {
  const double big[] = {1e150, 1e150};
  double sum = 0;
  EXPECT_EQ(statistical::sum_with_limit(big, &sum, 2), 1);
  EXPECT_EQ(sum, 2e150);
  EXPECT_EQ(statistical::sum_with_limit(nullptr, &sum, 2), 0);
  EXPECT_EQ(sum, 0);
}

TEST_F(ModelFits, MedfitGroupsDistinctAbscissas) {
  struct Case {
    std::vector<double> x, y;
    double intercept, slope;
  };
  const Case cases[] = {
      {{1, 2}, {3, 5}, 1, 2},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 5, 7, 9, 11, 13, 15, 17, 19}, 1, 2},
      // Pairs of equal abscissas share a group: medians (1, 2), (2, 5), (3, 4).
      {{1, 1, 2, 2, 3, 3}, {1, 3, 4, 6, 3, 5}, 8.0 / 3 - 1, 1},
      // Two distinct values: the three points at 1 form the left group.
      {{1, 1, 1, 2}, {0, 1, 5, 4}, -2, 3},
  };
  for (const Case& c : cases) {
    const std::vector<double> r = elements(call("medfit", {column(c.x), column(c.y)}));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0], c.intercept, 1e-14);
    EXPECT_NEAR(r[1], c.slope, 1e-14);
  }
  EXPECT_EQ(error_of(call("medfit", {column({2, 2, 2}), column({1, 2, 3})})).key,
            "cannot compute a vertical line");
  EXPECT_EQ(error_of(call("medfit", {column({2}), column({1})})).key, "not enough points");
  const ErrorInfo d = error_of(call("medfit", {column({1, 2, 3}), column({1, 2, 3, 4})}));
  EXPECT_EQ(d.key, "incompatible dimension");
  EXPECT_EQ(d.argno, 0);
  Anyval* range = as_any(aRange::mk(gc(), num(1), num(2), num(3)));
  EXPECT_EQ(error_of(call("medfit", {range, column({1})})).key, "illegal context");
}

}  // namespace
}  // namespace stat_test
