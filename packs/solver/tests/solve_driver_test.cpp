// Solve blocks end to end through "-Solve": argument checks, reference problems with known
// answers, the automatic choice of method, Minerr, ERR and the answer forms.
#include <malloc.h>

#include "solver_fixture.h"
#include "testsupport/gc_stress.h"

namespace solver_test {
namespace {

// Answers are within CTOL of the constraints; the methods converge further than that on
// these well-conditioned problems: 1e-4 leaves room for difference-quotient gradients.
constexpr double kAnswerTolerance = 1e-4;

double sq(double v) { return v * v; }

Body constant(double c) {
  return [c](ItsAllocator* gc, Args) { return num(gc, c); };
}

struct ArgumentCase {
  const char* name;
  void (*edit)(BlockSpec&, ItsAllocator*);
  const char* key;
};

class SolveArguments : public SolverTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(SolveArguments, AreCheckedBeforeAnySolverRuns) {
  BlockSpec b;
  b.guesses = {1};
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) - 2); }};
  b.relations = "E";
  GetParam().edit(b, gc);
  EXPECT_EQ(error_key(solve(b)), GetParam().key);
  EXPECT_EQ(active_solver_depth(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SolveArguments,
    ::testing::Values(
        ArgumentCase{"negative_tol", [](BlockSpec& b, ItsAllocator*) { b.tol = -0.001; }, "slvInvalTol"},
        ArgumentCase{"tol_above_one", [](BlockSpec& b, ItsAllocator*) { b.tol = 1.0001; }, "slvInvalTol"},
        ArgumentCase{"ctol_negative", [](BlockSpec& b, ItsAllocator*) { b.ctol = -1; }, "slvInvalCTol"},
        ArgumentCase{"no_constraints", [](BlockSpec& b, ItsAllocator*) { b.constraints.clear(); b.relations.clear(); },
                     "slvNoConstraints"},
        ArgumentCase{"mip_too_short", [](BlockSpec& b, ItsAllocator*) { b.types = ""; }, "slvMipTooShort"},
        ArgumentCase{"mip_too_long", [](BlockSpec& b, ItsAllocator*) { b.types = "II"; }, "slvMipTooLong"},
        ArgumentCase{"string_guess",
                     [](BlockSpec& b, ItsAllocator*) {
                       b.guess_values = [](ItsAllocator* gc, Args) { return list(gc, {str(gc, "a")}); };
                     },
                     "BadSolveBlock"},
        ArgumentCase{"guesses_not_a_list",
                     [](BlockSpec& b, ItsAllocator*) { b.guess_values = constant(1); },
                     "slvNeedGuessValues"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SolverTest, TolerancesZeroAndOneAreAccepted) {
  for (double tol : {0.0, 1.0}) {
    BlockSpec b;
    b.guesses = {1};
    b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) - 2); }};
    b.relations = "E";
    b.tol = tol;
    EXPECT_EQ(error_key(solve(b)), "(not an error)") << tol;
  }
}

TEST_F(SolverTest, ComplexOrStringToleranceIsRefused) {
  BlockSpec b;
  b.guesses = {1};
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) - 2); }};
  b.relations = "E";
  ts::gc_vector<Anyval*> a = arguments(b);
  a[1] = num(gc, 0.001, 1e-12);
  EXPECT_EQ(error_key(Solve(&ctx, 15, a.data())), "slvInvalTol");
  a[1] = str(gc, "0.001");
  EXPECT_EQ(error_key(Solve(&ctx, 15, a.data())), "slvInvalTol");
}

TEST_F(SolverTest, ObjectiveMustBeALambdaOrNoObjective) {
  BlockSpec b;
  b.guesses = {1};
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) - 2); }};
  b.relations = "E";
  ts::gc_vector<Anyval*> a = arguments(b);
  a[4] = str(gc, "an objective");
  EXPECT_EQ(error_key(Solve(&ctx, 15, a.data())), "slvNeedObjFunc");
}

struct ProblemCase {
  const char* name;
  BlockSpec block;
  std::vector<double> answer;
  int method;  // the method the automatic choice settles on
};

class ReferenceProblems : public SolverTest, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(ReferenceProblems, ReachTheKnownAnswer) {
  const ProblemCase& k = GetParam();
  double err = NAN;
  const std::vector<double> x = unknowns(solve(k.block), &err);
  ASSERT_EQ(x.size(), k.answer.size());
  for (size_t j = 0; j < x.size(); ++j) EXPECT_NEAR(x[j], k.answer[j], kAnswerTolerance) << j;
  EXPECT_EQ(method(), k.method);
  EXPECT_LE(err, k.block.ctol);
  EXPECT_FALSE(report().empty());
  EXPECT_EQ(active_solver_depth(), 0u);
}

BlockSpec linear_system() {
  BlockSpec b;
  b.guesses = {0, 0};
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) + arg(a, 1) - 3); },
                   [](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) - arg(a, 1) - 1); }};
  b.relations = "EE";
  return b;
}

BlockSpec circle_and_line() {
  BlockSpec b;
  b.guesses = {1, 0.5};
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, sq(arg(a, 0)) + sq(arg(a, 1)) - 4); },
                   [](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) - arg(a, 1)); }};
  b.relations = "EE";
  return b;
}

BlockSpec rosenbrock() {
  BlockSpec b;
  b.guesses = {-1.2, 1};
  b.objective = [](ItsAllocator* gc, Args a) {
    return num(gc, 100 * sq(arg(a, 1) - sq(arg(a, 0))) + sq(1 - arg(a, 0)));
  };
  return b;
}

BlockSpec hs6() {
  BlockSpec b;
  b.guesses = {-1.2, 1};
  b.objective = [](ItsAllocator* gc, Args a) { return num(gc, sq(1 - arg(a, 0))); };
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, 10 * (arg(a, 1) - sq(arg(a, 0)))); }};
  b.relations = "E";
  b.ctol = 1e-6;
  return b;
}

BlockSpec hs7() {
  BlockSpec b;
  b.guesses = {2, 2};
  b.objective = [](ItsAllocator* gc, Args a) { return num(gc, std::log(1 + sq(arg(a, 0))) - arg(a, 1)); };
  b.constraints = {[](ItsAllocator* gc, Args a) {
    return num(gc, sq(1 + sq(arg(a, 0))) + sq(arg(a, 1)) - 4);
  }};
  b.relations = "E";
  b.ctol = 1e-6;
  return b;
}

BlockSpec hs71() {
  BlockSpec b;
  b.guesses = {1, 5, 5, 1};
  b.objective = [](ItsAllocator* gc, Args a) {
    return num(gc, arg(a, 0) * arg(a, 3) * (arg(a, 0) + arg(a, 1) + arg(a, 2)) + arg(a, 2));
  };
  b.constraints = {
      [](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) * arg(a, 1) * arg(a, 2) * arg(a, 3) - 25); },
      [](ItsAllocator* gc, Args a) {
        return num(gc, sq(arg(a, 0)) + sq(arg(a, 1)) + sq(arg(a, 2)) + sq(arg(a, 3)) - 40);
      }};
  b.relations = "GE";
  for (int j = 0; j < 4; ++j) {
    b.constraints.push_back([j](ItsAllocator* gc, Args a) { return num(gc, arg(a, j) - 1); });
    b.constraints.push_back([j](ItsAllocator* gc, Args a) { return num(gc, arg(a, j) - 5); });
    b.relations += "GL";
  }
  b.ctol = 1e-6;
  return b;
}

BlockSpec wyndor() {
  BlockSpec b;
  b.guesses = {0, 0};
  b.maximize = true;
  b.objective = [](ItsAllocator* gc, Args a) { return num(gc, 3 * arg(a, 0) + 5 * arg(a, 1)); };
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) - 4); },
                   [](ItsAllocator* gc, Args a) { return num(gc, 2 * arg(a, 1) - 12); },
                   [](ItsAllocator* gc, Args a) { return num(gc, 3 * arg(a, 0) + 2 * arg(a, 1) - 18); },
                   [](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0)); },
                   [](ItsAllocator* gc, Args a) { return num(gc, arg(a, 1)); }};
  b.relations = "LLLGG";
  return b;
}

BlockSpec integer_program() {
  BlockSpec b;
  b.guesses = {0, 0};
  b.maximize = true;
  b.types = "II";
  b.objective = [](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) + arg(a, 1)); };
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, -2 * arg(a, 0) + 2 * arg(a, 1) - 1); },
                   [](ItsAllocator* gc, Args a) { return num(gc, -8 * arg(a, 0) + 10 * arg(a, 1) - 13); },
                   [](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0)); },
                   [](ItsAllocator* gc, Args a) { return num(gc, arg(a, 1)); }};
  b.relations = "GLGG";
  return b;
}

BlockSpec quadratic_program() {
  BlockSpec b;
  b.guesses = {0, 0};
  b.objective = [](ItsAllocator* gc, Args a) {
    return num(gc, sq(arg(a, 0)) + sq(arg(a, 1)) - arg(a, 0) - arg(a, 1));
  };
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) + arg(a, 1) - 0.5); }};
  b.relations = "L";
  return b;
}

// 42195 m = 3.333 m/s * t in base units, at a CTOL of 1e-10: solved exactly.
BlockSpec marathon_time() {
  BlockSpec b;
  b.guesses = {1};
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, 42195 - 3.333 * arg(a, 0)); }};
  b.relations = "E";
  b.ctol = 1e-10;
  return b;
}

// Objectives alone (no constraint at all): a Minimize or Maximize outside a block.
BlockSpec parabola_alone() {
  BlockSpec b;
  b.guesses = {0};
  b.objective = [](ItsAllocator* gc, Args a) { return num(gc, sq(arg(a, 0) - 3) + 1); };
  return b;
}

BlockSpec concave_alone() {
  BlockSpec b;
  b.guesses = {4, 5};
  b.maximize = true;
  b.objective = [](ItsAllocator* gc, Args a) {
    return num(gc, 5 - sq(arg(a, 0) + 2) - 2 * sq(arg(a, 1) - 1) + arg(a, 0) * arg(a, 1));
  };
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReferenceProblems,
    ::testing::Values(ProblemCase{"linear_system", linear_system(), {2, 1}, LINEAR},
                      ProblemCase{"circle_and_line", circle_and_line(), {std::sqrt(2.0), std::sqrt(2.0)}, CONJ_GRAD},
                      ProblemCase{"rosenbrock", rosenbrock(), {1, 1}, CONJ_GRAD},
                      ProblemCase{"hs6", hs6(), {1, 1}, CONJ_GRAD},
                      ProblemCase{"hs7", hs7(), {0, std::sqrt(3.0)}, CONJ_GRAD},
                      ProblemCase{"hs71", hs71(), {1, 4.7429994, 3.8211503, 1.3794082}, CONJ_GRAD},
                      ProblemCase{"linear_program", wyndor(), {2, 6}, LINEAR},
                      ProblemCase{"integer_program", integer_program(), {1, 2}, LINEAR},
                      ProblemCase{"quadratic_program", quadratic_program(), {0.25, 0.25}, QUADRATIC},
                      ProblemCase{"marathon_time", marathon_time(), {42195 / 3.333}, LINEAR},
                      ProblemCase{"parabola_alone", parabola_alone(), {3}, QUADRATIC},
                      ProblemCase{"concave_alone", concave_alone(), {-12.0 / 7, 4.0 / 7}, QUADRATIC}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SolverTest, LinearProgramReport) {
  BlockSpec b = wyndor();
  solve(b);
  const std::string r = report();
  EXPECT_EQ(r.rfind("Linear maximization problem\r\n\r\nObjective: 3*x1 + 5*x2\r\n", 0), 0u) << r;
  EXPECT_NE(r.find("C3: 3*x1 + 2*x2 <= 18\r\n"), std::string::npos) << r;
  EXPECT_NE(r.find("Variable      Final Value   Reduced Cost    Increase     Decrease\r\n"), std::string::npos);
}

// The sensitivity tables after "Report:": a linear problem's with the allowable ranges, a
// quadratic one's without (its last slack is a rounding residue, left unchecked).
TEST_F(SolverTest, SensitivityTablesOfLinearAndQuadraticReports) {
  const struct {
    BlockSpec block;
    const char* tables;
  } cases[] = {
      {wyndor(),
       "Report: \r\n\r\n"
       "                                            Allowable    Allowable\r\n"
       "Variable      Final Value   Reduced Cost    Increase     Decrease\r\n"
       "  x1                  2             0             3           4.5\r\n"
       "  x2                  6             0             3         1e+30\r\n"
       "\r\n"
       "                                            Allowable    Allowable\r\n"
       "Constraint    Shadow Price       Slack      Increase     Decrease\r\n"
       "  C1                  0             2         1e+30             2\r\n"
       "  C2               -1.5            -0             6             6\r\n"
       "  C3                 -1            -0             6             6\r\n"
       "  C4                  0            -2             2         1e+30\r\n"
       "  C5                  0            -6             6         1e+30\r\n"},
      {quadratic_program(),
       "Report: \r\n\r\n"
       "Variable      Final Value   Reduced Cost\r\n"
       "  x1               0.25             0\r\n"
       "  x2               0.25             0\r\n"
       "\r\n"
       "Constraint    Shadow Price       Slack\r\n"
       "  C1                  0 "},
  };
  for (const auto& c : cases) {
    BlockSpec b = c.block;
    solve(b);
    const std::string r = report();
    const size_t at = r.find("Report: ");
    ASSERT_NE(at, std::string::npos) << r;
    const std::string tables = c.tables;
    EXPECT_EQ(r.substr(at, tables.size()), tables);
  }
}

// A block without a state record (number 0) has nobody to read its report: the report text
// is freed with the call, not left behind on every solve.
TEST_F(SolverTest, ABlockWithoutAStateRecordLeavesNoReportBehind) {
  // Many solves: under stress a collection every 100 allocations at most.
  const ts::testing::ScopedGcStress relaxed(ts::testing::stress_at_most(100));
  ts::gc_vector<Anyval*> a = arguments(linear_system());
  a[0] = num(gc, 0);
  auto solve_all = [&](int count) {
    for (int k = 0; k < count; ++k) ASSERT_EQ(error_key(Solve(&ctx, 15, a.data())), "(not an error)");
  };
  solve_all(3);
  const auto before = static_cast<long long>(::mallinfo2().uordblks);
  constexpr int kSolves = 30;
  solve_all(kSolves);
  const auto grown = static_cast<long long>(::mallinfo2().uordblks) - before;
  // Each report of this block is some hundreds of bytes; a leak would keep them all.
  EXPECT_LT(grown, kSolves * 64LL);
  EXPECT_EQ(state.report, nullptr);
}

TEST_F(SolverTest, UnboundedAndInfeasibleLinearPrograms) {
  BlockSpec unbounded;
  unbounded.guesses = {0, 0};
  unbounded.maximize = true;
  unbounded.objective = [](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0)); };
  unbounded.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) - arg(a, 1) - 1); }};
  unbounded.relations = "L";
  unbounded.options = fixed_method(LINEAR);
  EXPECT_EQ(error_key(solve(unbounded)), "slvObjUnbounded");

  BlockSpec infeasible = linear_system();
  infeasible.constraints.push_back([](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) + arg(a, 1) - 5); });
  infeasible.relations = "EEE";
  infeasible.options = fixed_method(LINEAR);
  EXPECT_EQ(error_key(solve(infeasible)), "slvNoSoln");
}

BlockSpec inconsistent(bool minerr) {
  BlockSpec b;
  b.guesses = {0};
  b.minerr = minerr;
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) - 1); },
                   [](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) - 2); }};
  b.relations = "EE";
  b.options = fixed_method(LEV_MAR);  // least squares: the best point is the midpoint
  return b;
}

TEST_F(SolverTest, AutomaticMinerrOfALinearBlockAnswersTheLeastSquaresPoint) {
  // The linear method finds no solution; the least-squares polish answers the midpoint
  // (not the better of the linearisation's points 0 and 1).
  BlockSpec b = inconsistent(true);
  b.options = kAutomatic;
  double err = NAN;
  const std::vector<double> x = unknowns(solve(b), &err);
  ASSERT_EQ(x.size(), 1u);
  EXPECT_NEAR(x[0], 1.5, 1e-9);
  EXPECT_NEAR(err, std::sqrt(0.5), 1e-9);
  EXPECT_EQ(method(), LEV_MAR);
  // Find keeps its answer: no solution.
  b.minerr = false;
  EXPECT_EQ(error_key(solve(b)), "slvNoSoln");
}

TEST_F(SolverTest, MinimizeReachesTheRosenbrockMinimumAsItsDifferencesAllow) {
  // Forward differences (the default) give the gradient to about sqrt(eps) f'': the method
  // stops some 1e-6 from (1, 1) whatever TOL asks. Central differences (choice bit 5) resolve
  // it to about 1e-8, where the step test ends the run.
  BlockSpec b = rosenbrock();
  b.tol = 1e-10;
  std::vector<double> x = unknowns(solve(b));
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(x[0], 1, 1e-4);
  b.options = 1u << 5;
  x = unknowns(solve(b));
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(x[0], 1, 1e-7);
  EXPECT_NEAR(x[1], 1, 1e-7);
}

// Objectives that fall without bound elsewhere: x^3 - 3x as x falls, the area of a closed can
// of one litre, 2 pi r^2 + 2 V / r, through the pole at r = 0. A run that ends at the local
// minimum answers it, whatever lies beyond.
TEST_F(SolverTest, ALocalMinimumIsAnsweredWhereTheObjectiveFallsWithoutBoundElsewhere) {
  const Body cubic = [](ItsAllocator* gc, Args a) {
    return num(gc, arg(a, 0) * arg(a, 0) * arg(a, 0) - 3 * arg(a, 0));
  };
  constexpr double kPi = 3.141592653589793, kVolume = 1e-3;
  // At r = 0 the engine's division answers its error value.
  const Body can = [](ItsAllocator* gc, Args a) {
    if (arg(a, 0) == 0) return reinterpret_cast<Anyval*>(mkError(gc, "singularity", 0, 0));
    return num(gc, 2 * kPi * sq(arg(a, 0)) + 2 * kVolume / arg(a, 0));
  };
  const struct {
    const Body* objective;
    double start, answer;
  } cases[] = {
      {&cubic, 1.0001, 1}, {&cubic, 1, 1},      {&cubic, 0.8, 1},
      {&cubic, 2, 1},      {&can, 0.06, 0.0541926}, {&can, 0.3, 0.0541926},
  };
  for (const auto& c : cases)
    for (const uint32_t options : {kAutomatic, fixed_method(QUASI_NEWTON)}) {
      SCOPED_TRACE(std::to_string(c.start) + " options " + std::to_string(options));
      BlockSpec b;
      b.guesses = {c.start};
      b.objective = *c.objective;
      b.options = options;
      Anyval* answer = solve(b);
      const std::vector<double> x = unknowns(answer);
      ASSERT_EQ(x.size(), 1u) << error_key(answer);
      EXPECT_NEAR(x[0], c.answer, 1e-5);
    }
}

TEST_F(SolverTest, AutomaticMinerrFitsALineThroughThreePoints) {
  // a + b x = y at (1, 2), (2, 3), (3, 5): least squares a = 1/3, b = 3/2, ERR^2 = 1/6.
  BlockSpec b;
  b.guesses = {0, 0};
  b.minerr = true;
  const double xs[] = {1, 2, 3}, ys[] = {2, 3, 5};
  for (int i = 0; i < 3; ++i) {
    const double x = xs[i], y = ys[i];
    b.constraints.push_back([x, y](ItsAllocator* gc, Args a) { return num(gc, arg(a, 0) + arg(a, 1) * x - y); });
  }
  b.relations = "EEE";
  double err = NAN;
  const std::vector<double> x = unknowns(solve(b), &err);
  ASSERT_EQ(x.size(), 2u);
  // Levenberg-Marquardt's difference quotients resolve the point to about 1e-9.
  EXPECT_NEAR(x[0], 1.0 / 3, 1e-7);
  EXPECT_NEAR(x[1], 1.5, 1e-7);
  EXPECT_NEAR(err * err, 1.0 / 6, 1e-12);
  EXPECT_EQ(method(), LEV_MAR);
}

TEST_F(SolverTest, MinerrAnswersTheBestPointWhereFindHasNoSolution) {
  EXPECT_EQ(error_key(solve(inconsistent(false))), "slvNoSoln");
  double err = NAN;
  const std::vector<double> x = unknowns(solve(inconsistent(true)), &err);
  ASSERT_EQ(x.size(), 1u);
  EXPECT_NEAR(x[0], 1.5, kAnswerTolerance);
  EXPECT_NEAR(err, std::sqrt(0.5), kAnswerTolerance);
}

TEST_F(SolverTest, NoRealRootMakesFindFailAndMinerrAnswerTheLeastSquaresPoint) {
  BlockSpec b;
  b.guesses = {1};
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, sq(arg(a, 0)) + 1); }};
  b.relations = "E";
  b.options = fixed_method(LEV_MAR);
  EXPECT_EQ(error_key(solve(b)), "slvNoSoln");
  b.minerr = true;
  double err = NAN;
  const std::vector<double> x = unknowns(solve(b), &err);
  ASSERT_EQ(x.size(), 1u);
  EXPECT_NEAR(x[0], 0, 1e-3);
  EXPECT_NEAR(err, 1, 1e-6);
}

TEST_F(SolverTest, LevenbergMarquardtWithAnObjectiveRunsTheNonlinearMethod) {
  BlockSpec b = hs7();
  b.options = fixed_method(LEV_MAR);
  const std::vector<double> x = unknowns(solve(b));
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(x[1], std::sqrt(3.0), kAnswerTolerance);
  EXPECT_EQ(method(), CONJ_GRAD);
  EXPECT_NE(state.options & (1u << 12), 0u) << "the method stays fixed";
}

TEST_F(SolverTest, LevenbergMarquardtSolvesASystemAndReportsItsEvaluations) {
  BlockSpec b = circle_and_line();
  b.options = fixed_method(LEV_MAR);
  const std::vector<double> x = unknowns(solve(b));
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(x[0], std::sqrt(2.0), kAnswerTolerance);
  EXPECT_EQ(report().rfind("Nonlinear problem\r\nIterations: ", 0), 0u);
  EXPECT_NE(report(), "Nonlinear problem\r\nIterations: 0\r\n");
}

TEST_F(SolverTest, AnswerFormZeroKeepsErrSquaredInTheDefinition) {
  BlockSpec b = inconsistent(true);
  b.form = 0;
  const Anyval* answer = solve(b);
  ASSERT_EQ(answer->type, Num) << "a single unknown gives its value";
  EXPECT_NEAR(re(answer), 1.5, kAnswerTolerance);
  EXPECT_NEAR(global->m_stupid_err_value, 0.5, kAnswerTolerance);
}

TEST_F(SolverTest, AnswerFormOneLeavesTheDefinitionAlone) {
  global->m_stupid_err_value = 7;
  BlockSpec b = linear_system();
  const Anyval* answer = solve(b);
  ASSERT_EQ(answer->type, Mat);
  const auto* m = as<sMatrix>(answer);
  ASSERT_EQ(m->data.dims[0], 2);
  EXPECT_NE(m->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_EQ(m->data.rvp[1], 0) << "ERR of an exact solution";
  EXPECT_EQ(global->m_stupid_err_value, 7);
}

TEST_F(SolverTest, ComplexGuessFindsAComplexRoot) {
  BlockSpec b;
  b.guess_values = [](ItsAllocator* gc, Args) { return list(gc, {num(gc, 0.2, 0.7)}); };
  b.guesses = {0};
  b.constraints = {[](ItsAllocator* gc, Args a) {
    const scalar_val z = ts::testing::number_of(a[0]);
    return num(gc, z.rp * z.rp - z.ip * z.ip + 1, 2 * z.rp * z.ip);
  }};
  b.relations = "E";
  const Anyval* answer = solve(b);
  const sAnyval* v = embedded_value(as<sMatrix>(answer)->data.rvp[0]);
  ASSERT_NE(v, nullptr);
  EXPECT_NEAR(re(v), 0, kAnswerTolerance);
  EXPECT_NEAR(im(v), 1, kAnswerTolerance);
}

TEST_F(SolverTest, InterruptionEndsTheSolve) {
  engine.stop_after = 0;
  EXPECT_EQ(error_key(solve(circle_and_line())), "interrupted");
  EXPECT_EQ(active_solver_depth(), 0u);
}

TEST_F(SolverTest, AnErrorInAConstraintAtTheGuessesEndsTheSolve) {
  BlockSpec b = circle_and_line();
  b.constraints[0] = [](ItsAllocator* gc, Args) {
    return reinterpret_cast<Anyval*>(mkError(gc, "undefined variable", 0, 0));
  };
  EXPECT_EQ(error_key(solve(b)), "undefined variable");
}

TEST_F(SolverTest, ProblemAboveTheLimitsIsTooLarge) {
  fm_set_limits(FM_KIND_NONLINEAR, 1, 1000, 1000);
  fm_set_limits(FM_KIND_LINEAR, 1, 1000, 1000);
  fm_set_limits(FM_KIND_QUADRATIC, 1, 1000, 1000);
  EXPECT_EQ(error_key(solve(circle_and_line())), "slvProbTooLarge");
}

TEST_F(SolverTest, ReportTooLargeForTheLimit) {
  reset_solver_report_limit();
  BlockSpec b = wyndor();
  ts::testing::ScopedHome home;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary\\Preferences", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD limit = 9;  // 2 variables x 5 constraints is 10 cells
  RegSetValueExA(key, "MAX_SOLVER_REPORT_SIZE", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&limit), 4);
  RegCloseKey(key);
  solve(b);
  EXPECT_EQ(report(), "Problem too large to generate report.");
  reset_solver_report_limit();
}

TEST_F(SolverTest, NegativeReportLimitGivesTheDefaultWithAReport) {
  reset_solver_report_limit();
  BlockSpec b = wyndor();
  ts::testing::ScopedHome home;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary\\Preferences", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD limit = 0xffffffff;
  RegSetValueExA(key, "MAX_SOLVER_REPORT_SIZE", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&limit), 4);
  RegCloseKey(key);
  ::testing::internal::CaptureStderr();
  solve(b);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("MAX_SOLVER_REPORT_SIZE"), std::string::npos);
  EXPECT_NE(report(), "Problem too large to generate report.");
  EXPECT_FALSE(report().empty());
  reset_solver_report_limit();
}

}  // namespace
}  // namespace solver_test
