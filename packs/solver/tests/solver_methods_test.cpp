// Behaviour of particular solvers: the nonlinear solver's two starts, the linearity test's
// points, the quadratic solver's move off a saddle point, and the unit rule of "-Solve".
#include "solver_fixture.h"
#include <cstring>

#include "values/constants.h"

namespace solver_test {
namespace {

double sq(double v) { return v * v; }

TEST_F(SolverTest, NonlinearSecondRunStartsFromQuarterAndHalfValues) {
  std::vector<std::vector<double>> points;
  BlockSpec b;
  b.guesses = {8, 8, 8};
  b.objective = [&points](ItsAllocator* gc, Args a) {
    points.push_back({arg(a, 0), arg(a, 1), arg(a, 2)});
    return num(gc, sq(arg(a, 0) - 1) + sq(arg(a, 1) - 2) + sq(arg(a, 2) - 3));
  };
  b.options = fixed_method(CONJ_GRAD);
  const std::vector<double> x = unknowns(solve(b));
  ASSERT_EQ(x.size(), 3u);
  EXPECT_NEAR(x[2], 3, 1e-4);
  bool second_start_seen = false;
  for (const auto& p : points) second_start_seen = second_start_seen || p == std::vector<double>{2, 4, 2};
  EXPECT_TRUE(second_start_seen);
  EXPECT_NE(report().find("Iterations: "), std::string::npos);
}

TEST_F(SolverTest, LinearityTestPointsAndStartValuesKept) {
  std::vector<std::vector<double>> points;
  BlockSpec b;
  b.guesses = {5, 6, 7};
  b.constraints = {[&points](ItsAllocator* gc, Args a) {
    points.push_back({arg(a, 0), arg(a, 1), arg(a, 2)});
    return num(gc, arg(a, 0) + arg(a, 1) + arg(a, 2) - 6);
  }};
  b.relations = "E";
  solve(b);
  EXPECT_EQ(method(), LINEAR);
  bool first_point_seen = false;
  for (const auto& p : points) first_point_seen = first_point_seen || p == std::vector<double>{0.001, 0.002, 0.003};
  EXPECT_TRUE(first_point_seen);
}

TEST_F(SolverTest, QuadraticSolverLeavesASaddlePoint) {
  // x^2 - y^2 on -1 <= y <= 1: the stationary start (0, 0) is a saddle; moving along the
  // direction of negative curvature reaches the edge y = +-1.
  BlockSpec b;
  b.guesses = {0, 0};
  b.objective = [](ItsAllocator* gc, Args a) { return num(gc, sq(arg(a, 0)) - sq(arg(a, 1))); };
  b.constraints = {[](ItsAllocator* gc, Args a) { return num(gc, arg(a, 1) - 1); },
                   [](ItsAllocator* gc, Args a) { return num(gc, arg(a, 1) + 1); }};
  b.relations = "LG";
  b.options = fixed_method(QUADRATIC);
  const std::vector<double> x = unknowns(solve(b));
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(x[0], 0, 1e-4);
  EXPECT_NEAR(std::fabs(x[1]), 1, 1e-4);
  EXPECT_EQ(report().rfind("Quadratic minimization problem\r\n", 0), 0u) << report();
}

// ---- Unit rule ----------------------------------------------------------------------------

class UnitRule : public SolverTest {
 protected:
  Anyval* unit(int dimension) {
    UnitPowers p{};
    p.dims[dimension] = 1;
    return reinterpret_cast<Anyval*>(aUnit::mk(gc, p));
  }
  Anyval* with_unit(double v, int dimension) {
    return reinterpret_cast<Anyval*>(aUnitedValue::mk(gc, unit(dimension), num(gc, v)));
  }
  // Guesses in the given dimensions; the block's one constraint adds them when `add` is set.
  Anyval* rule(std::vector<int> dimensions, int form, bool add = false) {
    BlockSpec b;
    b.guesses = std::vector<double>(dimensions.size(), 1);
    b.form = form;
    b.guess_values = [this, dimensions](ItsAllocator*, Args) {
      Cons* cells = nullptr;
      for (size_t i = dimensions.size(); i-- > 0;) cells = Cons::mk(gc, with_unit(1, dimensions[i]), cells);
      return reinterpret_cast<Anyval*>(aList::mk(gc, cells, 0));
    };
    b.constraints = {[add](ItsAllocator* gc, Args a) -> Anyval* {
      if (add && as<sPair>(a[0])->_second != as<sPair>(a[1])->_second &&
          std::memcmp(&as<sUnit>(as<sPair>(a[0])->_second)->_powers,
                      &as<sUnit>(as<sPair>(a[1])->_second)->_powers, sizeof(UnitPowers)) != 0)
        return reinterpret_cast<Anyval*>(mkError(gc, "incompatible units", 0, 0));
      return num(gc, 0);
    }};
    b.relations = "E";
    ts::gc_vector<Anyval*> args = arguments(b);
    return DimsLikeSolveHack(&ctx, 15, args.data());
  }
  static bool is_unit(const sAnyval* v, int dimension) {
    return v && v->type == Unit && as<sUnit>(v)->_powers.dims[dimension] == 1;
  }
};

TEST_F(UnitRule, CommonUnitOfTheUnknowns) {
  EXPECT_TRUE(is_unit(rule({0, 0}, 0), 0)) << "metre and metre give metre";
  const Anyval* mixed = rule({0, 2}, 0);
  ASSERT_EQ(mixed->type, List);
  EXPECT_EQ(list_length(as<sList>(mixed)->_list), 2);
}

TEST_F(UnitRule, AnswerFormOnePairsTheUnitsWithDimensionless) {
  const Anyval* r = rule({0, 0}, 1);
  ASSERT_EQ(r->type, List);
  const sCons* c = as<sList>(r)->_list;
  ASSERT_EQ(list_length(c), 2);
  EXPECT_EQ(c->_hd->type, List) << "no common-unit fold";
  EXPECT_EQ(c->_tl->_hd, reinterpret_cast<sAnyval*>(sUnitZero));
  const Anyval* single = rule({0}, 1);
  EXPECT_TRUE(is_unit(as<sList>(single)->_list->_hd, 0));
}

TEST_F(UnitRule, UnitErrorInAConstraint) {
  EXPECT_EQ(error_key(rule({0, 2}, 0, true)), "slvUnitError");
  EXPECT_EQ(error_key(rule({0, 2}, 1, true)), "incompatible units") << "the engine's own error";
}

}  // namespace
}  // namespace solver_test
