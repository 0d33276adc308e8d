// The Levenberg-Marquardt step (damping schedule, rejected steps, the final covariance), the
// checks of the nonlinear fit, and the dense kernels the step uses.
#include <cmath>

#include "statistical/fitting.h"
#include "statistical_fixture.h"

namespace stat_test {
namespace {

using statistical::LmState;
using statistical::Matrix1;

class LmStep : public StatTest {
 protected:
  // The straight line y = p1 + p2 x through the data.
  aLambda* line_model() {
    return engine.lambda(2, [this](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
      const double x = real_of(a[0]);
      const aMatrix* p = matrix_of(a[1]);
      return column({p->data.rvp[0] + p->data.rvp[1] * x, 1, x});
    });
  }
  // p1 exp(p2 x), for a fit that needs several steps.
  aLambda* exp_model() {
    return engine.lambda(2, [this](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
      const double x = real_of(a[0]);
      const aMatrix* p = matrix_of(a[1]);
      const double e = std::exp(p->data.rvp[1] * x);
      return column({p->data.rvp[0] * e, e, p->data.rvp[0] * x * e});
    });
  }

  struct Problem {
    std::vector<double> x{0, 1, 2, 3, 4, 5}, y, sig, a;
    std::vector<int> fitted{0, 1, 1};
    Matrix1 covar{2, 2}, alpha{2, 2};
    double chisq = 0, damping = -1;
  };

  Problem problem(const std::vector<double>& xs, double (*f)(double), std::vector<double> guess) {
    Problem p;
    p.x = {0};
    p.y = {0};
    for (double x : xs) {
      p.x.push_back(x);
      p.y.push_back(f(x));
    }
    p.sig.assign(p.x.size(), 1.0);
    p.a = {0};
    for (double g : guess) p.a.push_back(g);
    return p;
  }

  aError* step(LmState& s, Anyval* model, Problem& p) {
    return statistical::lm_step(ctx(), s, model, p.x.data(), p.y.data(), p.sig.data(),
                                static_cast<int>(p.x.size()) - 1, p.a.data(), p.fitted.data(),
                                static_cast<int>(p.a.size()) - 1, p.covar.rows(), p.alpha.rows(),
                                &p.chisq, &p.damping);
  }
};

TEST_F(LmStep, AcceptedStepsDivideTheDampingByTheScheduleThenByTwo) {
  Problem p = problem({0, 0.5, 1, 1.5, 2, 2.5}, [](double x) { return 2 * std::exp(-0.7 * x); },
                      {1.5, -0.5});
  LmState s;
  Anyval* model = as_any(exp_model());
  ASSERT_EQ(step(s, model, p), nullptr);  // the start and its first trial
  ASSERT_EQ(s.success_count, 1);
  EXPECT_DOUBLE_EQ(p.damping, 0.005 / 1.1);
  const double expected[] = {1.4, 1.7, 2.0, 2.0};
  double damping = p.damping;
  for (double divisor : expected) {
    ASSERT_EQ(step(s, model, p), nullptr);
    if (s.success_count == 0) break;  // converged enough that a step was refused
    damping /= divisor;
    EXPECT_DOUBLE_EQ(p.damping, damping);
  }
}

TEST_F(LmStep, RejectionsMultiplyByTwoPointOneThenTen) {
  // Exact data and the exact parameters: no step can lower a chi-square of 0.
  Problem p = problem({0, 1, 2, 3}, [](double x) { return 1 + 2 * x; }, {1, 2});
  LmState s;
  Anyval* model = as_any(line_model());
  ASSERT_EQ(step(s, model, p), nullptr);
  EXPECT_EQ(s.success_count, 0);
  EXPECT_DOUBLE_EQ(p.damping, 0.05);  // the start's trial was refused: times 10
  s.success_count = 2;
  ASSERT_EQ(step(s, model, p), nullptr);
  EXPECT_DOUBLE_EQ(p.damping, 0.05 * 2.1);
  ASSERT_EQ(step(s, model, p), nullptr);
  EXPECT_DOUBLE_EQ(p.damping, 0.05 * 2.1 * 10);
  p.damping = 2e100;
  EXPECT_EQ(error_of(step(s, model, p)).key, "not converging");
  EXPECT_EQ(p.damping, 2e100);
}

TEST_F(LmStep, DampingAtTheFloorIsNotReducedFurther) {
  Problem p = problem({0, 0.5, 1, 1.5, 2}, [](double x) { return 3 * std::exp(0.4 * x); },
                      {2, 0.1});
  LmState s;
  Anyval* model = as_any(exp_model());
  ASSERT_EQ(step(s, model, p), nullptr);
  p.damping = 1e-100;
  p.a[1] = 2.5;  // a worse point than the last accepted one, so the next trial improves
  s.previous_chisq = 1e300;
  ASSERT_EQ(step(s, model, p), nullptr);
  EXPECT_EQ(p.damping, 1e-100);
}

TEST_F(LmStep, TheFinalCallExpandsTheCovarianceOverHeldParameters) {
  Problem p = problem({0, 1, 2, 3, 4}, [](double x) { return 1 + 2 * x + 0.1 * x * x; },
                      {0.5, 1.5});
  p.fitted = {0, 0, 1};  // p1 held
  LmState s;
  Anyval* model = as_any(line_model());
  ASSERT_EQ(step(s, model, p), nullptr);
  for (int i = 0; i < 20; ++i) step(s, model, p);
  EXPECT_EQ(p.a[1], 0.5);
  p.damping = 0;
  ASSERT_EQ(step(s, model, p), nullptr);
  double** c = p.covar.rows();
  EXPECT_EQ(c[1][1], 0);
  EXPECT_EQ(c[1][2], 0);
  EXPECT_EQ(c[2][1], 0);
  // (sum of x^2)^-1 for the slope alone.
  EXPECT_DOUBLE_EQ(c[2][2], 1.0 / 30);
}

TEST_F(LmStep, AFailedStartEvaluationStillTriesAStep) {
  int calls = 0;
  aLambda* flaky = engine.lambda(2, [&](ItsAllocator* gc, std::span<Anyval* const> a) -> Anyval* {
    if (++calls == 3) return as_any(aError::mk(gc, "no value here", 0, 0, nullptr, nullptr));
    const double x = real_of(a[0]);
    const aMatrix* q = matrix_of(a[1]);
    return column({q->data.rvp[0] + q->data.rvp[1] * x, 1, x});
  });
  Problem p = problem({0, 1, 2}, [](double x) { return 3 - x; }, {0, 0});
  LmState s;
  // The start evaluation fails at its third point (chi-square 1e308, the curvature of the
  // first two points kept); the trial evaluates and is accepted against the sentinel.
  EXPECT_EQ(step(s, as_any(flaky), p), nullptr);
  EXPECT_LT(p.chisq, 1e308);
  EXPECT_EQ(s.success_count, 1);
}

TEST_F(LmStep, TheModelMustGiveAValueAndOneDerivativePerParameter) {
  const double p[] = {0, 1, 2};
  double value = 0, d[3] = {};
  auto with = [&](std::function<Anyval*()> result) {
    aLambda* f = engine.lambda(2, [&](ItsAllocator*, std::span<Anyval* const>) { return result(); });
    return error_of(statistical::lm_eval_model(ctx(), as_any(f), 0.5, p, &value, d, 2, false));
  };
  EXPECT_EQ(with([&] { return column({1, 2, 3, 4}); }).key, "number of guess values wrong");
  const ErrorInfo row = with([&] { return ts::testing::value(mat(1, 3, {1, 2, 3})); });
  EXPECT_EQ(row.key, "must be vector");
  EXPECT_EQ(row.argno, 4);
  EXPECT_EQ(with([&] { return num(1); }).key, "argument function error");
  EXPECT_EQ(with([&] { return column({7, 8, 9}); }).key, "(not an error)");
  EXPECT_EQ(value, 7);
  EXPECT_EQ(d[2], 9);
}

TEST_F(LmStep, OneParameterGivenAsANumberReachesTheModelAsANumber) {
  std::vector<int> kinds;
  aLambda* f = engine.lambda(2, [&](ItsAllocator*, std::span<Anyval* const> a) -> Anyval* {
    kinds.push_back(a[1]->type);
    const double k = a[1]->type == Num ? real_of(a[1]) : matrix_of(a[1])->data.rvp[0];
    return column({k * real_of(a[0]), real_of(a[0])});
  });
  Anyval* x = column({1, 2, 3});
  Anyval* y = column({2, 4, 6});
  Anyval* scalar = statistical::nonlinear_fit(ctx(), x, y, num(1), as_any(f), num(0.001));
  EXPECT_DOUBLE_EQ(real_of(scalar), 2);
  EXPECT_EQ(kinds.front(), Num);
  kinds.clear();
  Anyval* vector = statistical::nonlinear_fit(ctx(), x, y, column({1}), as_any(f), num(0.001));
  EXPECT_DOUBLE_EQ(real_of(vector), 2);  // one parameter: a number either way
  EXPECT_EQ(kinds.front(), Mat);
}

TEST_F(LmStep, TheFitChecksItsArguments) {
  Anyval* f = as_any(line_model());
  Anyval* x = column({1, 2, 3});
  Anyval* y = column({1, 2, 3});
  struct Case {
    Anyval* vx;
    Anyval* vy;
    Anyval* vg;
    Anyval* tol;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {column({1, 2, 3}, {0, 1, 0}), y, column({1, 1}), num(0.1), "must be real", 1},
      {x, y, num(1, 1), num(0.1), "must be real", 3},
      {x, y, ts::testing::value(mat(1, 2, {1, 1})), num(0.1), "must be vector", 3},
      {x, y, as_any(aString::mk(gc(), "g")), num(0.1), "invalid arguments", 3},
      {x, y, column({1, 1}), num(1.5), "illegal TOL", 0},
      {x, y, column({1, 1}), num(0.1, 0.1), "illegal TOL", 0},
      {x, column({1, 2}), column({1, 1}), num(0.1), "unequal vector dimensions", 0},
      {x, y, column({1, 1, 1}), num(0.1), "need more data points than parameters", 0},
      {column({2, 2, 2}), y, column({1, 1}), num(0.1), "vector elements cannot all be the same", 0},
  };
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(statistical::nonlinear_fit(ctx(), c.vx, c.vy, c.vg, f, c.tol));
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno) << c.key;
  }
  // TOL = 0 and TOL = 1 are accepted and change nothing.
  const std::vector<double> at0 =
      elements(statistical::nonlinear_fit(ctx(), x, column({3, 5, 7}), column({0, 0}), f, num(0)));
  const std::vector<double> at1 =
      elements(statistical::nonlinear_fit(ctx(), x, column({3, 5, 7}), column({0, 0}), f, num(1)));
  EXPECT_EQ(at0, at1);
  ASSERT_EQ(at0.size(), 2u);
  EXPECT_NEAR(at0[0], 1, 1e-12);
  EXPECT_NEAR(at0[1], 2, 1e-12);
}

TEST_F(LmStep, GaussJordanInvertsAndSolvesWithFullPivoting) {
  Matrix1 a(3, 3), b(3, 1);
  const double A[3][3] = {{0, 2, 1}, {1, 1, 0}, {3, 0, 1}};
  const double x[3] = {1, -2, 3};
  for (int i = 1; i <= 3; ++i) {
    double s = 0;
    for (int j = 1; j <= 3; ++j) {
      a.rows()[i][j] = A[i - 1][j - 1];
      s += A[i - 1][j - 1] * x[j - 1];
    }
    b.rows()[i][1] = s;
  }
  ASSERT_EQ(statistical::gauss_jordan_solve(ctx(), a.rows(), 3, b.rows(), 1), nullptr);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(b.rows()[i][1], x[i - 1], 1e-14);
  // a now holds the inverse: A a = I.
  for (int i = 0; i < 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += A[i][k] * a.rows()[k + 1][j];
      EXPECT_NEAR(s, i + 1 == j ? 1 : 0, 1e-14);
    }
  Matrix1 singular(2, 2), rhs(2, 1);
  singular.rows()[1][1] = singular.rows()[1][2] = singular.rows()[2][1] = singular.rows()[2][2] = 1;
  EXPECT_STREQ(statistical::gauss_jordan_solve(ctx(), singular.rows(), 2, rhs.rows(), 1),
               "not converging");
  engine.stop_after = 0;
  EXPECT_STREQ(statistical::gauss_jordan_solve(ctx(), a.rows(), 3, b.rows(), 1), "interrupted");
}

}  // namespace
}  // namespace stat_test
