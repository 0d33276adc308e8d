// Quadratic and nonlinear programs with known optima, the type test and stop requests.
#include <cmath>

#include "frontmip_fixture.h"

namespace frontmip_test {
namespace {

// The methods stop on relative changes near 1e-9 of TOL 1e-3; answers of these smooth,
// well-conditioned problems are that close to their optima, 1e-5 leaves room for the
// finite-difference gradients (about sqrt(eps) relative).
constexpr double kOptimumTolerance = 1e-5;

struct NlpCase {
  const char* name;
  int n;
  std::string kinds;
  std::vector<double> start, lower, upper;
  Functions functions;
  double objective;
  std::vector<double> x;
};

class NonlinearPrograms
    : public ::testing::TestWithParam<std::tuple<NlpCase, int /*search method*/>> {};

TEST_P(NonlinearPrograms, ReachTheKnownOptimum) {
  const auto& [k, method] = GetParam();
  current_functions() = k.functions;
  fm_handle p = load_nlp(k.n, k.kinds, k.start, k.lower, k.upper);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(fm_set_int_param(p, FM_SEARCH_METHOD, method), 0);
  ASSERT_EQ(fm_set_double_param(p, FM_CONVERGENCE, 1e-3), 0);
  ASSERT_EQ(fm_set_double_param(p, FM_CONSTRAINT_TOLERANCE, 1e-6), 0);
  ASSERT_EQ(fm_optimize(p), 0);
  const Solution s = read(p, k.n, static_cast<int>(k.kinds.size()));
  EXPECT_EQ(s.status, FM_NLP_CONVERGED);
  EXPECT_NEAR(s.objective, k.objective, kOptimumTolerance * (1 + std::fabs(k.objective)));
  for (size_t j = 0; j < k.x.size(); ++j)
    EXPECT_NEAR(s.x[j], k.x[j], 1e2 * kOptimumTolerance) << j;
  fm_free_problem(&p);
}

double sq(double v) { return v * v; }

const NlpCase kRosenbrock{
    "Rosenbrock", 2, "", {-1.2, 1}, {}, {},
    [](const double* x, double*) { return 100 * sq(x[1] - sq(x[0])) + sq(1 - x[0]); }, 0, {1, 1}};
const NlpCase kHs6{"HS6", 2, "E", {-1.2, 1}, {}, {},
                   [](const double* x, double* c) {
                     c[0] = 10 * (x[1] - sq(x[0]));
                     return sq(1 - x[0]);
                   },
                   0, {1, 1}};
const NlpCase kHs7{"HS7", 2, "E", {2, 2}, {}, {},
                   [](const double* x, double* c) {
                     c[0] = sq(1 + sq(x[0])) + sq(x[1]) - 4;
                     return std::log(1 + sq(x[0])) - x[1];
                   },
                   -std::sqrt(3.0), {0, std::sqrt(3.0)}};
const NlpCase kHs71{"HS71", 4, "GE", {1, 5, 5, 1}, {1, 1, 1, 1}, {5, 5, 5, 5},
                    [](const double* x, double* c) {
                      c[0] = x[0] * x[1] * x[2] * x[3] - 25;
                      c[1] = sq(x[0]) + sq(x[1]) + sq(x[2]) + sq(x[3]) - 40;
                      return x[0] * x[3] * (x[0] + x[1] + x[2]) + x[2];
                    },
                    17.0140172891, {1, 4.7429994, 3.8211503, 1.3794082}};
// Two equations, no objective: x^2 + y^2 = 4, x = y.
const NlpCase kSystem{"system", 2, "EE", {1, 0.5}, {}, {},
                      [](const double* x, double* c) {
                        c[0] = sq(x[0]) + sq(x[1]) - 4;
                        c[1] = x[0] - x[1];
                        return 0.0;
                      },
                      0, {std::sqrt(2.0), std::sqrt(2.0)}};

INSTANTIATE_TEST_SUITE_P(
    Table, NonlinearPrograms,
    ::testing::Combine(::testing::Values(kRosenbrock, kHs6, kHs7, kHs71, kSystem),
                       ::testing::Values(1, 0)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_sqp" : "_quasi_newton");
    });

TEST(Nonlinear, InconsistentEquationsAreNotConverged) {
  current_functions() = [](const double* x, double* c) {
    c[0] = x[0] - 1;
    c[1] = x[0] - 2;
    return 0.0;
  };
  fm_handle p = load_nlp(1, "EE", {0});
  ASSERT_EQ(fm_optimize(p), 0);
  EXPECT_NE(read(p, 1, 2).status, FM_NLP_CONVERGED);
  fm_free_problem(&p);
}

// The area of a can of volume V, 2 pi r^2 + 2 V / r, from r = 0.1 and 0.025: the quadratic
// programming method steps across the pole at 0 and stops on its step size where the area still
// falls towards minus infinity. That point is no minimum: the answer is "unbounded", never a
// converged one away from the true minimum r = (V / 2 pi)^(1/3).
TEST(Nonlinear, AnswerWhereTheObjectiveStillFallsIsUnbounded) {
  constexpr double kPi = 3.141592653589793;
  for (const double volume : {1e-6, 1e-5, 1e-4}) {
    current_functions() = [volume](const double* x, double*) {
      return 2 * kPi * x[0] * x[0] + 2 * volume / x[0];
    };
    const double best = std::cbrt(volume / (2 * kPi));
    for (const double start : {0.1, 0.025})
      for (const int method : {1, 0}) {
        SCOPED_TRACE("V " + std::to_string(volume) + " from " + std::to_string(start) +
                     (method ? " sqp" : " quasi-Newton"));
        fm_handle p = load_nlp(1, "", {start});
        ASSERT_EQ(fm_set_int_param(p, FM_SEARCH_METHOD, method), 0);
        ASSERT_EQ(fm_set_double_param(p, FM_CONVERGENCE, 1e-3), 0);
        ASSERT_EQ(fm_optimize(p), 0);
        const Solution s = read(p, 1, 0);
        // Converged only at the minimum (L-BFGS may also stop without progress next to it).
        if (s.status == FM_NLP_CONVERGED) {
          EXPECT_NEAR(s.x[0], best, 1e-4 * best);
        }
        // The step across the pole happens from 0.1 for every volume here.
        if (method == 1 && start == 0.1) {
          EXPECT_EQ(s.status, FM_UNBOUNDED) << s.x[0];
        }
        fm_free_problem(&p);
      }
  }
}

// x^3 - 3x falls without bound as x falls, but the run from next to its local minimum at 1 ends
// there: the lower values far along the ray lie past a rise and do not make the answer
// unbounded.
TEST(Nonlinear, ALocalMinimumOfAnObjectiveUnboundedElsewhereConverges) {
  current_functions() = [](const double* x, double*) { return x[0] * x[0] * x[0] - 3 * x[0]; };
  for (const double start : {1.0001, 1.0, 0.8})
    for (const int method : {1, 0}) {
      SCOPED_TRACE("from " + std::to_string(start) + (method ? " sqp" : " quasi-Newton"));
      fm_handle p = load_nlp(1, "", {start});
      ASSERT_EQ(fm_set_int_param(p, FM_SEARCH_METHOD, method), 0);
      ASSERT_EQ(fm_set_double_param(p, FM_CONVERGENCE, 1e-3), 0);
      ASSERT_EQ(fm_optimize(p), 0);
      const Solution s = read(p, 1, 0);
      EXPECT_EQ(s.status, FM_NLP_CONVERGED);
      EXPECT_NEAR(s.x[0], 1, 1e-5);
      fm_free_problem(&p);
    }
}

int32_t stop_evaluation(fm_handle, int32_t, int32_t, double* f, double*, const double*, int32_t,
                        int32_t) {
  *f = 0;
  return 1;
}

TEST(Nonlinear, TheCallbackStopsTheRun) {
  std::vector<double> one{1}, zero{0}, lo{-1e30}, hi{1e30};
  fm_handle p = fm_load_nlp(1, 0, 1, one.data(), zero.data(), "", nullptr, nullptr, nullptr,
                            zero.data(), one.data(), lo.data(), hi.data(), nullptr, 0,
                            stop_evaluation, nullptr);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(fm_optimize(p), 0);
  EXPECT_EQ(read(p, 1, 0).status, FM_STOPPED);
  fm_free_problem(&p);
}

struct TypeCase {
  const char* name;
  Functions functions;
  int status;
};

class TypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeTest, TellsLinearFromNonlinear) {
  current_functions() = GetParam().functions;
  fm_handle p = load_nlp(3, "EL", {0, 0, 0});
  std::vector<double> points;
  for (int k = 0; k < 6; ++k)
    for (int j = 0; j < 3; ++j) points.push_back(0.001 * (j + 1) + 1.7 * k - 0.3 * j * k);
  int32_t status = -1;
  ASSERT_EQ(fm_set_int_param(p, FM_TYPE_TEST, 1), 0);
  ASSERT_EQ(fm_test_problem_type(p, 6, points.data(), &status, nullptr, nullptr), 0);
  EXPECT_EQ(status == 0, GetParam().status == 0);
  fm_free_problem(&p);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypeTest,
    ::testing::Values(TypeCase{"affine",
                               [](const double* x, double* c) {
                                 c[0] = 3 * x[0] - 2 * x[1] + 7;
                                 c[1] = 1e6 * x[2] - x[0];
                                 return 2 * x[0] + 5 * x[1] - x[2] + 1;
                               },
                               0},
                      TypeCase{"quadratic objective",
                               [](const double* x, double* c) {
                                 c[0] = x[0];
                                 c[1] = x[1];
                                 return x[0] * x[1];
                               },
                               1},
                      TypeCase{"nonlinear constraint",
                               [](const double* x, double* c) {
                                 c[0] = x[0];
                                 c[1] = std::sin(x[2]);
                                 return x[0];
                               },
                               1}),
    [](const auto& info) {
      std::string s = info.param.name;
      for (char& c : s) if (c == ' ') c = '_';
      return s;
    });

struct QpCase {
  const char* name;
  Lp lp;
  std::vector<double> q;
  int status;
  double objective;
  std::vector<double> x;
};

class QuadraticPrograms : public ::testing::TestWithParam<QpCase> {};

TEST_P(QuadraticPrograms, ReachTheKnownOptimum) {
  const QpCase& k = GetParam();
  fm_handle p = load(k.lp);
  ASSERT_NE(p, nullptr);
  const int n = static_cast<int>(k.lp.c.size());
  // From a point that is not stationary, so that the unbounded case runs off.
  std::vector<double> start(n, 1.0);
  ASSERT_EQ(fm_load_quadratic(p, nullptr, nullptr, nullptr, k.q.data(), n * n, start.data()), 0);
  ASSERT_EQ(fm_optimize(p), 0);
  const Solution s = read(p, n, static_cast<int>(k.lp.b.size()));
  EXPECT_EQ(s.status, k.status);
  if (k.status == FM_OPTIMAL) {
    EXPECT_NEAR(s.objective, k.objective, kOptimumTolerance);
    for (int j = 0; j < n; ++j) EXPECT_NEAR(s.x[j], k.x[j], kOptimumTolerance) << j;
  }
  fm_free_problem(&p);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuadraticPrograms,
    ::testing::Values(
        // x^2 + y^2 - x - y with x + y <= 0.5.
        QpCase{"one active constraint", {{-1, -1}, {{1, 1}}, "L", {0.5}, {-1e30, -1e30}, {1e30, 1e30}},
               {1, 0, 0, 1}, FM_OPTIMAL, -0.375, {0.25, 0.25}},
        // (x - 1)^2 + (y - 2.5)^2 without its constant, inside a pentagon.
        QpCase{"pentagon",
               {{-2, -5}, {{1, -2}, {-1, -2}, {-1, 2}}, "GGG", {-2, -6, -2}, {}, {}},
               {1, 0, 0, 1}, FM_OPTIMAL, 1.4 * 1.4 - 2.8 + 1.7 * 1.7 - 8.5, {1.4, 1.7}},
        // x'Qx with a cross term: x^2 + xy + y^2 - 3x, no constraints.
        QpCase{"cross term", {{-3, 0}, {}, "", {}, {-1e30, -1e30}, {1e30, 1e30}},
               {1, 0.5, 0.5, 1}, FM_OPTIMAL, -3, {2, -1}},
        QpCase{"unbounded", {{0, 0}, {}, "", {}, {-1e30, -1e30}, {1e30, 1e30}},
               {-1, 0, 0, 1}, FM_UNBOUNDED, 0, {}}),
    [](const auto& info) {
      std::string s = info.param.name;
      for (char& c : s) if (c == ' ') c = '_';
      return s;
    });

}  // namespace
}  // namespace frontmip_test
