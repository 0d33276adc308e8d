// The Radau IIA integrator by reverse communication, and the Radau solver functions.
#include <cmath>

#include "ode_fixture.h"
#include "odesolvers/entries.h"
#include "radau_integrator.h"

namespace ode_test {
namespace {

using odesolvers::RadauIntegrator;

// Drives an integrator on y' = lambda y to its end; the accepted steps' intervals.
std::vector<std::pair<double, double>> run_decay(RadauIntegrator& r, double lambda) {
  std::vector<std::pair<double, double>> steps;
  for (int guard = 0; guard < 100000; ++guard) {
    if (r.advance() != RadauIntegrator::STOPPED) break;
    if (r.status() == RadauIntegrator::NEEDS_F) {
      const double f = lambda * r.eval_state()[0];
      r.give_f(&f);
    } else if (r.status() == RadauIntegrator::STEP_ACCEPTED) {
      double a = 0, b = 0;
      r.step_interval(a, b);
      steps.push_back({a, b});
    } else if (r.status() == RadauIntegrator::END_REACHED) {
      break;
    }
  }
  return steps;
}

RadauIntegrator decay_integrator(double t0, double tend, double tol) {
  RadauIntegrator r;
  r.set_dimension(1);
  r.set_relative_tolerance(tol);
  r.set_absolute_tolerance(tol);
  r.set_start_time(t0);
  r.set_end_time(tend);
  r.set_initial_value(0, 1.0);
  return r;
}

TEST(RadauIntegrator, ForwardAndBackwardWithDenseOutput) {
  for (const double tend : {2.0, -2.0}) {
    SCOPED_TRACE(tend);
    RadauIntegrator r = decay_integrator(0, tend, 1e-10);
    const auto steps = run_decay(r, -1.0);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front().first, steps.front().second);  // the initial point
    EXPECT_EQ(steps.back().second, tend);
    double y = 0;
    ASSERT_EQ(r.dense_output(tend, &y), 0);
    EXPECT_NEAR(y, std::exp(-tend), 1e-8 * std::exp(std::fabs(tend)));
    EXPECT_EQ(r.status(), RadauIntegrator::END_REACHED);
    EXPECT_EQ(r.advance(), RadauIntegrator::FINISHED);
    // The last step's ends are its polynomial's values; beyond the end, the state.
    const auto [t_old, t] = steps.back();
    ASSERT_EQ(r.dense_output(t_old, &y), 0);
    EXPECT_NEAR(y, std::exp(-t_old), 1e-7 * std::exp(std::fabs(t_old)));
    ASSERT_EQ(r.dense_output(3 * tend, &y), 0);
    EXPECT_EQ(r.dense_output(0.5 * (t_old + t) - 10 * (t - t_old), &y), 1);
  }
}

TEST(RadauIntegrator, SettersAreRefusedOnceStarted) {
  RadauIntegrator r = decay_integrator(0, 1, 1e-6);
  ASSERT_EQ(r.advance(), RadauIntegrator::STOPPED);
  EXPECT_EQ(r.set_dimension(2), 1);
  EXPECT_EQ(r.set_end_time(5), 1);
  EXPECT_EQ(r.set_initial_value(0, 2), 1);
  EXPECT_EQ(r.set_relative_tolerance(1e-3), 1);
  EXPECT_EQ(r.set_absolute_tolerance(1e-3), 1);
  EXPECT_EQ(r.set_start_time(-1), 1);
  EXPECT_EQ(r.set_identity_mass(false), 1);
  EXPECT_EQ(r.set_index_counts(1, 0, 0), 1);
}

// Before the start, index counts below 0 are refused and the others taken.
TEST(RadauIntegrator, IndexCountsMustNotBeNegative) {
  RadauIntegrator r = decay_integrator(0, 1, 1e-6);
  EXPECT_EQ(r.set_nind1(-1), 1);
  EXPECT_EQ(r.set_nind2(-1), 1);
  EXPECT_EQ(r.set_nind3(-1), 1);
  EXPECT_EQ(r.set_index_counts(1, 0, 0), 0);
  EXPECT_EQ(r.set_index_counts(0, 0, -2), 1);
}

TEST(RadauIntegrator, BadTolerancesFailTheSetUp) {
  for (double tol : {0.0, -1.0, 1e-16}) {
    RadauIntegrator r = decay_integrator(0, 1, tol);
    EXPECT_EQ(r.advance(), RadauIntegrator::FINISHED);
    EXPECT_EQ(r.status(), RadauIntegrator::SETUP_FAILED);
  }
}

TEST(RadauIntegrator, AStiffLinearSystemTakesFewSteps) {
  // y' = -1e6 (y - cos t): an explicit method would need about 1e6 steps.
  RadauIntegrator r;
  r.set_dimension(1);
  r.set_relative_tolerance(1e-6);
  r.set_absolute_tolerance(1e-6);
  r.set_end_time(10);
  r.set_initial_value(0, 0);
  double t_end_value = 0;
  for (int guard = 0; guard < 100000; ++guard) {
    if (r.advance() != RadauIntegrator::STOPPED) break;
    if (r.status() == RadauIntegrator::NEEDS_F) {
      const double f = -1e6 * (r.eval_state()[0] - std::cos(r.eval_time()));
      r.give_f(&f);
    }
    if (r.status() == RadauIntegrator::END_REACHED) {
      r.dense_output(10, &t_end_value);
      break;
    }
  }
  EXPECT_NEAR(t_end_value, std::cos(10.0), 1e-5);
  EXPECT_LT(r.accepted(), 2000);
}

// y' = -1000 (y - cos t) from y(0) = 0 and 1 to t = 1: the stiff component's local error falls
// only as fast as the error estimate, so the tolerance must bound the estimate itself. Exact:
// (1e6 cos t + 1000 sin t) / (1e6 + 1) + C e^(-1000 t).
TEST(RadauIntegrator, TheToleranceBoundsTheErrorOfAStiffForcedProblem) {
  constexpr double kLambda = 1000;
  for (const double y0 : {0.0, 1.0})
    for (const double tol : {1e-4, 1e-6, 1e-8, 1e-10}) {
      SCOPED_TRACE("y0 " + std::to_string(y0) + " tol " + std::to_string(tol));
      RadauIntegrator r;
      r.set_dimension(1);
      r.set_relative_tolerance(tol);
      r.set_absolute_tolerance(tol);
      r.set_end_time(1);
      r.set_initial_value(0, y0);
      double y = NAN;
      for (int guard = 0; guard < 100000; ++guard) {
        if (r.advance() != RadauIntegrator::STOPPED) break;
        if (r.status() == RadauIntegrator::NEEDS_F) {
          const double f = -kLambda * (r.eval_state()[0] - std::cos(r.eval_time()));
          r.give_f(&f);
        }
        if (r.status() == RadauIntegrator::END_REACHED) {
          r.dense_output(1, &y);
          break;
        }
      }
      const double l2 = kLambda * kLambda;
      const double exact = (l2 * std::cos(1.0) + kLambda * std::sin(1.0)) / (l2 + 1) +
                           (y0 - l2 / (l2 + 1)) * std::exp(-kLambda);
      EXPECT_LE(std::fabs(y - exact), tol * (1 + std::fabs(exact)));
    }
}

class RadauSolvers : public OdeTest {
 protected:
  Anyval* decay() {
    return derivative(1, [](double, const Vector& y, Vector& dy) { dy[0] = -y[0]; });
  }
};

TEST_F(RadauSolvers, OutputRowsFromTheEndPoints) {
  Anyval* r = Radau(&ctx_, number(1), number(0), number(1), number(4), decay(), number(1e-8));
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  ASSERT_EQ(rows_of(r), 5);
  for (int k = 0; k <= 4; ++k) {
    EXPECT_EQ(row(r, k)[0], k / 4.0);
    EXPECT_NEAR(row(r, k)[1], std::exp(-k / 4.0), 1e-6);
  }
  // No intervals: the first output abscissa is 0/0.
  EXPECT_EQ(key_of(Radau(&ctx_, number(1), number(0), number(1), number(0), decay(), number(1e-8))),
            "floating point error");
  Anyval* e = Radau(&ctx_, number(1), number(0), number(1), number(-1), decay(), number(1e-8));
  EXPECT_EQ(key_of(e), "must be positive");
  EXPECT_EQ(argno_of(e), 4);
}

TEST_F(RadauSolvers, StoredStepEnds) {
  Anyval* two = radau(&ctx_, number(1), number(0), number(1), number(1e-8), decay(), number(2), number(0));
  ASSERT_TRUE(is_kind(two, Mat)) << key_of(two);
  ASSERT_EQ(rows_of(two), 2);
  EXPECT_EQ(row(two, 0), (Vector{0, 1}));
  EXPECT_EQ(row(two, 1)[0], 1.0);
  Anyval* wide = radau(&ctx_, number(1), number(0), number(1), number(1e-8), decay(), number(100), number(5));
  ASSERT_TRUE(is_kind(wide, Mat)) << key_of(wide);
  EXPECT_EQ(rows_of(wide), 2);
  // The end point is stored also far from 0.
  Anyval* far = radau(&ctx_, number(1), number(1e6), number(1e6 + 1), number(1e-8), decay(), number(100), number(0));
  ASSERT_TRUE(is_kind(far, Mat)) << key_of(far);
  EXPECT_EQ(last_row(far)[0], 1e6 + 1);
}

TEST_F(RadauSolvers, ArgumentReadingAndChecks) {
  Anyval* D = decay();
  Anyval* r = Radau(&ctx_, number(1), text("1.5"), number(2), number(2), D, number(1e-8));
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  EXPECT_EQ(row(r, 0)[0], 1.5);
  struct Case {
    Anyval* init;
    Anyval* x1;
    Anyval* x2;
    Anyval* f;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {number(1), text("abc"), number(1), D, "must be real", 2},
      {number(1), number(0), D, D, "must be real", 3},
      {number(1), number(1), number(1), D, "end points cannot be the same", 0},
      {matrix(2, 2, {1, 2, 3, 4}), number(0), number(1), D, "must be one dimensional", 1},
      {matrix(1, 1, {1}, {2}), number(0), number(1), D, "must be real array", 1},
      {number(1, 1), number(0), number(1), D, "must be real", 1},
      {text("x"), number(0), number(1), D, "XfnMustBeScalarOrVector", 1},
      {number(1), number(0), number(1), number(3), "must be function", 5},
  };
  for (const Case& c : cases) {
    Anyval* e = Radau(&ctx_, c.init, c.x1, c.x2, number(2), c.f, number(1e-8));
    EXPECT_EQ(key_of(e), c.key);
    EXPECT_EQ(argno_of(e), c.argno);
  }
  EXPECT_EQ(key_of(Radau(&ctx_, number(1), number(0), number(1), number(2.5), D, number(1e-8))),
            "must be integer");
  Anyval* e = radau(&ctx_, number(1), number(0), number(1), number(1e-8), D, number(1), number(0));
  EXPECT_EQ(key_of(e), "must be >= 2");
  EXPECT_EQ(argno_of(e), 6);
  e = radau_dae(&ctx_, number(1), number(0), number(1), number(0), number(0), D, number(1e-8),
                text("k"), number(0));
  EXPECT_EQ(key_of(e), "must be real");
  EXPECT_EQ(argno_of(e), 8);
  EXPECT_EQ(argno_of(radau_dae(&ctx_, number(1), number(0), number(1), number(0), number(0),
                               number(1), number(1e-8), number(5), number(0))),
            6);
  EXPECT_EQ(key_of(radau_dae(&ctx_, number(1), number(0), number(1), text("a"), number(0), D,
                             number(1e-8), number(5), number(0))),
            "unknown error");
}

TEST_F(RadauSolvers, WrongAnswersOfD) {
  Anyval* pair = function([this](Args) -> sAnyval* { return reinterpret_cast<sAnyval*>(column({0, 0})); });
  Anyval* stringy = function([this](Args) -> sAnyval* { return reinterpret_cast<sAnyval*>(text("s")); });
  Anyval* complex = function([this](Args) -> sAnyval* { return reinterpret_cast<sAnyval*>(number(0, 1)); });
  Anyval* init = column({1, 1, 1});
  EXPECT_EQ(key_of(Radau(&ctx_, init, number(0), number(1), number(2), pair, number(1e-6))),
            "rhs matrix: wrong shape");
  EXPECT_EQ(key_of(Radau(&ctx_, init, number(0), number(1), number(2), stringy, number(1e-6))),
            "rhs result is not matrix");
  Anyval* e = Radau(&ctx_, number(1), number(0), number(1), number(2), complex, number(1e-6));
  EXPECT_EQ(key_of(e), "must be real");
  EXPECT_EQ(argno_of(e), 5);
  EXPECT_EQ(key_of(Radau(&ctx_, number(1), number(0), number(1), number(2), decay(), number(0))),
            "radau: StartSolution failed");
}

TEST_F(RadauSolvers, AnAlgebraicComponent) {
  // y1' = y2, 0 = y1 + y2 (zero mass in the last row): y1 = exp(-x), y2 = -y1.
  Anyval* D = derivative(2, [](double, const Vector& y, Vector& dy) {
    dy[0] = y[1];
    dy[1] = y[0] + y[1];
  });
  Anyval* r = radau_dae(&ctx_, column({1, -1}), number(0), number(1), number(0), number(1), D,
                        number(1e-8), number(100), number(0));
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  EXPECT_TRUE(close_to(last_row(r), {1, std::exp(-1.0), -std::exp(-1.0)}, 1e-6));
}

}  // namespace
}  // namespace ode_test
