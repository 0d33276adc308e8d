// Initial-value problems against their exact or published solutions, for every solver that
// applies, at the accuracy asked for.
#include <cmath>
#include <numbers>

#include "ode_fixture.h"
#include "odesolvers/entries.h"

namespace ode_test {
namespace {

struct Problem {
  const char* name;
  Vector y0;
  double x1, x2;
  Rhs f;
  Jac j;
  Vector reference;  // y(x2)
  bool stiff;        // only the stiff solvers and Radau are asked
};

void decay(double, const Vector& y, Vector& dy) { dy[0] = -y[0]; }
void decay_j(double, const Vector&, Vector& dfdx, std::vector<Vector>& dfdy) {
  dfdx[0] = 0;
  dfdy[0][0] = -1;
}
void oscillator(double, const Vector& y, Vector& dy) {
  dy[0] = y[1];
  dy[1] = -y[0];
}
void oscillator_j(double, const Vector&, Vector& dfdx, std::vector<Vector>& dfdy) {
  dfdx = {0, 0};
  dfdy = {{0, 1}, {-1, 0}};
}
// Van der Pol in the scaled form y1' = y2, y2' = ((1 - y1^2) y2 - y1) / eps.
template <int InverseEps>
void van_der_pol(double, const Vector& y, Vector& dy) {
  constexpr double eps = 1.0 / InverseEps;
  dy[0] = y[1];
  dy[1] = ((1 - y[0] * y[0]) * y[1] - y[0]) / eps;
}
template <int InverseEps>
void van_der_pol_j(double, const Vector& y, Vector& dfdx, std::vector<Vector>& dfdy) {
  constexpr double eps = 1.0 / InverseEps;
  dfdx = {0, 0};
  dfdy = {{0, 1}, {(-2 * y[0] * y[1] - 1) / eps, (1 - y[0] * y[0]) / eps}};
}
void robertson(double, const Vector& y, Vector& dy) {
  dy[0] = -0.04 * y[0] + 1e4 * y[1] * y[2];
  dy[2] = 3e7 * y[1] * y[1];
  dy[1] = -dy[0] - dy[2];
}
void robertson_j(double, const Vector& y, Vector& dfdx, std::vector<Vector>& dfdy) {
  dfdx = {0, 0, 0};
  dfdy = {{-0.04, 1e4 * y[2], 1e4 * y[1]},
          {0.04, -1e4 * y[2] - 6e7 * y[1], -1e4 * y[1]},
          {0, 6e7 * y[1], 0}};
}

// An independent reference for the non-stiff Van der Pol oscillator: classical Runge-Kutta in
// long double with 200000 steps (global error far below the tolerances asked).
Vector van_der_pol_reference(double x2) {
  using L = long double;
  auto f = [](L a, L b, L& da, L& db) {
    da = b;
    db = (1 - a * a) * b - a;
  };
  L a = 2, b = 0;
  const int steps = 200000;
  const L h = static_cast<L>(x2) / steps;
  for (int k = 0; k < steps; ++k) {
    L k1a, k1b, k2a, k2b, k3a, k3b, k4a, k4b;
    f(a, b, k1a, k1b);
    f(a + h / 2 * k1a, b + h / 2 * k1b, k2a, k2b);
    f(a + h / 2 * k2a, b + h / 2 * k2b, k3a, k3b);
    f(a + h * k3a, b + h * k3b, k4a, k4b);
    a += h / 6 * (k1a + 2 * k2a + 2 * k3a + k4a);
    b += h / 6 * (k1b + 2 * k2b + 2 * k3b + k4b);
  }
  return {static_cast<double>(a), static_cast<double>(b)};
}

const std::vector<Problem>& problems() {
  static const std::vector<Problem> list = {
      {"y' = -y", {1}, 0, 2, decay, decay_j, {std::exp(-2.0)}, false},
      {"harmonic oscillator", {0, 1}, 0, 10, oscillator, oscillator_j,
       {std::sin(10.0), std::cos(10.0)}, false},
      {"Van der Pol, mu = 1", {2, 0}, 0, 5, van_der_pol<1>, van_der_pol_j<1>,
       van_der_pol_reference(5), false},
      // Robertson's chemical kinetics, Hairer and Wanner's reference at x = 40.
      {"Robertson", {1, 0, 0}, 0, 40, robertson, robertson_j,
       {0.7158270687193, 9.185534764529e-06, 0.2841637457462}, true},
  };
  return list;
}

struct Solver {
  const char* name;
  double tol;        // accuracy asked (acc or TOL) on the non-stiff problems
  double stiff_tol;  // the same on the stiff ones; 0: not asked (see below)
  // The solver's result for (init, x1, x2, D, J) at accuracy tol; num makes numbers.
  std::function<Anyval*(XfnCallContext*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*, double tol,
                        const std::function<Anyval*(double)>& num)>
      run;
};

using IvpReference = OdeTest;

using Run = std::function<Anyval*(XfnCallContext*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*,
                                  double, const std::function<Anyval*(double)>&)>;

// The global error of a run under local error control is a multiple of the accuracy asked per
// step, larger for the extrapolation methods whose error scale is max(|y|, 1). Components are
// judged against max(|y|, 1), that scale.
constexpr double GLOBAL_FACTOR = 1000;

const Solver& solver_list(int k) {
  static const Solver solvers[] = {
      {"rkfixed", 1e-9, 0,
       [](XfnCallContext* c, Anyval* y0, Anyval* x1, Anyval* x2, Anyval* D, Anyval*, double,
          const auto& num) { return rkfixed(c, y0, x1, x2, num(2000), D); }},
      {"rkadapt", 1e-10, 0,
       [](XfnCallContext* c, Anyval* y0, Anyval* x1, Anyval* x2, Anyval* D, Anyval*, double tol,
          const auto& num) { return rkadapt(c, y0, x1, x2, num(tol), D, num(1000), num(0)); }},
      {"Rkadapt", 1e-10, 0,
       [](XfnCallContext* c, Anyval* y0, Anyval* x1, Anyval* x2, Anyval* D, Anyval*, double tol,
          const auto& num) { return Rkadapt(c, y0, x1, x2, num(10), D, num(tol)); }},
      {"bulstoer", 1e-10, 0,
       [](XfnCallContext* c, Anyval* y0, Anyval* x1, Anyval* x2, Anyval* D, Anyval*, double tol,
          const auto& num) { return bulstoer(c, y0, x1, x2, num(tol), D, num(100), num(0)); }},
      {"Bulstoer", 1e-10, 0,
       [](XfnCallContext* c, Anyval* y0, Anyval* x1, Anyval* x2, Anyval* D, Anyval*, double tol,
          const auto& num) { return Bulstoer(c, y0, x1, x2, num(10), D, num(tol)); }},
      {"stiffb", 1e-8, 1e-10,
       [](XfnCallContext* c, Anyval* y0, Anyval* x1, Anyval* x2, Anyval* D, Anyval* J,
          double tol, const auto& num) {
         return stiffb(c, y0, x1, x2, num(tol), D, J, num(100), num(0));
       }},
      {"Stiffb", 1e-8, 1e-6,
       [](XfnCallContext* c, Anyval* y0, Anyval* x1, Anyval* x2, Anyval* D, Anyval* J,
          double tol, const auto& num) { return Stiffb(c, y0, x1, x2, num(4), D, J, num(tol)); }},
      {"stiffr", 1e-8, 1e-8,
       [](XfnCallContext* c, Anyval* y0, Anyval* x1, Anyval* x2, Anyval* D, Anyval* J,
          double tol, const auto& num) {
         return stiffr(c, y0, x1, x2, num(tol), D, J, num(100), num(0));
       }},
      {"Stiffr", 1e-8, 1e-8,
       [](XfnCallContext* c, Anyval* y0, Anyval* x1, Anyval* x2, Anyval* D, Anyval* J,
          double tol, const auto& num) { return Stiffr(c, y0, x1, x2, num(4), D, J, num(tol)); }},
      {"Radau", 1e-9, 1e-9,
       [](XfnCallContext* c, Anyval* y0, Anyval* x1, Anyval* x2, Anyval* D, Anyval*, double tol,
          const auto& num) { return Radau(c, y0, x1, x2, num(4), D, num(tol)); }},
      {"radau", 1e-9, 1e-9,
       [](XfnCallContext* c, Anyval* y0, Anyval* x1, Anyval* x2, Anyval* D, Anyval*, double tol,
          const auto& num) { return radau(c, y0, x1, x2, num(tol), D, num(10000), num(0)); }},
  };
  return solvers[k];
}
constexpr int SOLVERS = 11;

TEST_F(IvpReference, EverySolverOnTheStandardProblems) {
  for (const Problem& p : problems()) {
    for (int k = 0; k < SOLVERS; ++k) {
      const Solver& solver = solver_list(k);
      const double tol = p.stiff ? solver.stiff_tol : solver.tol;
      if (tol == 0) continue;
      SCOPED_TRACE(std::string(p.name) + " by " + solver.name);
      const int n = static_cast<int>(p.y0.size());
      Anyval* init = n == 1 ? number(p.y0[0]) : column(p.y0);
      Anyval* result = solver.run(&ctx_, init, number(p.x1), number(p.x2), derivative(n, p.f),
                                  jacobian(n, p.j), tol, [this](double x) { return number(x); });
      ASSERT_TRUE(is_kind(result, Mat)) << key_of(result);
      const Vector last = last_row(result);
      // The x column is accumulated step by step, so its end may differ in the last bits.
      EXPECT_NEAR(last[0], p.x2, 4096 * 2.2e-16 * std::fabs(p.x2));
      EXPECT_TRUE(close_to(Vector(last.begin() + 1, last.end()), p.reference,
                           GLOBAL_FACTOR * tol));
    }
  }
}

// Van der Pol with mu = 1000 (eps = 1e-6) against Hairer and Wanner's reference at x = 2. Each
// stiff method at an accuracy it reaches within the 10000 steps of a drive: the Rosenbrock
// method's fourth order needs more steps below 1e-6.
TEST_F(IvpReference, StiffVanDerPolAgainstThePublishedSolution) {
  const Vector reference = {1.706167732170483, -0.8928097010247975};
  Anyval* D = derivative(2, van_der_pol<1000000>);
  Anyval* J = jacobian(2, van_der_pol_j<1000000>);
  const struct {
    const char* name;
    double acc;
    Anyval* result;
  } runs[] = {
      {"stiffb", 1e-10,
       stiffb(&ctx_, column({2, 0}), number(0), number(2), number(1e-10), D, J, number(100),
              number(0))},
      {"stiffb at 1e-6", 1e-6,
       stiffb(&ctx_, column({2, 0}), number(0), number(2), number(1e-6), D, J, number(100),
              number(0))},
      {"Stiffb", 1e-6,
       Stiffb(&ctx_, column({2, 0}), number(0), number(2), number(4), D, J, number(1e-6))},
      {"stiffr", 1e-6,
       stiffr(&ctx_, column({2, 0}), number(0), number(2), number(1e-6), D, J, number(100),
              number(0))},
      {"Stiffr", 1e-6,
       Stiffr(&ctx_, column({2, 0}), number(0), number(2), number(4), D, J, number(1e-6))},
      {"Radau", 1e-9, Radau(&ctx_, column({2, 0}), number(0), number(2), number(4), D, number(1e-9))},
      {"radau", 1e-9,
       radau(&ctx_, column({2, 0}), number(0), number(2), number(1e-9), D, number(10000), number(0))},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    ASSERT_TRUE(is_kind(run.result, Mat)) << key_of(run.result);
    const Vector last = last_row(run.result);
    // The fast transitions amplify the error of the step where they start tenfold more.
    EXPECT_TRUE(close_to({last[1], last[2]}, reference, 10 * GLOBAL_FACTOR * run.acc));
  }
}

// The semi-implicit extrapolation's trial states overflow on these problems when a step is
// too long for the Jacobian taken at its start: such a trial is rejected and the step cut,
// whether D overflows as a floating-point fault or answers "overflow" as an engine function
// does. Both problems at TOL 1e-6 as Stiffb is called, against the published solutions.
TEST_F(IvpReference, TrialStatesThatOverflowShortenTheSemiImplicitStep) {
  auto engine_like = [](Rhs f) {
    return [f](double x, const Vector& y, Vector& dy) {
      for (double v : y)
        if (std::fabs(v) > 1e100) throw "overflow";
      f(x, y, dy);
    };
  };
  struct Run {
    const char* name;
    Vector y0;
    double x2;
    Rhs f;
    Jac j;
    Vector reference;
  };
  const Run runs[] = {
      {"Van der Pol, mu = 1000", {2, 0}, 2, van_der_pol<1000000>, van_der_pol_j<1000000>,
       {1.706167732170483, -0.8928097010247975}},
      {"Robertson", {1, 0, 0}, 40, robertson, robertson_j,
       {0.7158270687193, 9.185534764529e-06, 0.2841637457462}},
  };
  for (const Run& run : runs) {
    for (const bool as_engine : {false, true}) {
      SCOPED_TRACE(std::string(run.name) + (as_engine ? ", D answering overflow" : ""));
      const int n = static_cast<int>(run.y0.size());
      Anyval* D = as_engine ? function([this, n, f = engine_like(run.f)](Args args) -> sAnyval* {
        Vector dy(n);
        try {
          f(number_of(args.at(0)), vector_of(args.at(1)), dy);
        } catch (const char* key) {
          return reinterpret_cast<sAnyval*>(error(key));
        }
        return reinterpret_cast<sAnyval*>(ts::testing::make_column(gc_, dy));
      })
                            : derivative(n, run.f);
      Anyval* r = Stiffb(&ctx_, column(run.y0), number(0), number(run.x2), number(4), D,
                         jacobian(n, run.j), number(1e-6));
      ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
      const Vector last = last_row(r);
      EXPECT_TRUE(close_to(Vector(last.begin() + 1, last.end()), run.reference, 1e-3));
      EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
    }
  }
}

}  // namespace
}  // namespace ode_test
