// Boundary-value problems by shooting, and elliptic equations on grids, against their exact
// solutions.
#include <cmath>
#include <numbers>

#include "ode_fixture.h"
#include "odesolvers/entries.h"

namespace ode_test {
namespace {

constexpr double PI = std::numbers::pi;

class Shooting : public OdeTest {
 protected:
  // y'' = -y as a system (y, y').
  Anyval* oscillator() {
    return derivative(2, [](double, const Vector& y, Vector& dy) {
      dy[0] = y[1];
      dy[1] = -y[0];
    });
  }
  // The full initial state (0, v0) from the one missing initial slope.
  Anyval* slope_load() {
    return function([this](Args a) -> sAnyval* {
      return reinterpret_cast<sAnyval*>(column({0.0, vector_of(a.at(1))[0]}));
    });
  }
  // y(x2) - 1.
  Anyval* end_value_score() {
    return function([this](Args a) -> sAnyval* {
      return reinterpret_cast<sAnyval*>(number(vector_of(a.at(1))[0] - 1.0));
    });
  }
};

TEST_F(Shooting, SbvalFindsTheMissingSlope) {
  // y'' = -y, y(0) = 0, y(pi/2) = 1: y = sin x, so y'(0) = 1.
  Anyval* r = sbval(&ctx_, column({0.5}), number(0), number(PI / 2), oscillator(), slope_load(),
                    end_value_score());
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  EXPECT_EQ(rows_of(r), 1);
  EXPECT_NEAR(row(r, 0)[0], 1.0, 1e-8);
}

TEST_F(Shooting, AGuessThatAlreadyFitsComesBackUnchanged) {
  Anyval* D = oscillator();
  engine_.reset_counts();
  Anyval* r = sbval(&ctx_, column({1.0}), number(0), number(PI / 2), D, slope_load(),
                    end_value_score());
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  EXPECT_EQ(row(r, 0)[0], 1.0);
}

TEST_F(Shooting, SbvalChecks) {
  Anyval* D = oscillator();
  Anyval* two_guesses = column({0.5, 0.5, 0.5});
  EXPECT_EQ(key_of(sbval(&ctx_, two_guesses, number(0), number(1), D, slope_load(),
                         end_value_score())),
            "too many unknowns");
  // Two discrepancies expected, a number given.
  Anyval* load2 = function([this](Args a) -> sAnyval* {
    return reinterpret_cast<sAnyval*>(column(vector_of(a.at(1))));
  });
  Anyval* r = sbval(&ctx_, column({0.0, 0.5}), number(0), number(1), D, load2, end_value_score());
  EXPECT_EQ(key_of(r), "array size mismatch");
  // Two end conditions that contradict each other: the Newton method stalls at the merit
  // function's minimum.
  Anyval* never = function([this](Args a) -> sAnyval* {
    const Vector y = vector_of(a.at(1));
    return reinterpret_cast<sAnyval*>(column({y[0] + y[1], y[0] + y[1] + 1}));
  });
  r = sbval(&ctx_, column({0.5, 0.5}), number(0), number(1), D, load2, never);
  EXPECT_EQ(key_of(r), "shooting failed : try different initial guess");
  EXPECT_EQ(argno_of(r), 1);
  struct Case {
    Anyval* v;
    Anyval* x1;
    Anyval* x2;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {number(1), number(0), number(1), "must be vector", 1},
      {column({1}), text("0"), number(1), "non-scalar value", 2},
      {matrix(1, 1, {1}, {1}), number(0), number(1), "must be real", 1},
      {column({1}), number(0), number(1, 1), "must be real", 3},
      {column({1}), number(1), number(1), "end points cannot be the same", 3},
  };
  for (const Case& c : cases) {
    r = sbval(&ctx_, c.v, c.x1, c.x2, D, slope_load(), end_value_score());
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(argno_of(r), c.argno);
  }
  EXPECT_EQ(argno_of(sbval(&ctx_, column({1}), number(0), number(1), D, number(2), D)), 5);
}

TEST_F(Shooting, BvalfitMeetsAtTheFittingPoint) {
  // y'' = -y, y(0) = 0, y(pi/2) = 1: guesses y'(0) at the left and y(pi/2)' at the right
  // (here 1 and 0); the two solutions must agree at pi/4.
  Anyval* load1 = function([this](Args a) -> sAnyval* {
    return reinterpret_cast<sAnyval*>(column({0.0, vector_of(a.at(1))[0]}));
  });
  Anyval* load2 = function([this](Args a) -> sAnyval* {
    return reinterpret_cast<sAnyval*>(column({1.0, vector_of(a.at(1))[0]}));
  });
  Anyval* score = function([this](Args a) -> sAnyval* {
    return reinterpret_cast<sAnyval*>(column(vector_of(a.at(1))));
  });
  // nvar = nL + nR = 2.
  Anyval* r = bvalfit(&ctx_, column({0.7}), column({0.3}), number(0), number(PI / 2),
                      number(PI / 4), oscillator(), load1, load2, score);
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  EXPECT_NEAR(real_at(as_matrix(r), 0, 0), 1.0, 1e-8);
  EXPECT_NEAR(real_at(as_matrix(r), 0, 1), 0.0, 1e-8);

  r = bvalfit(&ctx_, column({0.7}), column({0.3}), number(0), number(PI / 2), number(0),
              oscillator(), load1, load2, score);
  EXPECT_EQ(key_of(r), "fitting point must be between end points");
  EXPECT_EQ(argno_of(r), 5);
}

TEST_F(Shooting, BvalfitResultShapeForUnequalGuessCounts) {
  // Three first-order equations y1' = y2, y2' = -y1, y3' = 0 with y3 = 2 everywhere: one guess
  // on the left (y1'(0)), two on the right (y2 and y3 at pi/2).
  Anyval* D = derivative(3, [](double, const Vector& y, Vector& dy) {
    dy[0] = y[1];
    dy[1] = -y[0];
    dy[2] = 0;
  });
  Anyval* load1 = function([this](Args a) -> sAnyval* {
    return reinterpret_cast<sAnyval*>(column({0.0, vector_of(a.at(1))[0], 2.0}));
  });
  Anyval* load2 = function([this](Args a) -> sAnyval* {
    const Vector g = vector_of(a.at(1));
    return reinterpret_cast<sAnyval*>(column({1.0, g[0], g[1]}));
  });
  Anyval* score = function([this](Args a) -> sAnyval* {
    return reinterpret_cast<sAnyval*>(column(vector_of(a.at(1))));
  });
  Anyval* r = bvalfit(&ctx_, column({0.8}), column({0.1, 1.5}), number(0), number(PI / 2),
                      number(1.0), D, load1, load2, score);
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  ASSERT_EQ(rows_of(r), 2);
  ASSERT_EQ(cols_of(r), 2);
  EXPECT_NEAR(real_at(as_matrix(r), 0, 0), 1.0, 1e-7);
  EXPECT_EQ(real_at(as_matrix(r), 1, 0), 0.0);
  EXPECT_NEAR(real_at(as_matrix(r), 0, 1), 0.0, 1e-7);
  EXPECT_NEAR(real_at(as_matrix(r), 1, 1), 2.0, 1e-7);
}

// Poisson's equation u_xx + u_yy = rho on the unit square, u = 0 on the boundary, with the
// solution u = sin(pi x) sin(pi y) (rho = -2 pi^2 u). The five-point difference equation's
// solution differs from u by about (pi h)^2 / 12 relative.
class Elliptic : public OdeTest {
 protected:
  static double exact(double x, double y) { return std::sin(PI * x) * std::sin(PI * y); }
  static double discretisation_bound(int n) {
    const double h = 1.0 / (n - 1);
    return 2 * (PI * h) * (PI * h) / 12;
  }
  Anyval* source(int n) {
    Vector rho;
    const double h = 1.0 / (n - 1);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) rho.push_back(-2 * PI * PI * exact(i * h, j * h));
    return matrix(n, n, rho);
  }
  static double worst_error(const void* u, int n) {
    const double h = 1.0 / (n - 1);
    double worst = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double d = std::fabs(real_at(static_cast<const sMatrix*>(u), i, j) - exact(i * h, j * h));
        if (!(d <= worst)) worst = d;
      }
    return worst;
  }
};

TEST_F(Elliptic, MultigridSolvesPoissonOnTheSquare) {
  for (int n : {17, 33, 65}) {
    SCOPED_TRACE(n);
    Anyval* u = multigrid(&ctx_, source(n), number(2));
    ASSERT_TRUE(is_kind(u, Mat)) << key_of(u);
    EXPECT_LE(worst_error(u, n), discretisation_bound(n));
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(real_at(as_matrix(u), 0, k), 0.0);
      EXPECT_EQ(real_at(as_matrix(u), k, n - 1), 0.0);
    }
  }
}

TEST_F(Elliptic, RelaxSolvesTheSameEquation) {
  const int n = 33;
  const double h = 1.0 / (n - 1);
  Vector ones(n * n, 1.0), e(n * n, -4.0), f, zero(n * n, 0.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) f.push_back(h * h * -2 * PI * PI * exact(i * h, j * h));
  Anyval* u = relax(&ctx_, matrix(n, n, ones), matrix(n, n, ones), matrix(n, n, ones),
                    matrix(n, n, ones), matrix(n, n, e), matrix(n, n, f), matrix(n, n, zero),
                    number(std::cos(PI / (n - 1))));
  ASSERT_TRUE(is_kind(u, Mat)) << key_of(u);
  EXPECT_LE(worst_error(u, n), discretisation_bound(n));
}

TEST_F(Elliptic, MultigridChecks) {
  struct Case {
    Anyval* rho;
    Anyval* ncycle;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {number(1), number(1), "must be array", 1},
      {matrix(5, 5, Vector(25, 0.0)), text("1"), "non-scalar value", 2},
      {matrix(5, 5, Vector(25, 0.0), Vector(25, 0.0)), number(1), "must be real", 1},
      {matrix(5, 4, Vector(20, 0.0)), number(1), "must be square", 1},
      {matrix(3, 3, Vector(9, 0.0)), number(1), "dimensions must be > 4", 1},
      {matrix(6, 6, Vector(36, 0.0)), number(1), "(rows-1) must be a power of 2", 1},
      {matrix(5, 5, Vector(25, 0.0)), number(1.5), "must be integer", 2},
      {matrix(5, 5, Vector(25, 0.0)), number(0), "must be positive", 2},
      {matrix(5, 5, Vector(25, 0.0)), number(1, 1), "must be real", 2},
  };
  for (const Case& c : cases) {
    Anyval* r = multigrid(&ctx_, c.rho, c.ncycle);
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(argno_of(r), c.argno);
  }
  EXPECT_TRUE(is_kind(multigrid(&ctx_, source(5), number(2.00000000005)), Mat));
}

TEST_F(Elliptic, RelaxChecksAndLimits) {
  const int n = 5;
  Vector ones(n * n, 1.0), e(n * n, -4.0), zero(n * n, 0.0), boundary(n * n, 0.0);
  for (int k = 0; k < n; ++k) boundary[k] = 7.0;  // the first row
  auto run = [&](Anyval* u, Anyval* rjac, Anyval* f) {
    return relax(&ctx_, matrix(n, n, ones), matrix(n, n, ones), matrix(n, n, ones),
                 matrix(n, n, ones), matrix(n, n, e), f, u, rjac);
  };
  // The boundary stays as given.
  Anyval* u = run(matrix(n, n, boundary), number(0.7), matrix(n, n, zero));
  ASSERT_TRUE(is_kind(u, Mat)) << key_of(u);
  for (int k = 0; k < n; ++k) EXPECT_EQ(real_at(as_matrix(u), 0, k), 7.0);
  // An exact initial guess never meets the relative test.
  EXPECT_EQ(key_of(run(matrix(n, n, zero), number(0.7), matrix(n, n, zero))), "too many iterations");
  Anyval* r = run(matrix(n, n, zero), number(0), matrix(n, n, zero));
  EXPECT_EQ(key_of(r), "must be positive");
  EXPECT_EQ(argno_of(r), 8);
  r = run(matrix(n, n, zero), number(0.5, 1), matrix(n, n, zero));
  EXPECT_EQ(key_of(r), "must be real");
  EXPECT_EQ(argno_of(r), 8);
  r = run(matrix(n, 4, Vector(20, 0.0)), number(0.5), matrix(n, n, zero));
  EXPECT_EQ(key_of(r), "array size mismatch");
  EXPECT_EQ(argno_of(r), 7);
  r = run(matrix(n, n, zero), number(0.5), matrix(4, 4, Vector(16, 0.0)));
  EXPECT_EQ(key_of(r), "must be square");
  EXPECT_EQ(argno_of(r), 6);
}

}  // namespace
}  // namespace ode_test
