// Standard integrals against their closed forms, through the operator entry, for every method
// that applies, at the tolerances a worksheet asks for.
#include <cmath>
#include <numbers>
#include <vector>

#include "integration/entries.h"
#include "integration_fixture.h"

namespace integration_test {
namespace {

constexpr double INF = 1e307;  // the worksheet's infinity
constexpr double PI = std::numbers::pi;

struct Case {
  const char* name;
  std::function<cplx(double)> f;
  double a, b;
  cplx exact;
  bool singular_at_a;  // the integrand has no value at a (an error value there)
  // Beyond this |x| the integrand answers "overflow" as the engine's exp does (0: never).
  double overflows_beyond = 0;
};

const std::vector<Case>& finite_cases() {
  static const std::vector<Case> cases = {
      {"exp on [0, 1]", [](double x) { return cplx(std::exp(x)); }, 0, 1, std::exp(1.0) - 1, false},
      {"1/(1+x^2) on [0, 1]", [](double x) { return cplx(1 / (1 + x * x)); }, 0, 1, PI / 4, false},
      {"sin on [pi, 0] (reversed)", [](double x) { return cplx(std::sin(x)); }, PI, 0, -2.0, false},
      {"cos(50x) on [0, 1]", [](double x) { return cplx(std::cos(50 * x)); }, 0, 1,
       std::sin(50.0) / 50, false},
      {"x sin(30x) on [0, 2 pi]", [](double x) { return cplx(x * std::sin(30 * x)); }, 0, 2 * PI,
       -2 * PI / 30, false},
      {"1/sqrt(x) on [0, 1]", [](double x) { return cplx(1 / std::sqrt(x)); }, 0, 1, 2.0, true},
      {"ln x on [0, 1]", [](double x) { return cplx(std::log(x)); }, 0, 1, -1.0, true},
      {"exp(ix) on [0, pi]", [](double x) { return std::exp(cplx(0, x)); }, 0, PI, cplx(0, 2), false},
  };
  return cases;
}

const std::vector<Case>& infinite_cases() {
  static const std::vector<Case> cases = {
      {"exp(-x) on [0, inf)", [](double x) { return cplx(std::exp(-x)); }, 0, INF, 1.0, false},
      {"exp(-x^2) on the line", [](double x) { return cplx(std::exp(-x * x)); }, -INF, INF,
       std::sqrt(PI), false},
      {"1/x^2 on [1, inf)", [](double x) { return cplx(1 / (x * x)); }, 1, INF, 1.0, false},
      {"1/(1+x^2) on (-inf, 0]", [](double x) { return cplx(1 / (1 + x * x)); }, -INF, 0, PI / 2,
       false},
      {"exp(-x) from inf down to 0", [](double x) { return cplx(std::exp(-x)); }, INF, 0, -1.0,
       false},
      // e^t overflows far out while the integrand falls to 0 there.
      {"x^3/(e^x - 1) on [0, inf)", [](double x) { return cplx(x * x * x / std::expm1(x)); }, 0,
       INF, std::pow(PI, 4) / 15, false, 709},
      {"x^2/(e^|x| + 1) on the line",
       [](double x) { return cplx(x * x / (std::exp(std::fabs(x)) + 1)); }, -INF, INF,
       3 * 1.2020569031595942, false, 709},
  };
  return cases;
}

struct Method {
  const char* name;
  double automatic;  // the selector's real part
  double code;       // its imaginary part
};

class ReferenceIntegrals : public IntegrationTest {
 protected:
  cplx integrate(const Case& c, const Method& m, double tol) {
    Anyval* f = lambda([this, &c](double x) -> sAnyval* {
      if (c.singular_at_a && x == c.a) return reinterpret_cast<sAnyval*>(error("singularity"));
      if (c.overflows_beyond > 0 && std::fabs(x) > c.overflows_beyond)
        return reinterpret_cast<sAnyval*>(error("overflow"));
      const cplx y = c.f(x);
      return reinterpret_cast<sAnyval*>(number(y.real(), y.imag()));
    });
    Anyval* result = definite_integral(&ctx_, f, number(c.a), number(c.b), number(tol),
                                       number(0), number(0), number(m.automatic, m.code));
    EXPECT_TRUE(is_kind(result, Num)) << key_of(result);
    return value_of(result);
  }
};

TEST_F(ReferenceIntegrals, FiniteRangesByEveryFiniteMethod) {
  const Method methods[] = {{"automatic", 1, 0},
                            {"adaptive", 0, 2},
                            {"singular endpoints", 0, 5},
                            {"Romberg (equal intervals)", 0, 6},
                            {"Romberg (oscillating)", 0, 4}};
  for (double tol : {1e-3, 1e-6}) {
    for (const Case& c : finite_cases()) {
      for (const Method& m : methods) {
        SCOPED_TRACE(std::string(c.name) + ", " + m.name + ", TOL " + std::to_string(tol));
        EXPECT_TRUE(within(integrate(c, m, tol), c.exact, tol));
      }
    }
  }
}

TEST_F(ReferenceIntegrals, InfiniteRangesByTheInfiniteMethodAndTheAutomaticChoice) {
  const Method methods[] = {{"automatic", 1, 0}, {"infinite range", 0, 3}};
  for (double tol : {1e-3, 1e-6}) {
    for (const Case& c : infinite_cases()) {
      for (const Method& m : methods) {
        SCOPED_TRACE(std::string(c.name) + ", " + m.name + ", TOL " + std::to_string(tol));
        EXPECT_TRUE(within(integrate(c, m, tol), c.exact, tol));
      }
    }
  }
}

// A growing integrand overflows far out: the integral diverges and the overflow is the answer.
TEST_F(ReferenceIntegrals, AnOverflowWhereTheIntegrandGrowsIsTheAnswer) {
  Anyval* f = lambda([this](double x) -> sAnyval* {
    if (x > 709) return reinterpret_cast<sAnyval*>(error("overflow"));
    return reinterpret_cast<sAnyval*>(number(std::exp(x) / (1 + x)));
  });
  for (double code : {0.0, 3.0}) {
    Anyval* result = definite_integral(&ctx_, f, number(0), number(INF), number(1e-6), number(0),
                                       number(0), number(code == 0 ? 1 : 0, code));
    EXPECT_EQ(key_of(result), "overflow");
  }
}

}  // namespace
}  // namespace integration_test
