// The derivative operators: closed forms of orders 1 to 5 at real and complex points, at 0
// and at 1e200, the attempt sequence, the near-miss answer, the argument rules and the unit
// rules.
#include <cfenv>
#include <cstring>

#include "fourier_fixture.h"
#include "valueops/constructors.h"
#include "values/constants.h"

namespace fourier_test {
namespace {

// A value that looks random in its argument: the low bits of the argument's pattern mixed.
double scramble(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits ^= bits >> 33;
  bits *= 0xff51afd7ed558ccdULL;
  bits ^= bits >> 33;
  return static_cast<double>(bits >> 11) / 9007199254740992.0;  // [0, 1)
}

class DerivativeTest : public FourierTest {
 protected:
  cplx nth(Anyval* f, double n, cplx x) { return number_of(NthDerivative_entry(&ctx_, f, number(n), number(x.real(), x.imag()))); }
  Anyval* nth_value(Anyval* f, Anyval* n, Anyval* x) { return NthDerivative_entry(&ctx_, f, n, x); }
};

struct Closed {
  const char* name;
  std::function<cplx(cplx)> f;
  std::function<cplx(int, cplx)> derivative;  // of order n at z
};

TEST_F(DerivativeTest, ClosedFormsOfOrdersOneToFive) {
  const Closed closed[] = {
      {"exp", [](cplx z) { return std::exp(z); }, [](int, cplx z) { return std::exp(z); }},
      {"sin", [](cplx z) { return std::sin(z); }, [](int n, cplx z) { return std::sin(z + n * M_PI / 2); }},
      {"z^6", [](cplx z) { return std::pow(z, 6); },
       [](int n, cplx z) { double c = 1; for (int k = 0; k < n; ++k) c *= 6 - k; return c * std::pow(z, 6 - n); }},
      {"1/(1+z^2)", [](cplx z) { return 1.0 / (1.0 + z * z); }, nullptr},
  };
  // 1/(1 + z^2) = Im(1/(z − i)) for real z: its n-th derivative is Im((−1)^n n!/(z − i)^(n+1)).
  auto rational = [](int n, cplx z) {
    double f = 1;
    for (int k = 2; k <= n; ++k) f *= k;
    const cplx a = (n % 2 ? -f : f) / std::pow(z - cplx(0, 1), n + 1), b = (n % 2 ? -f : f) / std::pow(z + cplx(0, 1), n + 1);
    return (a - b) / cplx(0, 2);
  };
  const double tolerance[] = {0, 1e-8, 1e-5, 1e-5, 1e-5, 1e-4};
  for (const Closed& c : closed) {
    Anyval* f = function(c.f);
    for (cplx x : {cplx(0.5, 0), cplx(-1.75, 0), cplx(0, 0), cplx(1, 1), cplx(3, -0.5)}) {
      if (c.derivative == nullptr && x.imag() != 0) continue;
      for (int n = 1; n <= 5; ++n) {
        const cplx want = c.derivative ? c.derivative(n, x) : rational(n, x);
        const cplx got = nth(f, n, x);
        EXPECT_LE(std::abs(got - want), 10 * tolerance[n] * std::fmax(1, std::abs(want)))
            << c.name << " order " << n << " at " << x << ": " << got << " want " << want;
      }
    }
  }
}

TEST_F(DerivativeTest, FirstAttemptSucceedsForSmoothFunctions) {
  Anyval* sine = function([](cplx z) { return std::sin(z); });
  Anyval* cube = function([](cplx z) { return z * z * z; });
  engine_.reset_counts();
  EXPECT_NEAR(std::abs(number_of(derivative(&ctx_, sine, number(0))) - 1.0), 0, 1e-8);
  EXPECT_LE(engine_.calls(), 1 + 2 * 10);  // one look at the point, one attempt of order 1
  engine_.reset_counts();
  EXPECT_NEAR(std::abs(number_of(derivative(&ctx_, cube, number(2))) - 12.0), 0, 12e-8);
  EXPECT_LE(engine_.calls(), 1 + 2 * 10);
  EXPECT_EQ(number_of(derivative(&ctx_, function([](cplx z) { return z * z; }), number(1, 1))), cplx(2, 2));
  EXPECT_EQ(number_of(derivative(&ctx_, function([](cplx) { return cplx(7); }), number(3))), cplx(0));
  EXPECT_EQ(number_of(derivative(&ctx_, function([](cplx z) { return cplx(std::abs(z.real())); }), number(0))), cplx(0));
}

TEST_F(DerivativeTest, LargePointsStartFromTheirOwnStep) {
  std::vector<double> points;
  Anyval* f = function([&points](cplx z) { points.push_back(z.real()); return (1e-100 * z) * (1e-100 * z); });
  const cplx second = nth(f, 2, 1e200);
  // s^2 overflows for every step the point resolves, so the estimate is 0: within the
  // absolute tolerance, as for any derivative that small.
  EXPECT_NEAR(second.real(), 2e-200, 1e-5);
  ASSERT_GE(points.size(), 2u);
  // The first step, 1e154, is below the point's resolution: made exact at the point it is 0,
  // and the attempts from 1 and 10^196 follow.
  EXPECT_EQ(points[1], 1e200);
  EXPECT_NEAR(nth(f, 1, 1e200).real(), 2, 2e-8);
}

// The first step of every attempt of order 1, read from where the function is evaluated:
// inside an attempt each step is the last one over CON.
std::vector<double> attempt_steps(const std::vector<double>& points, double x, double con) {
  std::vector<double> steps;
  double last = 0;
  for (size_t k = 1; k + 1 < points.size(); k += 2) {
    const double h = x - points[k];
    if (steps.empty() || std::fabs(h * con / last - 1) > 1e-6) steps.push_back(h);
    last = h;
  }
  return steps;
}

TEST_F(DerivativeTest, AttemptSequenceAwayFromAndAtTheOrigin) {
  std::vector<double> points;
  Anyval* noise = function([&points](cplx z) { points.push_back(z.real()); return cplx(1e6 * scramble(z.real())); });
  EXPECT_EQ(error_of(derivative(&ctx_, noise, number(2))), (ErrorInfo{"not converging", 0, 0}));
  const std::vector<double> away = attempt_steps(points, 2, 1.410274626492373);
  const std::vector<double> want_away = {0.458831467741124, 1.0, 1e-4, 1e-9, 1e2, 1e5};
  ASSERT_EQ(away.size(), want_away.size());
  for (size_t k = 0; k < away.size(); ++k) EXPECT_NEAR(away[k], want_away[k], 1e-15 + 1e-12 * want_away[k]) << k;
  points.clear();
  derivative(&ctx_, noise, number(0));
  std::vector<double> origin = attempt_steps(points, 0, 1.410274626492373);
  const double s = 0.027172649945531;
  const std::vector<double> want_origin = {s, 1.0, s * 1e-3, s * 1e-8, s * 1e3, s * 1e6};
  ASSERT_GE(origin.size(), want_origin.size() + 1);
  for (size_t k = 0; k < want_origin.size(); ++k) EXPECT_NEAR(origin[k], want_origin[k], 1e-12 * want_origin[k]) << k;
  // The last attempt at the origin steps by the factor 50 from 2.7172649945531003e-17.
  EXPECT_DOUBLE_EQ(origin[want_origin.size()], 2.7172649945531003e-17);
}

TEST_F(DerivativeTest, NearMissIsTheAnswerWhenNoAttemptSucceeds) {
  Anyval* noisy = function([](cplx z) { return cplx(z.real() + 1e-6 * scramble(z.real())); });
  const Anyval* got = derivative(&ctx_, noisy, number(3));
  ASSERT_TRUE(is_kind(got, Num)) << error_of(got);
  EXPECT_NEAR(number_of(got).real(), 1, 1e-3);
}

TEST_F(DerivativeTest, OrderAndArgumentRules) {
  Anyval* square = function([](cplx z) { return z * z; });
  Anyval* error_answer = reinterpret_cast<Anyval*>(engine_.lambda(1, [](ItsAllocator* gc, auto) {
    return reinterpret_cast<Anyval*>(aError::mk(gc, "my own error", 0, 0, nullptr, nullptr));
  }));
  Anyval* text_answer = reinterpret_cast<Anyval*>(engine_.lambda(1, [](ItsAllocator* gc, auto) { return ts::testing::str(gc, "a"); }));
  EXPECT_EQ(nth(square, 0, 3), cplx(9));
  for (double n : {6.0, -1.0, 1e10}) EXPECT_EQ(error_of(nth_value(square, number(n), number(1))), (ErrorInfo{"must be between 0 and 5", 1, 0})) << n;
  EXPECT_EQ(error_of(nth_value(square, number(2.5), number(1))), (ErrorInfo{"must be integer", 1, 0}));
  EXPECT_EQ(error_of(nth_value(square, number(2, 1), number(1))), (ErrorInfo{"must be integer", 1, 0}));
  for (double n : {0.0, 2.0, 7.0}) EXPECT_EQ(error_of(nth_value(error_answer, number(n), number(1))).key, "my own error") << n;
  EXPECT_EQ(error_of(nth_value(text_answer, number(0), number(1))), (ErrorInfo{"non-scalar value", 2, 0}));
  EXPECT_EQ(error_of(nth_value(text_answer, number(2), number(1))), (ErrorInfo{"not converging", 0, 0}));
  Anyval* range = nullptr;
  {
    sRange* r = nullptr;
    ASSERT_TRUE(SUCCEEDED(gc_->mkRange(&r)) && r != nullptr);
    r->type = Rng;
    r->_initial = r->_next = r->_final = number(1);
    range = reinterpret_cast<Anyval*>(r);
  }
  EXPECT_EQ(error_of(nth_value(range, number(1), number(1))), (ErrorInfo{"illegal context", 3, 0}));
  EXPECT_EQ(error_of(nth_value(number(1), number(1), number(1))), (ErrorInfo{"must be function", 3, 0}));
  EXPECT_EQ(error_of(nth_value(square, square, number(1))), (ErrorInfo{"illegal context", 1, 0}));
  EXPECT_EQ(error_of(nth_value(square, ts::testing::str(gc_, "a"), number(1))), (ErrorInfo{"non-scalar value", 1, 0}));
  EXPECT_EQ(error_of(nth_value(square, number(1), range)), (ErrorInfo{"illegal context", 2, 0}));
  EXPECT_EQ(error_of(derivative(&ctx_, range, number(1))), (ErrorInfo{"illegal context", 2, 0}));
  EXPECT_EQ(error_of(derivative(&ctx_, number(1), number(1))), (ErrorInfo{"must be function", 2, 0}));
  EXPECT_EQ(error_of(derivative(&ctx_, square, square)), (ErrorInfo{"illegal context", 1, 0}));
}

TEST_F(DerivativeTest, CallersFloatingPointStateIsKept) {
  std::fesetround(FE_DOWNWARD);
  Anyval* blowup = function([](cplx z) { return cplx(1e300 / (z.real() - 1)); });
  derivative(&ctx_, blowup, number(1));
  EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO), 0);
  std::fesetround(FE_TONEAREST);
}

Anyval* unit(ItsAllocator* gc, double length, double mass = 0) {
  UnitPowers p{};
  p.dims[0] = length;
  p.dims[1] = mass;
  return reinterpret_cast<Anyval*>(mkUnit(gc, p));
}
double length_of(const Anyval* u) { return is_kind(u, Unit) ? reinterpret_cast<const sUnit*>(u)->_powers.dims[0] : NAN; }

TEST_F(DerivativeTest, UnitRules) {
  // f(x) has the unit of x cubed.
  Anyval* cube_unit = reinterpret_cast<Anyval*>(engine_.lambda(1, [](ItsAllocator* gc, ts::testing::LambdaEngine::Args a) {
    return unit(gc, 3 * reinterpret_cast<const sUnit*>(a.at(0))->_powers.dims[0]);
  }));
  EXPECT_EQ(length_of(DimsLikeDeriv(&ctx_, cube_unit, unit(gc_, 1))), 2);
  Anyval* plain = number(4);
  EXPECT_EQ(DimsLikeDeriv(&ctx_, cube_unit, plain), plain);
  EXPECT_EQ(error_of(DimsLikeDeriv(&ctx_, number(1), unit(gc_, 1))), (ErrorInfo{"must be function", 2, 0}));
  EXPECT_EQ(error_of(DimsLikeDeriv(&ctx_, cube_unit, cube_unit)), (ErrorInfo{"illegal context", 1, 0}));
  Anyval* dimensionless = reinterpret_cast<Anyval*>(sUnitZero);
  EXPECT_EQ(length_of(DimsLikeNDeriv(&ctx_, number(2), cube_unit, dimensionless, unit(gc_, 1))), 1);
  EXPECT_EQ(DimsLikeNDeriv(&ctx_, number(2.5), cube_unit, dimensionless, unit(gc_, 1)), dimensionless);
  EXPECT_EQ(error_of(DimsLikeNDeriv(&ctx_, number(2), cube_unit, unit(gc_, 0, 1), unit(gc_, 1))),
            (ErrorInfo{"must be dimensionless", 2, 0}));
  EXPECT_EQ(error_of(DimsLikeNDeriv(&ctx_, number(2), cube_unit, number(1), unit(gc_, 1))), (ErrorInfo{"illegal context", 2, 0}));
}

TEST_F(FourierTest, LimitsAreSymbolicOnlyAndCpMatrixCopies) {
  Anyval* f = function([](cplx z) { return z; });
  Anyval* m = matrix(2, 2, {1, 2, 3, 4});
  using Limit = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  for (Limit limit : {static_cast<Limit>(cLimit), static_cast<Limit>(cLimitMin), static_cast<Limit>(cLimitPlus)}) {
    EXPECT_EQ(error_of(limit(&ctx_, f, m)), (ErrorInfo{"non-scalar value", 1, 0}));
    EXPECT_EQ(error_of(limit(&ctx_, f, number(0))), (ErrorInfo{"Symbolic operator only", 0, 0}));
    EXPECT_EQ(error_of(limit(&ctx_, number(1), number(0))), (ErrorInfo{"must be function", 2, 0}));
  }
  EXPECT_EQ(error_of(cLimitPlus(&ctx_, as<aLambda>(f), as<aComplex>(number(0)))), (ErrorInfo{"Symbolic operator only", 0, 0}));
  Anyval* copy = cpMatrix_entry(&ctx_, m);
  ASSERT_NE(copy, m);
  EXPECT_EQ(elements(copy), elements(m));
  EXPECT_NE(reinterpret_cast<sMatrix*>(copy)->data.rvp, reinterpret_cast<sMatrix*>(m)->data.rvp);
  Anyval* text = ts::testing::str(gc_, "x");
  EXPECT_EQ(cpMatrix_entry(&ctx_, text), text);
}

}  // namespace
}  // namespace fourier_test
