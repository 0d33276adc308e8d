// The initial-value solvers' argument checks, their user-function handling and the shapes of
// their results.
#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "gcext/gc_containers.h"
#include "ode_fixture.h"
#include "odesolvers/entries.h"

namespace ode_test {
namespace {

class IvpChecks : public OdeTest {
 protected:
  Anyval* decay() {
    return derivative(1, [](double, const Vector& y, Vector& dy) { dy[0] = -y[0]; });
  }
  Anyval* decay_j() {
    return jacobian(1, [](double, const Vector&, Vector& dfdx, std::vector<Vector>& dfdy) {
      dfdx[0] = 0;
      dfdy[0][0] = -1;
    });
  }
  // D answering the value `make` gives.
  Anyval* answering(std::function<sAnyval*()> make) {
    return function([make](Args) { return make(); });
  }
  // n equations y_i' = -y_i.
  Anyval* decays(int n) {
    return derivative(n, [](double, const Vector& y, Vector& dy) {
      for (size_t i = 0; i < y.size(); ++i) dy[i] = -y[i];
    });
  }
  Anyval* decays_j(int n) {
    return jacobian(n, [](double, const Vector& y, Vector& dfdx, std::vector<Vector>& dfdy) {
      for (size_t i = 0; i < y.size(); ++i) {
        dfdx[i] = 0;
        dfdy[i][i] = -1;
      }
    });
  }
};

struct Expected {
  const char* key;
  int argno;
};

void expect_error(const void* r, Expected e) {
  EXPECT_EQ(error_of(r).key, e.key);
  EXPECT_EQ(error_of(r).argno, e.argno);
}

TEST_F(IvpChecks, RkfixedArguments) {
  Anyval* D = decay();
  auto run = [&](Anyval* init, Anyval* x1, Anyval* x2, Anyval* n, Anyval* f) {
    return rkfixed(&ctx_, init, x1, x2, n, f);
  };
  expect_error(run(text("a"), number(0), number(1), number(4), D), {"XfnMustBeScalarOrVector", 1});
  expect_error(run(number(1), text("0"), number(1), number(4), D), {"non-scalar value", 2});
  expect_error(run(number(1), number(0), number(1), number(4), number(3)), {"must be function", 5});
  expect_error(run(number(1, 1), number(0), number(1), number(4), D), {"must be real", 1});
  expect_error(run(number(1), number(0), number(1, 1), number(4), D), {"must be real", 3});
  expect_error(run(number(1), number(1), number(1), number(4), D), {"end points cannot be the same", 3});
  expect_error(run(number(1), number(0), number(1), number(2.5), D), {"must be integer", 4});
  expect_error(run(number(1), number(0), number(1), number(-1), D), {"must be positive", 4});
  expect_error(run(number(1), number(0), number(1), number(3e9), D), {"integer too large", 4});
  // No steps: the first division by the step count is by zero.
  expect_error(run(number(1), number(0), number(1), number(0), D), {"singularity", 0});
  Anyval* still = derivative(1, [](double, const Vector&, Vector& dy) { dy[0] = 0; });
  EXPECT_TRUE(is_kind(run(number(1), number(0), number(5e9), number(10), still), Mat));
}

// Every solver checks its arguments' kinds in order: a text where a number belongs answers
// "non-scalar value", a number where a function belongs "must be function", each at its place.
TEST_F(IvpChecks, EachArgumentsKindIsCheckedAtItsPlace) {
  Anyval* D = decay();
  Anyval* J = decay_j();
  using Args = ts::gc_vector<Anyval*>;
  struct Row {
    const char* name;
    std::function<Anyval*(const Args&)> call;
    Args args;
    int first, last;  // the places checked for their kind
  };
  const Row rows[] = {
      {"rkfixed", [&](const Args& a) { return rkfixed(&ctx_, a[0], a[1], a[2], a[3], a[4]); },
       {number(1), number(0), number(1), number(4), D}, 2, 5},
      {"rkadapt", [&](const Args& a) { return rkadapt(&ctx_, a[0], a[1], a[2], a[3], a[4], a[5], a[6]); },
       {number(1), number(0), number(1), number(1e-6), D, number(10), number(0)}, 2, 7},
      {"Rkadapt", [&](const Args& a) { return Rkadapt(&ctx_, a[0], a[1], a[2], a[3], a[4], a[5]); },
       {number(1), number(0), number(1), number(4), D, number(1e-6)}, 2, 5},
      {"bulstoer", [&](const Args& a) { return bulstoer(&ctx_, a[0], a[1], a[2], a[3], a[4], a[5], a[6]); },
       {number(1), number(0), number(1), number(1e-6), D, number(10), number(0)}, 2, 7},
      {"Bulstoer", [&](const Args& a) { return Bulstoer(&ctx_, a[0], a[1], a[2], a[3], a[4], a[5]); },
       {number(1), number(0), number(1), number(4), D, number(1e-6)}, 2, 5},
      {"stiffb", [&](const Args& a) { return stiffb(&ctx_, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); },
       {number(1), number(0), number(1), number(1e-6), D, J, number(10), number(0)}, 2, 8},
      {"stiffr", [&](const Args& a) { return stiffr(&ctx_, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); },
       {number(1), number(0), number(1), number(1e-6), D, J, number(10), number(0)}, 2, 8},
      {"Stiffb", [&](const Args& a) { return Stiffb(&ctx_, a[0], a[1], a[2], a[3], a[4], a[5], a[6]); },
       {number(1), number(0), number(1), number(4), D, J, number(1e-6)}, 2, 6},
      {"sbval", [&](const Args& a) { return sbval(&ctx_, a[0], a[1], a[2], a[3], a[4], a[5]); },
       {column({1}), number(0), number(1), D, D, D}, 2, 6},
      {"bvalfit",
       [&](const Args& a) { return bvalfit(&ctx_, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]); },
       {column({1}), column({1}), number(0), number(1), number(0.5), D, D, D, D}, 3, 9},
  };
  for (const Row& row : rows) {
    for (int place = row.first; place <= row.last; ++place) {
      SCOPED_TRACE(std::string(row.name) + " argument " + std::to_string(place));
      Args args = row.args;
      Anyval*& arg = args[place - 1];
      const bool function_place = arg == D || arg == J;
      arg = function_place ? number(3) : text("x");
      expect_error(row.call(args), {function_place ? "must be function" : "non-scalar value", place});
    }
  }
}

TEST_F(IvpChecks, RkfixedResultLayout) {
  Anyval* D = derivative(1, [](double, const Vector& y, Vector& dy) { dy[0] = y[0]; });
  Anyval* r = rkfixed(&ctx_, number(1), number(0), number(1), number(10), D);
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  ASSERT_EQ(rows_of(r), 11);
  ASSERT_EQ(cols_of(r), 2);
  double x = 0;
  for (int k = 0; k <= 10; ++k) {
    EXPECT_EQ(row(r, k)[0], x);
    x += 0.1;
  }
  // Ten classical Runge-Kutta steps on y' = y: the global error is about h^4 e / 2880 ... well
  // within 1e-5.
  EXPECT_NEAR(last_row(r)[1], std::exp(1.0), 1e-5);
  // A 3 x 2 init: the first column, three equations; a decreasing x.
  r = rkfixed(&ctx_, matrix(3, 2, {1, 9, 2, 9, 3, 9}), number(1), number(0), number(4), decays(3));
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  EXPECT_EQ(cols_of(r), 4);
  EXPECT_EQ(row(r, 0), (Vector{1, 1, 2, 3}));
  EXPECT_LT(row(r, 1)[0], row(r, 0)[0]);
}

TEST_F(IvpChecks, TheProbeTriesDAtTheOutputPointsFirst) {
  std::vector<double> xs;
  Anyval* D = function([&](Args a) -> sAnyval* {
    const double x = number_of(a.at(0));
    xs.push_back(x);
    if (x > 0.6) return reinterpret_cast<sAnyval*>(error("too far"));
    return reinterpret_cast<sAnyval*>(number(0));
  });
  Anyval* r = rkfixed(&ctx_, number(1), number(0), number(1), number(4), D);
  expect_error(r, {"too far", 5});
  EXPECT_EQ(xs, (std::vector<double>{0, 0.25, 0.5, 0.75}));
}

TEST_F(IvpChecks, ShapesDMayAnswer) {
  struct Case {
    const char* name;
    int n;
    std::function<sAnyval*()> make;
    const char* key;  // null: accepted
  };
  const Case cases[] = {
      {"a number for one equation", 1, [this] { return reinterpret_cast<sAnyval*>(number(0)); }, nullptr},
      {"a number for two", 2, [this] { return reinterpret_cast<sAnyval*>(number(0)); }, "array size mismatch"},
      {"a 3 x 2 matrix for three", 3,
       [this] { return reinterpret_cast<sAnyval*>(matrix(3, 2, {0, 9, 0, 9, 0, 9})); }, nullptr},
      {"a short column", 3, [this] { return reinterpret_cast<sAnyval*>(column({0, 0})); }, "array size mismatch"},
      {"a complex number", 1, [this] { return reinterpret_cast<sAnyval*>(number(0, 1)); }, "must be real"},
      {"an imaginary plane", 2,
       [this] { return reinterpret_cast<sAnyval*>(matrix(2, 1, {0, 0}, {0, 0})); }, "must be real"},
      {"a string", 1, [this] { return reinterpret_cast<sAnyval*>(text("s")); }, "argument function error"},
      {"an error value", 1, [this] { return reinterpret_cast<sAnyval*>(error("own error")); }, "own error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector init(c.n, 1.0);
    Anyval* r = rkadapt(&ctx_, c.n == 1 ? number(1) : column(init), number(0), number(1),
                        number(1e-6), answering(c.make), number(10), number(0));
    if (c.key == nullptr) {
      ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
      EXPECT_EQ(last_row(r)[1], 1.0);  // D = 0: the state stays
    } else {
      EXPECT_EQ(key_of(r), c.key);
    }
  }
}

TEST_F(IvpChecks, ShapesJMayAnswer) {
  Anyval* D = decay();
  auto run = [&](std::function<sAnyval*()> make) {
    return stiffr(&ctx_, number(1), number(0), number(1), number(1e-6), D, answering(make),
                  number(10), number(0));
  };
  expect_error(run([this] { return reinterpret_cast<sAnyval*>(number(-1)); }), {"array size missmatch", 5});
  expect_error(run([this] { return reinterpret_cast<sAnyval*>(matrix(1, 1, {-1})); }), {"array size mismatch", 0});
  expect_error(run([this] { return reinterpret_cast<sAnyval*>(text("j")); }), {"argument function error", 6});
  expect_error(run([this] { return reinterpret_cast<sAnyval*>(error("J fails")); }), {"J fails", 0});
  EXPECT_TRUE(is_kind(run([this] { return reinterpret_cast<sAnyval*>(matrix(1, 2, {0, -1})); }), Mat));
}

TEST_F(IvpChecks, AnOverflowInDIsAnErrorValueAndTheCallerStaysClean) {
  Anyval* D = derivative(1, [](double, const Vector& y, Vector& dy) {
    volatile double big = std::numeric_limits<double>::max();
    dy[0] = big * (2 + y[0]);
  });
  const int rounding = std::fegetround();
  for (Anyval* r : {rkfixed(&ctx_, number(1), number(0), number(1), number(4), D),
                    rkadapt(&ctx_, number(1), number(0), number(1), number(1e-6), D, number(10), number(0)),
                    Bulstoer(&ctx_, number(1), number(0), number(1), number(2), D, number(1e-6)),
                    Radau(&ctx_, number(1), number(0), number(1), number(2), D, number(1e-6))}) {
    EXPECT_EQ(key_of(r), "overflow");
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
    EXPECT_EQ(std::fegetround(), rounding);
  }
}

TEST_F(IvpChecks, AdaptiveArgumentsAndSavedPath) {
  Anyval* D = decay();
  auto ad = [&](Anyval* acc, Anyval* kmax, Anyval* s) {
    return rkadapt(&ctx_, number(1), number(0), number(1), acc, D, kmax, s);
  };
  expect_error(ad(number(0), number(10), number(0)), {"must be >= 10.0^-16", 4});
  expect_error(ad(number(-1), number(10), number(0)), {"must be positive", 4});
  expect_error(ad(number(1e-6), number(1), number(0)), {"must be >= 2", 6});
  expect_error(ad(number(1e-6), number(10001), number(0)), {"must be <= 10000", 6});
  expect_error(ad(number(1e-6), number(2.5), number(0)), {"must be integer", 6});
  expect_error(ad(number(1e-6), number(10), number(0, 1)), {"must be real", 7});
  // kmax 2: the start and the end.
  Anyval* r = ad(number(1e-6), number(2), number(0));
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  ASSERT_EQ(rows_of(r), 2);
  EXPECT_EQ(row(r, 0), (Vector{0, 1}));
  EXPECT_EQ(row(r, 1)[0], 1.0);
  // s = 0: every step's start, then the end; s wider than the range: the start and the end.
  engine_.reset_counts();
  r = ad(number(1e-10), number(10000), number(0));
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  const int rows = rows_of(r);
  EXPECT_GT(rows, 3);
  // Each accepted step costs six evaluations; rejections add more.
  EXPECT_GE(engine_.calls(), 6 * (rows - 1));
  for (int k = 1; k < rows; ++k) EXPECT_GT(row(r, k)[0], row(r, k - 1)[0]);
  r = ad(number(1e-10), number(10000), number(5));
  ASSERT_TRUE(is_kind(r, Mat)) << key_of(r);
  EXPECT_EQ(rows_of(r), 2);
}

TEST_F(IvpChecks, FixedOutputFormsOfTheAdaptiveSolvers) {
  Anyval* D = decay();
  expect_error(Rkadapt(&ctx_, number(1), number(0), number(1), number(0), D, number(1e-6)),
               {"must be positive", 4});
  expect_error(Rkadapt(&ctx_, number(1), number(0), number(1), number(2), D, number(0)), {"illegal TOL", 0});
  expect_error(Rkadapt(&ctx_, number(1), number(0), number(1e308), number(2), D, number(1e-6)), {"overflow", 0});
  expect_error(Bulstoer(&ctx_, number(1), number(1e307), number(1), number(2), D, number(1e-6)), {"overflow", 0});
  expect_error(Bulstoer(&ctx_, number(1), number(0), number(1), number(0), D, number(1e-6)), {"singularity", 0});
  expect_error(Bulstoer(&ctx_, number(1), number(0), number(1), text("2"), D, number(1e-6)), {"non-scalar value", 4});
  expect_error(Bulstoer(&ctx_, number(1), number(0), number(1), D, D, number(1e-6)), {"illegal context", 4});
  expect_error(Stiffb(&ctx_, number(1), number(1), number(1), number(2), D, decay_j(), number(1e-6)),
               {"end points cannot be the same", 0});
  expect_error(Stiffr(&ctx_, number(1), number(1), number(1), number(2), D, decay_j(), number(1e-6)),
               {"end points cannot be the same", 3});
  expect_error(Stiffb(&ctx_, number(1), number(0), number(1), number(2), D, decay_j(), text("t")),
               {"illegal TOL", 4});
  expect_error(stiffr(&ctx_, number(1), number(0), number(1e-307), number(1e-6), D, decay_j(),
                      number(10), number(0)),
               {"overflow", 0});
}

TEST_F(IvpChecks, EquationLimitsOfTheExtrapolationSolvers) {
  auto init = [&](int n) { return column(Vector(n, 1.0)); };
  EXPECT_TRUE(is_kind(bulstoer(&ctx_, init(8), number(0), number(1), number(1e-6), decays(8), number(10), number(0)), Mat));
  expect_error(bulstoer(&ctx_, init(9), number(0), number(1), number(1e-6), decays(9), number(10), number(0)),
               {"cannot solve more than 8 equations", 5});
  EXPECT_TRUE(is_kind(stiffb(&ctx_, init(7), number(0), number(1), number(1e-6), decays(7), decays_j(7),
                             number(10), number(0)), Mat));
  expect_error(stiffb(&ctx_, init(8), number(0), number(1), number(1e-6), decays(8), decays_j(8), number(10),
                      number(0)),
               {"cannot solve more than 8 equations", 5});
  EXPECT_TRUE(is_kind(stiffr(&ctx_, init(9), number(0), number(1), number(1e-6), decays(9), decays_j(9),
                             number(10), number(0)), Mat));
}

TEST_F(IvpChecks, BulstoerArgumentsAndRepeatability) {
  Anyval* D = decay();
  auto bs = [&](Anyval* init, Anyval* kmax) {
    return bulstoer(&ctx_, init, number(0), number(1), number(1e-8), D, kmax, number(0));
  };
  expect_error(bs(number(1), number(2.05)), {"must be integer", 6});
  expect_error(bs(number(1), number(1.99999999999)), {"must be >= 2", 6});
  // An imaginary plane of zeros counts as real here, not for rkadapt.
  Anyval* zero_imaginary = matrix(1, 1, {1}, {0});
  EXPECT_TRUE(is_kind(bs(zero_imaginary, number(10)), Mat));
  expect_error(rkadapt(&ctx_, zero_imaginary, number(0), number(1), number(1e-8), D, number(10), number(0)),
               {"must be real", 1});
  // A builtin function value is a D too.
  Anyval* builtin = reinterpret_cast<Anyval*>(engine_.builtin(
      2, [this](ItsAllocator*, Args a) -> sAnyval* { return reinterpret_cast<sAnyval*>(number(-vector_of(a.at(1))[0])); }));
  EXPECT_TRUE(is_kind(bs(number(1), number(10)), Mat));
  Anyval* first = bulstoer(&ctx_, number(1), number(0), number(1), number(1e-8), builtin, number(10), number(0));
  bulstoer(&ctx_, number(1), number(0), number(1), number(1e-4), builtin, number(10), number(0));
  Anyval* again = bulstoer(&ctx_, number(1), number(0), number(1), number(1e-8), builtin, number(10), number(0));
  ASSERT_TRUE(is_kind(first, Mat)) << key_of(first);
  ASSERT_TRUE(is_kind(again, Mat)) << key_of(again);
  EXPECT_EQ(last_row(first), last_row(again));
  EXPECT_EQ(rows_of(first), rows_of(again));
}

TEST_F(IvpChecks, AProblemThatBlowsUpEndsWithinTheStepBudget) {
  // y' = y^2 from 1 blows up at x = 1.
  Anyval* D = derivative(1, [](double, const Vector& y, Vector& dy) { dy[0] = y[0] * y[0]; });
  Anyval* J = jacobian(1, [](double, const Vector& y, Vector& dfdx, std::vector<Vector>& dfdy) {
    dfdx[0] = 0;
    dfdy[0][0] = 2 * y[0];
  });
  for (Anyval* r : {rkadapt(&ctx_, number(1), number(0), number(2), number(1e-6), D, number(10), number(0)),
                    stiffr(&ctx_, number(1), number(0), number(2), number(1e-6), D, J, number(10), number(0)),
                    stiffb(&ctx_, number(1), number(0), number(2), number(1e-6), D, J, number(10), number(0))}) {
    const std::string key = key_of(r);
    EXPECT_TRUE(key == "too many integrator steps" || key == "step size too small" ||
                key == "overflow" || key == "floating point error")
        << key;
  }
}

TEST_F(IvpChecks, RosenbrockFailuresInsideATry) {
  // D fails at the second stage of the first try (x = 3/5 h).
  int calls = 0;
  Anyval* D = function([&](Args a) -> sAnyval* {
    ++calls;
    const double x = number_of(a.at(0));
    if (x > 0 && std::fabs(x - 0.6 * 0.01) < 1e-12) return reinterpret_cast<sAnyval*>(error("stage two"));
    return reinterpret_cast<sAnyval*>(number(-vector_of(a.at(1))[0]));
  });
  expect_error(stiffr(&ctx_, number(1), number(0), number(1), number(1e-6), D, decay_j(), number(10), number(0)),
               {"stage two", 5});
  // A D whose values jump at random: the solver ends within its bounds, whichever comes first
  // (40 tries of a step, the smallest step, the step budget).
  unsigned state = 1;
  Anyval* wild = function([&](Args) -> sAnyval* {
    state = state * 1103515245u + 12345u;
    return reinterpret_cast<sAnyval*>(number(((state >> 16) % 2 ? 1e6 : -1e6)));
  });
  const std::string key = key_of(stiffr(&ctx_, number(1), number(0), number(1), number(1e-12), wild,
                                        decay_j(), number(10), number(0)));
  EXPECT_TRUE(key == "not converging" || key == "step size too small" ||
              key == "too many integrator steps")
      << key;
}

}  // namespace
}  // namespace ode_test
