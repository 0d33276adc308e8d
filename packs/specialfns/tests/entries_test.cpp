// The entries: argument checks with their message keys and argument numbers, the values at
// the points the functions are known exactly, the vector forms, and the floating-point
// environment around a call.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <string>

#include "gcext/gc_containers.h"
#include "special_fixture.h"
#include "specialfns/entries.h"

namespace {

using specialfns_test::argno_of;
using specialfns_test::key_of;
using specialfns_test::location_of;

constexpr double SQRT_PI = 1.772453850905516;

class Entries : public specialfns_test::SpecialTest {
 public:
  Anyval* gamma2_of(ts::gc_vector<Anyval*> args) {
    return ::gamma2(ctx(), static_cast<int32_t>(args.size()), args.data());
  }
};

struct ErrorCase {
  const char* call;
  std::function<Anyval*(Entries&)> run;
  const char* key;
  int argno;
};

TEST_F(Entries, ArgumentAndDomainErrorsNameTheirArgument) {
  const ErrorCase cases[] = {
      {"\\G()", [](Entries& t) { return t.gamma2_of({}); }, "too few arguments", 0},
      {"\\G(1, 2, 3)", [](Entries& t) { return t.gamma2_of({t.number(1), t.number(2), t.number(3)}); },
       "too many arguments", 0},
      {"\\G(0)", [](Entries& t) { return t.gamma2_of({t.number(0)}); },
       "function is undefined for 0 and negative integers", 1},
      {"\\G1(-3)", [](Entries& t) { return gamma1(t.ctx(), t.number(-3)); },
       "function is undefined for 0 and negative integers", 1},
      {"\\G1(200)", [](Entries& t) { return gamma1(t.ctx(), t.number(200)); }, "overflow", 0},
      {"\\G1(matrix)", [](Entries& t) { return gamma1(t.ctx(), t.square(2)); },
       "XfnMustBeScalarOrVector", 0},
      {"\\G(1+i, 1)", [](Entries& t) { return t.gamma2_of({t.number(1, 1), t.number(1)}); },
       "must be real", 1},
      {"\\G(1, 1+i)", [](Entries& t) { return t.gamma2_of({t.number(1), t.number(1, 1)}); },
       "must be real", 2},
      {"\\G(0, 1)", [](Entries& t) { return t.gamma2_of({t.number(0), t.number(1)}); },
       "must be positive", 1},
      {"\\G(1, -1)", [](Entries& t) { return t.gamma2_of({t.number(1), t.number(-1)}); },
       "must be nonnegative", 2},
      {"\\G(vector, 1)", [](Entries& t) { return t.gamma2_of({t.column({1, 2}), t.number(1)}); },
       "non-scalar value", 1},
      {"\\G(1, [-1])", [](Entries& t) { return t.gamma2_of({t.number(1), t.column({2, -1})}); },
       "must be nonnegative", 2},
      {"ln\\G(1+i)", [](Entries& t) { return LnGamma(t.ctx(), t.number(1, 1)); }, "must be real", 1},
      {"ln\\G(-3)", [](Entries& t) { return LnGamma(t.ctx(), t.number(-3)); }, "overflow", 0},
      {"ln\\G(0)", [](Entries& t) { return LnGamma(t.ctx(), t.number(0)); }, "overflow", 0},
      {"ln\\G(11356)", [](Entries& t) { return LnGamma(t.ctx(), t.number(11356)); }, "overflow", 0},
      {"ln\\G(lambda)", [](Entries& t) { return LnGamma(t.ctx(), t.lambda()); }, "illegal context", 1},
      {"ln\\G(\"a\")", [](Entries& t) { return LnGamma(t.ctx(), t.text("a")); },
       "XfnMustBeScalarOrVector", 1},
      {"ln\\G([2, 1+i])", [](Entries& t) { return LnGamma(t.ctx(), t.column({2, 1}, {0, 1})); },
       "must be real", 1},
      {"igamma(vector, 1)", [](Entries& t) { return igamma(t.ctx(), t.column({1}), t.number(1)); },
       "non-scalar value", 1},
      {"igamma(1, vector)", [](Entries& t) { return igamma(t.ctx(), t.number(1), t.column({1})); },
       "non-scalar value", 2},
      {"igamma(0, 1)", [](Entries& t) { return igamma(t.ctx(), t.number(0), t.number(1)); },
       "must be positive", 1},
      {"igamma(1, -1)", [](Entries& t) { return igamma(t.ctx(), t.number(1), t.number(-1)); },
       "must be nonnegative", 2},
      {"igamma(1+i, 1)", [](Entries& t) { return igamma(t.ctx(), t.number(1, 1), t.number(1)); },
       "must be real", 1},
      {"ibeta(1.5, 2, 2)", [](Entries& t) { return ibeta(t.ctx(), t.number(1.5), t.number(2), t.number(2)); },
       "domain error", 0},
      {"ibeta(0.5, 0, 2)", [](Entries& t) { return ibeta(t.ctx(), t.number(0.5), t.number(0), t.number(2)); },
       "domain error", 0},
      {"ibeta(lambda, 2, 2)", [](Entries& t) { return ibeta(t.ctx(), t.lambda(), t.number(2), t.number(2)); },
       "illegal context", 1},
      {"ibeta(0.5, vector, 2)",
       [](Entries& t) { return ibeta(t.ctx(), t.number(0.5), t.column({2}), t.number(2)); },
       "non-scalar value", 2},
      {"ibeta(0.5, 2, 2+i)",
       [](Entries& t) { return ibeta(t.ctx(), t.number(0.5), t.number(2), t.number(2, 1)); },
       "must be real", 3},
      {"fhyper(1, 2, -3, 0.5)",
       [](Entries& t) { return fhyper(t.ctx(), t.number(1), t.number(2), t.number(-3), t.number(0.5)); },
       "fhyper not defined for the input argument values", 0},
      {"fhyper(1, 1, 1.5, 1)",
       [](Entries& t) { return fhyper(t.ctx(), t.number(1), t.number(1), t.number(1.5), t.number(1)); },
       "overflow", 0},
      {"fhyper(1, 1, 2, 1.5)",
       [](Entries& t) { return fhyper(t.ctx(), t.number(1), t.number(1), t.number(2), t.number(1.5)); },
       "overflow", 0},
      {"fhyper(1, 1, 2, 0.5+i)",
       [](Entries& t) { return fhyper(t.ctx(), t.number(1), t.number(1), t.number(2), t.number(0.5, 1)); },
       "must be real", 4},
      {"fhyper(1, 1, 2, [0.5, 0.5+i])",
       [](Entries& t) {
         return fhyper(t.ctx(), t.number(1), t.number(1), t.number(2), t.column({0.5, 0.5}, {0, 1}));
       },
       "must be real", 4},
      {"fhyper(lambda, 1, 2, 0.5)",
       [](Entries& t) { return fhyper(t.ctx(), t.lambda(), t.number(1), t.number(2), t.number(0.5)); },
       "illegal context", 1},
      {"fhyper(1, vector, 2, 0.5)",
       [](Entries& t) { return fhyper(t.ctx(), t.number(1), t.column({1}), t.number(2), t.number(0.5)); },
       "non-scalar value", 2},
      {"fhyper(1, 1, 2, \"x\")",
       [](Entries& t) { return fhyper(t.ctx(), t.number(1), t.number(1), t.number(2), t.text("x")); },
       "XfnMustBeScalarOrVector", 4},
      // A NaN parameter went on into a conversion to an integer.
      {"fhyper(nan, 1, 2, 0.9)",
       [](Entries& t) { return fhyper(t.ctx(), t.number(NAN), t.number(1), t.number(2), t.number(0.9)); },
       "floating point error", 0},
      {"fhyper(1, nan, 2, 0.9)",
       [](Entries& t) { return fhyper(t.ctx(), t.number(1), t.number(NAN), t.number(2), t.number(0.9)); },
       "floating point error", 0},
      {"fhyper(1, 1, nan, 0.9)",
       [](Entries& t) { return fhyper(t.ctx(), t.number(1), t.number(1), t.number(NAN), t.number(0.9)); },
       "floating point error", 0},
      {"fhyper(1, 1, 2, [0.5, nan])",
       [](Entries& t) { return fhyper(t.ctx(), t.number(1), t.number(1), t.number(2), t.column({0.5, NAN})); },
       "floating point error", 0},
      {"fhyper(1, 1, 2, lambda)",
       [](Entries& t) { return fhyper(t.ctx(), t.number(1), t.number(1), t.number(2), t.lambda()); },
       "illegal context", 4},
      {"mhyper(1, 1, 800)", [](Entries& t) { return mhyper(t.ctx(), t.number(1), t.number(1), t.number(800)); },
       "overflow", 0},
      {"mhyper(nan, 1, 1)", [](Entries& t) { return mhyper(t.ctx(), t.number(NAN), t.number(1), t.number(1)); },
       "floating point error", 0},
      {"mhyper(1, 1, [1, nan])",
       [](Entries& t) { return mhyper(t.ctx(), t.number(1), t.number(1), t.column({1, NAN})); },
       "floating point error", 0},
      {"mhyper(vector, 1, 1)",
       [](Entries& t) { return mhyper(t.ctx(), t.column({1}), t.number(1), t.number(1)); },
       "non-scalar value", 1},
      {"mhyper(1, 1, \"x\")", [](Entries& t) { return mhyper(t.ctx(), t.number(1), t.number(1), t.text("x")); },
       "must be scalar or vector", 3},
      {"mhyper(1+i, 1, 1)", [](Entries& t) { return mhyper(t.ctx(), t.number(1, 1), t.number(1), t.number(1)); },
       "must be real", 1},
      {"mhyper(1, 1, [1, i])",
       [](Entries& t) { return mhyper(t.ctx(), t.number(1), t.number(1), t.column({1, 0}, {0, 1})); },
       "must be real", 3},
      {"bei(-1, 1)", [](Entries& t) { return bei(t.ctx(), t.number(-1), t.number(1)); }, "must be nonnegative", 0},
      {"ber(-1, 1)", [](Entries& t) { return ber(t.ctx(), t.number(-1), t.number(1)); }, "must be positive", 0},
      {"bei(1.5, 1)", [](Entries& t) { return bei(t.ctx(), t.number(1.5), t.number(1)); }, "must be integer", 1},
      {"bei(1, 1+i)", [](Entries& t) { return bei(t.ctx(), t.number(1), t.number(1, 1)); }, "must be real", 2},
      {"ber(lambda, 1)", [](Entries& t) { return ber(t.ctx(), t.lambda(), t.number(1)); }, "illegal context", 1},
      {"bei(lambda, 1)", [](Entries& t) { return bei(t.ctx(), t.lambda(), t.number(1)); }, "non-scalar value", 1},
      {"bei(1, \"x\")", [](Entries& t) { return bei(t.ctx(), t.number(1), t.text("x")); },
       "XfnMustBeScalarOrVector", 0},
      {"bei(2.7, vector)", [](Entries& t) { return bei(t.ctx(), t.number(2.7), t.column({1, 2})); },
       "must be integer", 1},
      {"bei(1, [1, 1+i])", [](Entries& t) { return bei(t.ctx(), t.number(1), t.column({1, 1}, {0, 1})); },
       "must be real", 2},
      {"ber(1, [1, 1+i])", [](Entries& t) { return ber(t.ctx(), t.number(1), t.column({1, 1}, {0, 1})); },
       "must be real", 2},
      {"ber(0, 2000)", [](Entries& t) { return ber(t.ctx(), t.number(0), t.number(2000)); }, "overflow", 0},
      {"bei(1800, 1)", [](Entries& t) { return bei(t.ctx(), t.number(1800), t.number(1)); }, "overflow", 0},
      {"js(1.5, 1)", [](Entries& t) { return js(t.ctx(), t.number(1.5), t.number(1)); }, "must be integer", 1},
      {"js(1, 1+i)", [](Entries& t) { return js(t.ctx(), t.number(1), t.number(1, 1)); }, "must be real", 2},
      {"js(1+i, 1)", [](Entries& t) { return js(t.ctx(), t.number(1, 1), t.number(1)); }, "must be real", 1},
      {"js(-1, 0)", [](Entries& t) { return js(t.ctx(), t.number(-1), t.number(0)); }, "singularity", 0},
      {"js(-250, 1)", [](Entries& t) { return js(t.ctx(), t.number(-250), t.number(1)); }, "domain error", 0},
      {"js(3e9, 1)", [](Entries& t) { return js(t.ctx(), t.number(3e9), t.number(1)); }, "domain error", 1},
      {"ys(0, 0)", [](Entries& t) { return ys(t.ctx(), t.number(0), t.number(0)); }, "must be positive", 2},
      {"ys(250, 1)", [](Entries& t) { return ys(t.ctx(), t.number(250), t.number(1)); }, "domain error", 0},
      {"ys(-201, 1)", [](Entries& t) { return ys(t.ctx(), t.number(-201), t.number(1)); }, "domain error", 1},
      {"ys(1, 1+i)", [](Entries& t) { return ys(t.ctx(), t.number(1), t.number(1, 1)); }, "must be real", 2},
      {"js(lambda, 1)", [](Entries& t) { return js(t.ctx(), t.lambda(), t.number(1)); }, "illegal context", 1},
      {"ys(1, lambda)", [](Entries& t) { return ys(t.ctx(), t.number(1), t.lambda()); }, "illegal context", 2},
      {"js(vector, 1)", [](Entries& t) { return js(t.ctx(), t.column({1}), t.number(1)); }, "non-scalar value", 1},
      {"js(1, matrix)", [](Entries& t) { return js(t.ctx(), t.number(1), t.square(2)); },
       "XfnMustBeScalarOrVector", 2},
      {"Ai(1+i)", [](Entries& t) { return airyAiEntry(t.ctx(), t.number(1, 1)); }, "must be real", 1},
      {"Ai(200)", [](Entries& t) { return airyAiEntry(t.ctx(), t.number(200)); }, "domain error", 0},
      {"Bi(-1e206)", [](Entries& t) { return airyBiEntry(t.ctx(), t.number(-1e206)); },
       "significance lost", 0},
  };
  for (const ErrorCase& c : cases) {
    Anyval* v = c.run(*this);
    EXPECT_EQ(key_of(v), c.key) << c.call;
    if (key_of(v) == c.key) {
      EXPECT_EQ(argno_of(v), c.argno) << c.call;
    }
  }
}

TEST_F(Entries, GammaArgumentOfTheWrongKindIsNamedByLocation) {
  Anyval* args[] = {number(1), square(2)};
  Anyval* v = gamma2(ctx(), 2, args);
  EXPECT_EQ(key_of(v), "XfnMustBeScalarOrVector");
  EXPECT_EQ(location_of(v), 2);
  EXPECT_EQ(argno_of(v), 0);
}

// Arguments far above the parameters, where the plain series needs more than its terms:
// normal doubles, not "overflow" (references: mpmath's hyp1f1 at 40 digits).
TEST_F(Entries, ConfluentHypergeometricOfLargePositiveArguments) {
  struct Case {
    double a, b, x, want;
  };
  const Case cases[] = {
      {1, 1, 300, 1.9424263952412558e+130},   {1, 2, 300, 6.474754650804187e+127},
      {0.5, 1.5, 500, 1.4050000420499453e+214}, {-2.5, 1, 300, -4.579545373949091e+121},
      {3.7, 2.2, 650, 8.617522819128467e+285}, {20, 3, 400, 3.1997285486476046e+201},
      {1, 1000, 2000, 2.9150255140639905e+135}, {1, 1, 709, 8.218407461554972e+307},
  };
  for (const Case& c : cases) {
    Anyval* v = mhyper(ctx(), number(c.a), number(c.b), number(c.x));
    EXPECT_EQ(key_of(v), "(not an error)") << c.a << ", " << c.b << ", " << c.x;
    EXPECT_NEAR(real_of(v), c.want, 1e-14 * std::fabs(c.want)) << c.a << ", " << c.b << ", " << c.x;
  }
}

TEST_F(Entries, ExactValues) {
  EXPECT_EQ(real_of(gamma1(ctx(), number(5))), 24.0);
  // Stirling's series of the complex kernel leaves about 4e-15 (accuracy_test.cpp).
  EXPECT_NEAR(real_of(gamma1(ctx(), number(0.5))), SQRT_PI, 1e-14 * SQRT_PI);
  EXPECT_NEAR(real_of(gamma1(ctx(), number(-0.5))), -2 * SQRT_PI, 2e-14 * SQRT_PI);
  Anyval* g = gamma1(ctx(), number(1, 1));
  EXPECT_NEAR(real_of(g), 0.4980156681183560, 1e-14);
  EXPECT_NEAR(imag_of(g), -0.1549498283018107, 1e-14);
  EXPECT_EQ(real_of(LnGamma(ctx(), number(2))), 0.0);
  EXPECT_EQ(real_of(LnGamma(ctx(), number(1))), 0.0);
  {
    Anyval* args[] = {number(1), number(0)};
    EXPECT_EQ(real_of(gamma2(ctx(), 2, args)), 1.0);
  }
  {
    Anyval* args[] = {number(1), number(2)};
    EXPECT_NEAR(real_of(gamma2(ctx(), 2, args)), std::exp(-2.0), 1e-17);
  }
  // The first argument of igamma is used as given: P(1/2, 1) = erf(1).
  EXPECT_NEAR(real_of(igamma(ctx(), number(0.5), number(1))), 0.8427007929497149, 2e-16);
  EXPECT_NE(real_of(igamma(ctx(), number(2.9), number(1))),
            real_of(igamma(ctx(), number(2), number(1))));
  EXPECT_EQ(real_of(igamma(ctx(), number(1), number(0))), 0.0);
  EXPECT_NEAR(real_of(igamma(ctx(), number(1), number(3))), 1 - std::exp(-3.0), 2e-16);
  EXPECT_EQ(real_of(ibeta(ctx(), number(0.5), number(2), number(2))), 0.5);
  EXPECT_NEAR(real_of(ibeta(ctx(), number(0.3), number(1), number(3))), 1 - 0.343, 2e-16);
  EXPECT_EQ(real_of(ibeta(ctx(), number(1), number(3.5), number(0.2))), 1.0);
  for (double a : {-3.5, 0.0, 2.0, 7.25})
    EXPECT_EQ(real_of(fhyper(ctx(), number(a), number(1.5), number(-2.5), number(0))), 1.0);
  EXPECT_EQ(real_of(mhyper(ctx(), number(2.5), number(-1.5), number(0))), 1.0);
  EXPECT_EQ(real_of(mhyper(ctx(), number(0), number(3), number(17))), 1.0);
  EXPECT_NEAR(real_of(mhyper(ctx(), number(1), number(2), number(1))), std::exp(1.0) - 1, 4e-16);
  EXPECT_EQ(real_of(ber(ctx(), number(0), number(0))), 1.0);
  EXPECT_EQ(real_of(bei(ctx(), number(0), number(0))), 0.0);
  EXPECT_EQ(real_of(js(ctx(), number(0), number(0))), 1.0);
  EXPECT_EQ(real_of(js(ctx(), number(3), number(0))), 0.0);
}

TEST_F(Entries, SymmetriesAndClosedForms) {
  for (double x : {0.3, 2.0, 7.5, 30.0, 60.0}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(real_of(bei(ctx(), number(1), number(-x))), -real_of(bei(ctx(), number(1), number(x))));
    EXPECT_EQ(real_of(ber(ctx(), number(2), number(-x))), real_of(ber(ctx(), number(2), number(x))));
    const double s = std::sin(x), c = std::cos(x);
    const double tol = 4e-16;
    EXPECT_NEAR(real_of(js(ctx(), number(0), number(x))), s / x, tol * std::fabs(1 / x));
    EXPECT_NEAR(real_of(js(ctx(), number(-1), number(x))), c / x, tol * std::fabs(1 / x));
    EXPECT_NEAR(real_of(ys(ctx(), number(0), number(x))), -c / x, tol * std::fabs(1 / x));
    EXPECT_NEAR(real_of(ys(ctx(), number(1), number(x))), -c / (x * x) - s / x,
                tol * (1 / (x * x) + 1 / x));
  }
}

TEST_F(Entries, VectorFormsAgreeWithTheNumberForms) {
  const std::vector<double> xs = {0.25, 0.5, 0.9};
  auto each = [&](Anyval* vector_result, auto scalar) {
    const std::vector<double> got = real_column(vector_result);
    ASSERT_EQ(got.size(), xs.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(got[i], real_of(scalar(number(xs[i])))) << i;
  };
  each(LnGamma(ctx(), column(xs)), [&](Anyval* x) { return LnGamma(ctx(), x); });
  each(gamma1(ctx(), column(xs)), [&](Anyval* x) { return gamma1(ctx(), x); });
  each(fhyper(ctx(), number(0.5), number(1.5), number(2.5), column(xs)),
       [&](Anyval* x) { return fhyper(ctx(), number(0.5), number(1.5), number(2.5), x); });
  each(mhyper(ctx(), number(0.5), number(1.5), column(xs)),
       [&](Anyval* x) { return mhyper(ctx(), number(0.5), number(1.5), x); });
  each(bei(ctx(), number(2), column(xs)), [&](Anyval* x) { return bei(ctx(), number(2), x); });
  each(ber(ctx(), number(2), column(xs)), [&](Anyval* x) { return ber(ctx(), number(2), x); });
  each(js(ctx(), number(3), column(xs)), [&](Anyval* x) { return js(ctx(), number(3), x); });
  each(ys(ctx(), number(3), column(xs)), [&](Anyval* x) { return ys(ctx(), number(3), x); });
  each(airyAiEntry(ctx(), column(xs)), [&](Anyval* x) { return airyAiEntry(ctx(), x); });
  Anyval* args[] = {number(2.5), column(xs)};
  each(gamma2(ctx(), 2, args), [&](Anyval* x) {
    Anyval* pair[] = {number(2.5), x};
    return gamma2(ctx(), 2, pair);
  });
}

TEST_F(Entries, CallerFloatingPointEnvironmentSurvivesEveryExit) {
  std::fesetround(FE_DOWNWARD);
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(key_of(gamma1(ctx(), number(200))), "overflow");
  EXPECT_EQ(key_of(mhyper(ctx(), number(1), number(0), number(1e-300))), "singularity");
  EXPECT_EQ(key_of(fhyper(ctx(), number(1), number(2), number(-3), number(0.5))),
            "fhyper not defined for the input argument values");
  EXPECT_EQ(fegetround(), FE_DOWNWARD);
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID), 0);
  std::fesetround(FE_TONEAREST);
  // Results are computed rounding to nearest whatever the caller's mode.
  std::fesetround(FE_UPWARD);
  const double up = real_of(LnGamma(ctx(), number(7.3)));
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(up, real_of(LnGamma(ctx(), number(7.3))));
}

}  // namespace
