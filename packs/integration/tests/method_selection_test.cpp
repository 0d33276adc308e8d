// The operator entry: the selector, the automatic choice and its report, the argument checks
// of each path, and the floating-point guard.
#include <cfenv>
#include <cmath>
#include <limits>
#include <vector>

#include "entries.h"
#include "gcext/gc_containers.h"
#include "integration_fixture.h"
#include "platform/com_object.h"
#include "values/constants.h"
#include "values/engine_callback.h"

namespace integration_test {
namespace {

// A worksheet region: records each Eval it is given.
class Region : public ts::ComObject<Region, ITsxComponent> {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext*, int32_t n, sAnyval** inputs, sAnyval** result) override {
    calls.push_back({inputs, inputs + n});
    EXPECT_EQ(result, nullptr);
    return S_OK;
  }
  ts::gc_vector<ts::gc_vector<sAnyval*>> calls;
};

class MethodSelection : public IntegrationTest {
 protected:
  Anyval* run(Anyval* f, double a, double b, double tol, double automatic, double code,
              Anyval* reporter = nullptr) {
    return definite_integral(&ctx_, f, number(a), number(b), number(tol),
                             reporter ? reporter : number(0), token_, number(automatic, code));
  }
  Anyval* region_value() {
    return reinterpret_cast<Anyval*>(aComponent::mk(gc_, region_.Get(), 0, 0));
  }
  // The method codes reported so far.
  std::vector<double> reports() const {
    std::vector<double> out;
    for (const auto& call : region_->calls) {
      EXPECT_EQ(call.size(), 3u);
      EXPECT_EQ(call[0], reinterpret_cast<sAnyval*>(sComplexThree));
      EXPECT_EQ(call[1], reinterpret_cast<sAnyval*>(token_));
      out.push_back(value_of(call[2]).real());
    }
    return out;
  }

  ts::ComPtr<Region> region_ = ts::make_com<Region>();
  Anyval* token_ = reinterpret_cast<Anyval*>(sComplexOne);
  Anyval* linear_ = integrand([](double x) { return cplx(x); });
  Anyval* zero_ = integrand([](double) { return cplx(0); });
};

TEST_F(MethodSelection, SelectorPartsAreTruncated) {
  // 0.5 is the explicit mode: the adaptive entry reports a bad integrand on argument 0.
  Anyval* r = run(number(1), 0, 1, 1e-3, 0.5, 2.7);
  EXPECT_EQ(key_of(r), "must be function");
  EXPECT_EQ(argno_of(r), 0);
  // -1 is the automatic mode, which numbers the integrand 2.
  r = run(number(1), 0, 1, 1e-3, -1, 0);
  EXPECT_EQ(key_of(r), "must be function");
  EXPECT_EQ(argno_of(r), 2);
}

TEST_F(MethodSelection, CodesThatShareAMethodGiveIdenticalResults) {
  Anyval* f = integrand([](double x) { return cplx(std::cos(7 * x) * std::exp(x)); });
  const struct {
    double first, second;
  } pairs[] = {{2, 5}, {4, 6}, {6, 9}, {6, 0}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(std::to_string(p.first) + " and " + std::to_string(p.second));
    const cplx one = value_of(run(f, 0, 2, 1e-6, 0, p.first));
    const cplx two = value_of(run(f, 0, 2, 1e-6, 0, p.second));
    EXPECT_TRUE(within(one, one, 0));
    EXPECT_EQ(one, two);
  }
}

TEST_F(MethodSelection, TheAutomaticChoiceIsReportedBeforeItRuns) {
  run(zero_, 0, 9.99e306, 1e-3, 1, 0, region_value());
  run(zero_, 0, 1e307, 1e-3, 1, 0, region_value());
  run(zero_, -1e307, 0, 1e-3, 1, 0, region_value());
  // An illegal TOL still sends the report, then fails in the method.
  Anyval* r = run(zero_, 0, 1, 0, 1, 0, region_value());
  EXPECT_EQ(key_of(r), "illegal TOL");
  EXPECT_EQ(argno_of(r), 4);
  r = run(zero_, 0, 1e307, 0, 1, 0, region_value());
  EXPECT_EQ(key_of(r), "illegal TOL");
  EXPECT_EQ(argno_of(r), 0);
  EXPECT_EQ(reports(), (std::vector<double>{2, 3, 3, 2, 3}));
  // The explicit mode reports nothing; a reporter that is no component gets nothing.
  run(zero_, 0, 1, 1e-3, 0, 2, region_value());
  EXPECT_TRUE(within(value_of(run(linear_, 0, 1, 1e-3, 1, 0, number(7))), 0.5, 1e-3));
  EXPECT_EQ(reports().size(), 5u);
}

TEST_F(MethodSelection, AutomaticArgumentChecksComeBeforeTheReport) {
  static char text[] = "body";
  static aString body{{Str, {text, sizeof text}}};
  sLambda* string_body = engine_.lambda(1, [](ItsAllocator*, ts::testing::LambdaEngine::Args) { return nullptr; });
  string_body->_body = reinterpret_cast<sAnyval*>(&body);
  Anyval* range = reinterpret_cast<Anyval*>(
      aRange::mk(gc_, number(0), number(1), number(2)));
  struct Case {
    Anyval* f;
    Anyval* a;
    Anyval* b;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {number(1), number(0), number(1), "must be function", 2},
      {reinterpret_cast<Anyval*>(string_body), number(0), number(1), "cannot contain string", 2},
      {linear_, number(0, 1), number(1), "must be real", 5},
      {linear_, range, number(1), "illegal context", 5},
      {linear_, reinterpret_cast<Anyval*>(aString::mk(gc_, "0")), number(1), "non-scalar value", 5},
      {linear_, number(0), number(1, -1), "must be real", 9},
      {linear_, number(0), range, "illegal context", 9},
  };
  for (const Case& c : cases) {
    Anyval* r = definite_integral(&ctx_, c.f, c.a, c.b, number(1e-3), region_value(), token_,
                                  number(1, 0));
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(argno_of(r), c.argno);
  }
  EXPECT_TRUE(reports().empty());
}

TEST_F(MethodSelection, ExplicitEntriesCheckTheirOwnArguments) {
  struct Case {
    double code;
    Anyval* f;
    Anyval* a;
    Anyval* b;
    Anyval* tol;
    const char* key;
    int argno;
  };
  Anyval* tol = number(1e-3);
  const Case cases[] = {
      // Adaptive: the upper limit is checked before the lower, with numbers 1 and 2.
      {2, linear_, number(0, 1), number(1, 1), tol, "must be real", 1},
      {5, linear_, number(0, 1), number(1), tol, "must be real", 2},
      {2, linear_, number(0), number(1e308), tol, "infinite bounds", 0},
      // Infinite range.
      {3, number(0), number(0), number(1e307), tol, "must be function", 2},
      {3, linear_, reinterpret_cast<Anyval*>(aString::mk(gc_, "a")), number(1e307), tol,
       "non-scalar value", 5},
      {3, linear_, number(0, 2), number(1e307), tol, "must be real", 5},
      {3, linear_, number(0), number(1e307, 1), tol, "must be real", 9},
      {3, linear_, number(0), number(1e307), number(1e-3, 1), "non-scalar value", 4},
      {3, zero_, number(0), number(1e306), tol, "one limit must be infinity", 0},
      {3, zero_, number(2e307), number(3e307), tol, "invalid lower bound", 0},
      {3, zero_, number(-3e307), number(-2e307), tol, "invalid upper bound", 0},
      {3, zero_, number(0), number(1e307), number(1.0000001), "illegal TOL", 0},
      // Romberg.
      {6, linear_, number(0), number(1), number(1e-3, 1), "non-scalar value", 4},
      {6, linear_, number(0), number(1, 3), tol, "must be real", 9},
      {4, linear_, number(0), number(1), number(0), "illegal TOL", 4},
      {6, linear_, number(0), number(1), number(1.5), "illegal TOL", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " (method " + std::to_string(c.code) + ")");
    Anyval* r = definite_integral(&ctx_, c.f, c.a, c.b, c.tol, number(0), token_, number(0, c.code));
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(argno_of(r), c.argno);
  }
}

TEST_F(MethodSelection, EqualLimitsGiveZeroWhateverTheTolerance) {
  for (double tol : {0.0, 5.0}) {
    EXPECT_EQ(value_of(run(linear_, 3, 3, tol, 1, 0)), cplx(0));
    EXPECT_EQ(value_of(run(linear_, 3, 3, tol, 0, 2)), cplx(0));
  }
  EXPECT_TRUE(within(value_of(run(linear_, 0, 2, 1, 1, 0)), 2.0, 1.0));
  Anyval* r = run(linear_, 0, 2, 1.0000001, 1, 0);
  EXPECT_EQ(key_of(r), "illegal TOL");
  EXPECT_EQ(argno_of(r), 4);
}

TEST_F(MethodSelection, InfiniteLimitsAreOrderedAndTheResultNegated) {
  Anyval* f = integrand([](double x) { return cplx(std::exp(x)); });
  EXPECT_TRUE(within(value_of(run(f, 5, -1e308, 1e-8, 0, 3)), -std::exp(5.0), 1e-8));
  EXPECT_TRUE(within(value_of(run(f, 5, -1e308, 1e-8, 1, 0)), -std::exp(5.0), 1e-8));
}

TEST_F(MethodSelection, IntegrandFailuresOnEachPath) {
  Anyval* complex_valued = integrand([](double x) { return cplx(x, 1); });
  Anyval* failing = lambda([this](double x) -> sAnyval* {
    if (x > 2) return reinterpret_cast<sAnyval*>(error("my error"));
    return reinterpret_cast<sAnyval*>(number(std::exp(-x)));
  });
  Anyval* stringy = lambda([this](double) -> sAnyval* {
    return reinterpret_cast<sAnyval*>(aString::mk(gc_, "s"));
  });
  // Infinite range: a complex value is not a real number; an error value is the answer.
  EXPECT_EQ(key_of(run(complex_valued, 0, 1e307, 1e-3, 0, 3)), "non-scalar value");
  Anyval* r = run(failing, 0, 1e307, 1e-3, 1, 0);
  EXPECT_EQ(key_of(r), "my error");
  // Finite range: complex values integrate; strings are refused.
  EXPECT_TRUE(within(value_of(run(complex_valued, 0, 1, 1e-6, 1, 0)), cplx(0.5, 1), 1e-6));
  EXPECT_EQ(key_of(run(stringy, 0, 1, 1e-3, 1, 0)), "non-scalar value");
  EXPECT_EQ(key_of(run(stringy, 0, 1, 1e-3, 0, 6)), "non-scalar value");
  // Romberg: an error value inside the interval is the answer.
  EXPECT_EQ(key_of(run(failing, 0, 4, 1e-3, 0, 6)), "my error");
}

TEST_F(MethodSelection, AnErrorAtOneNodeIsBisectedAway) {
  Anyval* f = lambda([this](double x) -> sAnyval* {
    if (x == 0.5) return reinterpret_cast<sAnyval*>(error("singularity"));
    return reinterpret_cast<sAnyval*>(number(x));
  });
  EXPECT_TRUE(within(value_of(run(f, 0, 1, 1e-6, 1, 0)), 0.5, 1e-6));
}

TEST_F(MethodSelection, AStoppedEvaluationEndsWithInterrupted) {
  engine_.eval_status = 1;
  EXPECT_EQ(key_of(run(linear_, 0, 1, 1e-3, 1, 0)), "interrupted");
  EXPECT_EQ(key_of(run(linear_, 0, 1, 1e-3, 0, 6)), "interrupted");
  EXPECT_EQ(key_of(run(linear_, 0, 1e307, 1e-3, 0, 3)), "interrupted");
  engine_.eval_status = 0;
  engine_.stop_after = 0;
  EXPECT_EQ(key_of(run(integrand([](double x) { return cplx(std::sqrt(x)); }), 0, 1, 1e-12, 1, 0)),
            "interrupted");
  EXPECT_EQ(key_of(run(integrand([](double x) { return cplx(std::exp(-x) * std::sin(x)); }), 0,
                       1e307, 1e-6, 0, 3)),
            "interrupted");
}

TEST_F(MethodSelection, AnOverflowBecomesAnErrorValueAndLeavesTheCallerClean) {
  Anyval* f = integrand([](double x) {
    volatile double big = std::numeric_limits<double>::max();
    return cplx(big * (2 + x));
  });
  const int rounding = std::fegetround();
  for (double code : {2.0, 3.0, 6.0}) {
    Anyval* r = run(f, 0, code == 3 ? 1e307 : 1, 1e-3, 0, code);
    EXPECT_EQ(key_of(r), "overflow");
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
    EXPECT_EQ(std::fegetround(), rounding);
  }
}

}  // namespace
}  // namespace integration_test
