// line, intercept and linfit; genfit's checks and interruption; expfit and lgsfit on data of
// known parameters; ksmooth against the direct kernel sum.
#include <array>
#include <cmath>
#include <functional>

#include "statistical/fitting.h"
#include "statistical_fixture.h"
#include "testsupport/value_text.h"

namespace stat_test {
namespace {

class Fits : public StatTest {
 protected:
  // The engine compiles a model form into a function value that evaluates `f` (value and
  // three derivatives at x for p0, p1, p2).
  void compile_to(std::function<std::array<double, 4>(double, const double*)> f) {
    engine.compile = [this, f](sAnyval* source) -> sAnyval* {
      compiled = ts::testing::show(source);
      aLambda* l = engine.lambda(2, [this, f](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
        ++evaluations;
        const std::array<double, 4> r = f(real_of(a[0]), matrix_of(a[1])->data.rvp);
        return column({r[0], r[1], r[2], r[3]});
      });
      return reinterpret_cast<sAnyval*>(l);
    };
  }
  std::string compiled;
  int evaluations = 0;
};

std::vector<double> sample(const std::vector<double>& xs, const std::function<double(double)>& f) {
  std::vector<double> y;
  for (double x : xs) y.push_back(f(x));
  return y;
}

const std::vector<double> XS{0, 0.5, 1, 2, 3, 4.5, 6, 7, 8.5, 10};

TEST_F(Fits, LineAndInterceptMatchTheLeastSquaresLine) {
  EXPECT_EQ(elements(call("line", {column({0, 1, 2}), column({1, 3, 5})})), (std::vector<double>{1, 2}));
  EXPECT_DOUBLE_EQ(real_of(call("intercept", {column({0, 1, 2}), column({1, 3, 5})})), 1);
  // Against the normal equations of a noisy sample.
  const std::vector<double> y{1.2, 0.7, 2.9, 3.1, 5.5, 6.0, 9.1, 8.7, 12.2, 13.0};
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double n = XS.size();
  for (size_t i = 0; i < XS.size(); ++i) {
    sx += XS[i];
    sy += y[i];
    sxx += XS[i] * XS[i];
    sxy += XS[i] * y[i];
  }
  const double b = (n * sxy - sx * sy) / (n * sxx - sx * sx), a = (sy - b * sx) / n;
  const std::vector<double> ab = elements(call("line", {column(XS), column(y)}));
  ASSERT_EQ(ab.size(), 2u);
  EXPECT_NEAR(ab[0], a, 1e-14);
  EXPECT_NEAR(ab[1], b, 1e-14);
  EXPECT_EQ(error_of(call("intercept", {num(1), column({1, 2})})), (ErrorInfo{"must be vector", 1, 0}));
  EXPECT_EQ(error_of(call("line", {column({1, 2}), column({1, 2}, {0, 1})})), (ErrorInfo{"must be real", 2, 0}));
}

TEST_F(Fits, LinfitSolvesForTheBasisCoefficients) {
  aLambda* basis = engine.lambda(1, [this](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
    const double x = real_of(a[0]);
    return column({1, x, x * x});
  });
  const std::vector<double> y = sample(XS, [](double x) { return 2 - x + 0.5 * x * x; });
  const std::vector<double> c = elements(call("linfit", {column(XS), column(y), as_any(basis)}));
  ASSERT_EQ(c.size(), 3u);
  EXPECT_NEAR(c[0], 2, 1e-12);
  EXPECT_NEAR(c[1], -1, 1e-12);
  EXPECT_NEAR(c[2], 0.5, 1e-12);
  aLambda* one = engine.lambda(1, [this](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
    return num(real_of(a[0]));
  });
  EXPECT_NEAR(real_of(call("linfit", {column({1, 2, 3}), column({2, 4, 6}), as_any(one)})), 2, 1e-14);
  aLambda* complex = engine.lambda(1, [this](ItsAllocator*, std::span<Anyval* const>) -> Anyval* {
    return num(1, 1);
  });
  // The user's function failing mid-solve: its key comes back as an error value.
  int calls = 0;
  aLambda* throwing = engine.lambda(1, [&](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
    if (++calls > 3) throw "must be positive";
    return column({1, real_of(a[0])});
  });
  struct Case {
    Anyval* result;
    ErrorInfo want;
  };
  const Case cases[] = {
      {call("linfit", {column({1, 2, 3}), column({1, 2, 3}), as_any(basis)}), {"need more data points than parameters", 3, 0}},
      {call("linfit", {column({1, 2, 2, 3}), column({1, 2, 3, 4}), as_any(basis)}), {"must be increasing", 1, 0}},
      {call("linfit", {column({1, 2, 3}), column({1, 2, 3}), as_any(complex)}), {"must be real", 0, 0}},
      {call("linfit", {column({1, 2, 3}), column({1, 2, 3}), num(1)}), {"must be function", 3, 0}},
      {call("linfit", {column({1, 2, 3}), column({1, 2}), as_any(one)}), {"unequal vector dimensions", 2, 0}},
      {call("linfit", {column({1, 2, 3, 4}), column({1, 2, 3, 5}), as_any(throwing)}), {"must be positive", 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(c.result), c.want);
}

TEST_F(Fits, GenfitTakesTheGuessShapeAndChecksItsArguments) {
  // y = 3 x^2 with one parameter: a number guess gives a number and P is a number inside F.
  bool saw_number = false;
  aLambda* square = engine.lambda(2, [&](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
    const double x = real_of(a[0]);
    saw_number = !std::isnan(real_of(a[1]));
    const double p = saw_number ? real_of(a[1]) : matrix_of(a[1])->data.rvp[0];
    return column({p * x * x, x * x});
  });
  const std::vector<double> y = sample(XS, [](double x) { return 3 * x * x; });
  Anyval* r = call("genfit", {column(XS), column(y), num(1), as_any(square), num(1e-3)});
  EXPECT_NEAR(real_of(r), 3, 1e-12) << error_of(r);
  EXPECT_TRUE(saw_number);
  r = call("genfit", {column(XS), column(y), column({1}), as_any(square), num(1e-3)});
  EXPECT_NEAR(real_of(r), 3, 1e-12) << error_of(r);
  EXPECT_FALSE(saw_number);
  struct Case {
    Anyval* result;
    ErrorInfo want;
  };
  const Case cases[] = {
      {call("genfit", {column({1, 2}), column({1, 2}), column({1, 1}), as_any(square), num(0.1)}),
       {"need more data points than parameters", 0, 0}},
      {call("genfit", {column({1, 1, 1}), column({1, 2, 3}), num(1), as_any(square), num(0.1)}),
       {"vector elements cannot all be the same", 0, 0}},
      {call("genfit", {column(XS), column(y), num(1), as_any(square), num(1.5)}), {"illegal TOL", 0, 0}},
      {call("genfit", {column(XS), column(y), num(1), num(2), num(0.1)}), {"must be function", 4, 0}},
      {call("genfit", {num(1), column(y), num(1), as_any(square), num(0.1)}), {"must be vector", 1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(c.result), c.want);
}

TEST_F(Fits, AnInterruptionEndsGenfitAtOnce) {
  int evaluations_made = 0;
  // a e^(b x) from far off: many steps to go when the user stops it.
  aLambda* model = engine.lambda(2, [&](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
    ++evaluations_made;
    const double* p = matrix_of(a[1])->data.rvp;
    const double x = real_of(a[0]), e = std::exp(p[1] * x);
    return column({p[0] * e, e, p[0] * x * e});
  });
  const std::vector<double> y = sample(XS, [](double x) { return 5 * std::exp(-0.7 * x); });
  Anyval* uninterrupted = call("genfit", {column(XS), column(y), column({1, 0.5}), as_any(model), num(1e-3)});
  ASSERT_EQ(elements(uninterrupted).size(), 2u) << error_of(uninterrupted);
  const int full = evaluations_made;
  evaluations_made = 0;
  engine.stop_after = 4;
  Anyval* r = call("genfit", {column(XS), column(y), column({1, 0.5}), as_any(model), num(1e-3)});
  EXPECT_EQ(error_of(r).key, "interrupted");
  // Stopped within the step that was interrupted, not after 2000 of them.
  EXPECT_LE(evaluations_made, 5 * static_cast<int>(XS.size()));
  EXPECT_LT(evaluations_made, full);
}

TEST_F(Fits, ExpfitRecoversItsParametersWithAndWithoutAGuess) {
  compile_to([](double x, const double* p) -> std::array<double, 4> {
    const double e = std::exp(p[1] * x);
    return {p[0] * e + p[2], e, p[0] * x * e, 1};
  });
  for (double sign : {1.0, -1.0}) {
    const std::vector<double> y = sample(XS, [sign](double x) { return sign * (2 * std::exp(0.3 * x) + 1); });
    for (bool guess : {false, true}) {
      Anyval* r = guess ? call("expfit", {column(XS), column(y), column({sign * 1.5, 0.25, sign * 0.5})})
                        : call("expfit", {column(XS), column(y)});
      const std::vector<double> p = elements(r);
      ASSERT_EQ(p.size(), 3u) << error_of(r);
      EXPECT_NEAR(p[0], sign * 2, 1e-7) << guess;
      EXPECT_NEAR(p[1], 0.3, 1e-8) << guess;
      EXPECT_NEAR(p[2], sign * 1, 1e-6) << guess;
    }
  }
  EXPECT_NE(compiled.find("exp"), std::string::npos) << compiled;
  EXPECT_EQ(error_of(call("expfit", {column(XS)})), (ErrorInfo{"too few arguments", 0, 0}));
  EXPECT_EQ(error_of(call("expfit", {column(XS), column(XS), column({1, 1, 1}), num(1)})),
            (ErrorInfo{"too many arguments", 0, 0}));
  EXPECT_EQ(error_of(call("expfit", {column(XS), column(XS), column({1, 1})})),
            (ErrorInfo{"number of guess values must be 3", 3, 0}));
}

TEST_F(Fits, ExpfitGuessOnPositiveDataKeepsEveryLogarithmFinite) {
  // c = 0.95 min y: with a zero among the data c = 0 and that point takes ln 1e-16.
  Anyval* g = statistical::expfit_guess(ctx(), column({0, 1, 2, 3}), column({0, 1, 2, 4}));
  const std::vector<double> v = elements(g);
  ASSERT_EQ(v.size(), 3u) << error_of(g);
  EXPECT_EQ(v[2], 0);
  EXPECT_TRUE(std::isfinite(v[0]) && std::isfinite(v[1]));
}

TEST_F(Fits, LgsfitRecoversALogisticCurve) {
  compile_to([](double x, const double* p) -> std::array<double, 4> {
    const double e = std::exp(-p[2] * x), d = 1 + p[1] * e;
    return {p[0] / d, 1 / d, -p[0] * e / (d * d), p[0] * p[1] * x * e / (d * d)};
  });
  const std::vector<double> y = sample(XS, [](double x) { return 5 / (1 + 3 * std::exp(-0.8 * x)); });
  Anyval* r = call("lgsfit", {column(XS), column(y), column({4, 2, 1}), num(1e-3)});
  const std::vector<double> p = elements(r);
  ASSERT_EQ(p.size(), 3u) << error_of(r);
  EXPECT_NEAR(p[0], 5, 1e-8);
  EXPECT_NEAR(p[1], 3, 1e-8);
  EXPECT_NEAR(p[2], 0.8, 1e-8);
  EXPECT_EQ(error_of(call("lgsfit", {column(XS), column(y), column({4, 2, 1, 0}), num(1e-3)})),
            (ErrorInfo{"number of guess values must be 3", 3, 0}));
}

TEST_F(Fits, KsmoothIsTheKernelWeightedMean) {
  const double spread = 0.37081589880582444;
  const std::vector<double> x{0, 0.3, 0.3, 1.1, 2, 2.2, 4}, y{1, 3, -1, 2, 5, 4, 0};
  const double b = 0.9;
  const std::vector<double> got = elements(call("ksmooth", {column(x), column(y), num(b)}));
  ASSERT_EQ(got.size(), x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    double s = 0, t = 0;
    for (size_t j = 0; j < x.size(); ++j) {
      const double u = (x[i] - x[j]) / b;
      const double w = std::exp(-u * u / (2 * spread * spread)) / (b * std::sqrt(2 * M_PI) * spread);
      s += w;
      t += w * y[j];
    }
    EXPECT_NEAR(got[i], t / s, 1e-14) << i;
  }
  EXPECT_EQ(elements(call("ksmooth", {column({2}), column({7}), num(1)})), (std::vector<double>{7}));
  EXPECT_EQ(elements(call("ksmooth", {column({0, 1, 2}), column({4, 4, 4}), num(3)})),
            (std::vector<double>{4, 4, 4}));
  EXPECT_EQ(elements(call("ksmooth", {column({0, 100, 200}), column({1, 2, 3}), num(1)})),
            (std::vector<double>{1, 2, 3}));
  struct Case {
    Anyval* result;
    ErrorInfo want;
  };
  const Case cases[] = {
      {call("ksmooth", {column({0, 2, 1}), column({1, 2, 3}), num(1)}), {"must be ascending", 1, 0}},
      {call("ksmooth", {column({0, 1}), column({1, 2}), num(0)}), {"must be positive", 3, 0}},
      {call("ksmooth", {column({0, 1}), column({1, 2}), num(-1)}), {"must be positive", 3, 0}},
      {call("ksmooth", {column({0, 1}), column({1, 2}), num(1e-308)}), {"floating point error", 0, 0}},
      {call("ksmooth", {column({0, 1}), column({1, 2, 3}), num(1)}), {"unequal vector dimensions", 0, 0}},
      {call("ksmooth", {column({0, 1}), column({1, 2}), column({1})}), {"non-scalar value", 3, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(c.result), c.want);
}

}  // namespace
}  // namespace stat_test
