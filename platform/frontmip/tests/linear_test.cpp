// Linear and mixed-integer programs with known optima, statuses and sensitivity ranges.
#include "frontmip_fixture.h"

namespace frontmip_test {
namespace {

// GLPK's simplex reaches vertices to about 1e-9 relative on these well-scaled problems.
constexpr double kVertexTolerance = 1e-7;

struct LpCase {
  const char* name;
  Lp lp;
  int status;
  double objective;
  std::vector<double> x;
};

class LinearPrograms : public ::testing::TestWithParam<LpCase> {};

TEST_P(LinearPrograms, ReachTheKnownOptimumOrStatus) {
  const LpCase& k = GetParam();
  fm_handle p = load(k.lp);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(fm_optimize(p), 0);
  const Solution s = read(p, static_cast<int>(k.lp.c.size()), static_cast<int>(k.lp.b.size()));
  EXPECT_EQ(s.status, k.status);
  if (k.status == FM_OPTIMAL) {
    EXPECT_NEAR(s.objective, k.objective, kVertexTolerance);
    for (size_t j = 0; j < k.x.size(); ++j) EXPECT_NEAR(s.x[j], k.x[j], kVertexTolerance) << j;
  }
  fm_free_problem(&p);
  EXPECT_EQ(p, nullptr);
}

const double kInf = 1e30;

INSTANTIATE_TEST_SUITE_P(
    Table, LinearPrograms,
    ::testing::Values(
        // max 3x + 5y: x <= 4, 2y <= 12, 3x + 2y <= 18.
        LpCase{"textbook", {{-3, -5}, {{1, 0}, {0, 2}, {3, 2}}, "LLL", {4, 12, 18}, {}, {}},
               FM_OPTIMAL, -36, {2, 6}},
        // Beale's example, which cycles under the textbook pivoting rule.
        LpCase{"degenerate",
               {{-0.75, 20, -0.5, 6},
                {{0.25, -8, -1, 9}, {0.5, -12, -0.5, 3}, {0, 0, 1, 0}},
                "LLL", {0, 0, 1}, {}, {}},
               FM_OPTIMAL, -1.25, {1, 0, 1, 0}},
        LpCase{"equalities", {{1, 1}, {{1, 2}, {1, -1}}, "EE", {4, 1}, {-kInf, -kInf}, {kInf, kInf}},
               FM_OPTIMAL, 3, {2, 1}},
        LpCase{"at least", {{2, 3}, {{1, 1}, {1, 0}}, "GG", {10, 2}, {}, {}},
               FM_OPTIMAL, 20, {10, 0}},
        LpCase{"no constraints", {{1, 2}, {}, "", {}, {}, {}}, FM_OPTIMAL, 0, {0, 0}},
        LpCase{"unbounded", {{-1, 0}, {{1, -1}}, "L", {1}, {}, {}}, FM_UNBOUNDED, 0, {}},
        LpCase{"infeasible", {{1, 1}, {{1, 1}, {1, 1}}, "LG", {1, 2}, {}, {}}, FM_INFEASIBLE, 0,
               {}}),
    [](const auto& info) {
      std::string s = info.param.name;
      for (char& c : s) if (c == ' ') c = '_';
      return s;
    });

TEST(LinearSensitivity, ShadowPricesSlacksAndRanges) {
  fm_handle p = load({{-3, -5}, {{1, 0}, {0, 2}, {3, 2}}, "LLL", {4, 12, 18}, {}, {}});
  ASSERT_EQ(fm_optimize(p), 0);
  const Solution s = read(p, 2, 3);
  ASSERT_EQ(s.status, FM_OPTIMAL);
  const std::vector<double> prices{0, -1.5, -1}, slacks{-2, 0, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(s.prices[i], prices[i], kVertexTolerance) << i;
    EXPECT_NEAR(s.slacks[i], slacks[i], kVertexTolerance) << i;
  }
  double lo[2], hi[2];
  ASSERT_EQ(fm_objective_ranges(p, 0, 1, lo, hi), 0);
  EXPECT_NEAR(lo[0], -7.5, kVertexTolerance);
  EXPECT_NEAR(hi[0], 0, kVertexTolerance);
  EXPECT_EQ(lo[1], -1e30);
  EXPECT_NEAR(hi[1], -2, kVertexTolerance);
  double rlo[3], rhi[3];
  ASSERT_EQ(fm_rhs_ranges(p, 0, 2, rlo, rhi), 0);
  EXPECT_NEAR(rlo[0], 2, kVertexTolerance);
  EXPECT_EQ(rhi[0], 1e30);
  EXPECT_NEAR(rlo[1], 6, kVertexTolerance);
  EXPECT_NEAR(rhi[1], 18, kVertexTolerance);
  EXPECT_NEAR(rlo[2], 12, kVertexTolerance);
  EXPECT_NEAR(rhi[2], 24, kVertexTolerance);
  EXPECT_NE(fm_rhs_ranges(p, 0, 3, rlo, rhi), 0) << "a range past the last constraint";
  fm_free_problem(&p);
}

struct MipCase {
  const char* name;
  Lp lp;
  std::string types;
  int status;
  double objective;
  std::vector<double> x;
};

class MixedIntegerPrograms : public ::testing::TestWithParam<MipCase> {};

TEST_P(MixedIntegerPrograms, ReachTheKnownOptimumOrStatus) {
  const MipCase& k = GetParam();
  fm_handle p = load(k.lp);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(fm_load_ctype(p, k.types.c_str()), 0);
  ASSERT_EQ(fm_mip_optimize(p), 0);
  const Solution s = read(p, static_cast<int>(k.lp.c.size()), static_cast<int>(k.lp.b.size()));
  EXPECT_EQ(s.status, k.status);
  if (k.status == FM_INTEGER_OPTIMAL) {
    EXPECT_NEAR(s.objective, k.objective, kVertexTolerance);
    for (size_t j = 0; j < k.x.size(); ++j) EXPECT_NEAR(s.x[j], k.x[j], kVertexTolerance) << j;
  }
  fm_free_problem(&p);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MixedIntegerPrograms,
    ::testing::Values(
        // Relaxation optimum (4, 4.5); integer optimum (1, 2).
        MipCase{"two integers", {{-1, -1}, {{-2, 2}, {-8, 10}}, "GL", {1, 13}, {}, {}}, "II",
                FM_INTEGER_OPTIMAL, -3, {1, 2}},
        MipCase{"knapsack", {{-8, -11, -6, -4}, {{5, 7, 4, 3}}, "L", {14}, {}, {}}, "BBBB",
                FM_INTEGER_OPTIMAL, -21, {0, 1, 1, 1}},
        MipCase{"mixed", {{-1, -1}, {{2, 1}}, "L", {3.5}, {}, {}}, "IC", FM_INTEGER_OPTIMAL,
                -3.5, {0, 3.5}},
        MipCase{"integer infeasible", {{1}, {{2}}, "E", {1}, {}, {}}, "I",
                FM_INTEGER_INFEASIBLE, 0, {}}),
    [](const auto& info) {
      std::string s = info.param.name;
      for (char& c : s) if (c == ' ') c = '_';
      return s;
    });

TEST(MixedInteger, UnknownTypeCharacterIsRejected) {
  fm_handle p = load({{1, 1}, {{1, 1}}, "L", {1}, {}, {}});
  EXPECT_NE(fm_load_ctype(p, "IX"), 0);
  EXPECT_EQ(fm_load_ctype(p, "ic"), 0);
  fm_free_problem(&p);
}

int32_t stop_at_once(fm_handle, int32_t) { return FM_STOP; }

TEST(LinearProgress, AStopRequestEndsTheRun) {
  fm_handle p = load({{-3, -5}, {{1, 0}, {0, 2}, {3, 2}}, "LLL", {4, 12, 18}, {}, {}});
  ASSERT_EQ(fm_set_progress_callback(p, stop_at_once), 0);
  ASSERT_EQ(fm_optimize(p), 0);
  EXPECT_EQ(read(p, 2, 3).status, FM_STOPPED);
  fm_free_problem(&p);
}

TEST(Loading, RefusesMalformedProblems) {
  const double c[2] = {1, 1}, b[1] = {1}, a[2] = {1, 1}, lo[2] = {0, 0}, hi[2] = {1, 1};
  EXPECT_EQ(fm_load_lp(0, 1, 1, c, b, "L", nullptr, nullptr, nullptr, a, lo, hi, nullptr,
                       nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(fm_load_lp(2, 1, 1, c, b, "X", nullptr, nullptr, nullptr, a, lo, hi, nullptr,
                       nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(fm_load_lp(2, 1, 1, c, b, "L", nullptr, nullptr, nullptr, nullptr, lo, hi, nullptr,
                       nullptr, nullptr, nullptr),
            nullptr);
}

TEST(Limits, AreSettingsWithDefaults) {
  int32_t n = 0, m = 0, k = 0;
  ASSERT_EQ(fm_problem_limits(0, FM_KIND_LINEAR, &n, &m, &k), 0);
  EXPECT_GE(n, 1000);
  fm_set_limits(FM_KIND_NONLINEAR, 3, 4, 5);
  ASSERT_EQ(fm_problem_limits(0, FM_KIND_NONLINEAR, &n, &m, &k), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(m, 4);
  fm_reset_limits();
  ASSERT_EQ(fm_problem_limits(0, FM_KIND_NONLINEAR, &n, &m, &k), 0);
  EXPECT_GT(n, 3);
  EXPECT_NE(fm_problem_limits(0, 7, &n, &m, &k), 0);
}

}  // namespace
}  // namespace frontmip_test
