// Faults of the packs met through whole worksheets: each case runs a request script through the
// engine and checks the numbers against answers computed by hand.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "calc_fixture.h"

namespace tsrycalc_test {
namespace {

// Minimize and Maximize are allowed without a Given block: the objective alone is optimised.
TEST(PackFaults, MinimizeAndMaximizeWithoutConstraintsFindTheOptimum) {
  const Calculation run = calculate(
      "(-DEFINE f (-lambda (x) (-plus (-POWER (-sub x 3) 2) 1)))\n"
      "(-DEFINE x 0)\n"
      "(-DEFINE xmin (Minimize 0 TOL CTOL f x))\n"
      "(-EVAL xmin)\n"
      "(-DEFINE g (-lambda (u) (-sub 5 (-POWER (-plus u 2) 2))))\n"
      "(-DEFINE u 4)\n"
      "(-DEFINE umax (Maximize 0 TOL CTOL g u))\n"
      "(-EVAL umax)\n"
      "(-DEFINE h (-lambda (a b) (-plus (-POWER (-sub a 1) 2) (-mult 2 (-POWER (-plus b 2) 2)))))\n"
      "(-DEFINE a 5)\n(-DEFINE b 5)\n"
      "(-DEFINE (-mkMatrix 2 1 amin bmin) (Minimize 0 TOL CTOL h a b))\n"
      "(-EVAL amin)\n(-EVAL bmin)\n");
  EXPECT_NEAR(number(run.values.at(4)), 3, 1e-4) << run.output;
  EXPECT_NEAR(number(run.values.at(8)), -2, 1e-4) << run.output;
  EXPECT_NEAR(number(run.values.at(13)), 1, 1e-4) << run.output;
  EXPECT_NEAR(number(run.values.at(14)), -2, 1e-4) << run.output;
}

// A Minimize block with constraints still honours them; the unconstrained optimum lies outside.
TEST(PackFaults, MinimizeInABlockKeepsItsConstraints) {
  const Calculation run = calculate(
      "(-DEFINE f (-lambda (x) (-POWER (-sub x 3) 2)))\n"
      "(-DEFINE x 0)\n"
      "Given\n"
      "(-LTEQ x 1)\n"
      "(-DEFINE xmin (Minimize 0 TOL CTOL f x))\n"
      "(-EVAL xmin)\n");
  EXPECT_NEAR(number(run.values.at(6)), 1, 1e-4) << run.output;
}

// A linear block in SI units is solved exactly by the linear solver, also at a CTOL of 1e-10:
// 42195 m = 3.333 m/s * t.
TEST(PackFaults, ALinearBlockWithUnitsIsSolvedExactly) {
  const Calculation run = calculate(
      "@set CTOL 1e-10\n"
      "(-DEFINE t (-mult 1 s))\n"
      "Given\n"
      "(-EQUALS (-mult 42195 m) (-mult (-mult 3.333 (-div m s)) t))\n"
      "(-DEFINE tf (Find 0 TOL CTOL t))\n"
      "(-EVAL tf)\n"
      "(-DEFINE v (-mult 1 m))\n(-DEFINE w (-mult 1 m))\n"
      "Given\n"
      "(-EQUALS (-plus (-mult 1000 v) w) (-mult 2001 m))\n"
      "(-EQUALS (-sub v w) (-mult 1 m))\n"
      "(-DEFINE (-mkMatrix 2 1 vf wf) (Find 0 TOL CTOL v w))\n"
      "(-EVAL vf)\n(-EVAL wf)\n");
  const std::string& t = run.values.at(5);
  EXPECT_NEAR(number(t), 42195 / 3.333, 1e-9 * 42195 / 3.333) << run.output;
  EXPECT_NE(t.find(" s"), std::string::npos) << t;
  EXPECT_NEAR(number(run.values.at(12)), 2, 1e-9) << run.output;
  EXPECT_NEAR(number(run.values.at(13)), 1, 1e-9) << run.output;
}

// The numbers of a printed matrix, in the printed order.
std::vector<double> numbers_of(const std::string& text) {
  std::istringstream in(text.substr(text.find(' ') + 1));
  std::vector<double> out;
  for (std::string word; in >> word;) out.push_back(std::strtod(word.c_str(), nullptr));
  return out;
}

// Stiffb on stiff Van der Pol (mu = 1000) and on Robertson's kinetics at TOL 1e-6, with D and J
// as worksheet functions (an overflow in D is D's error value), against the published values.
TEST(PackFaults, StiffbSolvesStiffVanDerPolAndRobertson) {
  const Calculation run = calculate(
      "@set TOL 1e-6\n"
      "(-DEFINE D (-lambda (x y) (-mkMatrix 2 1 (-SUBSCRIPT y (1)) (-div (-sub (-mult (-sub 1 "
      "(-POWER (-SUBSCRIPT y (0)) 2)) (-SUBSCRIPT y (1))) (-SUBSCRIPT y (0))) 1e-6))))\n"
      "(-DEFINE J (-lambda (x y) (-mkMatrix 2 3 0 0 1 0 (-div (-sub (-mult -2 (-mult (-SUBSCRIPT y "
      "(0)) (-SUBSCRIPT y (1)))) 1) 1e-6) (-div (-sub 1 (-POWER (-SUBSCRIPT y (0)) 2)) 1e-6))))\n"
      "(-EVAL (Stiffb (-mkMatrix 2 1 2 0) 0 2 4 D J))\n"
      "(-DEFINE R (-lambda (x y) (-mkMatrix 3 1 (-plus (-mult -0.04 (-SUBSCRIPT y (0))) (-mult 1e4 "
      "(-mult (-SUBSCRIPT y (1)) (-SUBSCRIPT y (2))))) (-sub (-sub (-mult 0.04 (-SUBSCRIPT y (0))) "
      "(-mult 1e4 (-mult (-SUBSCRIPT y (1)) (-SUBSCRIPT y (2))))) (-mult 3e7 (-POWER (-SUBSCRIPT y "
      "(1)) 2))) (-mult 3e7 (-POWER (-SUBSCRIPT y (1)) 2)))))\n"
      "(-DEFINE RJ (-lambda (x y) (-mkMatrix 3 4 0 -0.04 (-mult 1e4 (-SUBSCRIPT y (2))) (-mult 1e4 "
      "(-SUBSCRIPT y (1))) 0 0.04 (-sub (-mult -1e4 (-SUBSCRIPT y (2))) (-mult 6e7 (-SUBSCRIPT y "
      "(1)))) (-mult -1e4 (-SUBSCRIPT y (1))) 0 0 (-mult 6e7 (-SUBSCRIPT y (1))) 0)))\n"
      "(-EVAL (Stiffb (-mkMatrix 3 1 1 0 0) 0 40 4 R RJ))\n");
  const std::vector<double> vdp = numbers_of(run.values.at(3));
  ASSERT_EQ(vdp.size(), 2u + 15) << run.output;
  EXPECT_EQ(vdp[2 + 12], 2);
  EXPECT_NEAR(vdp[2 + 13], 1.706167732170483, 1e-3) << run.output;
  EXPECT_NEAR(vdp[2 + 14], -0.8928097010247975, 1e-3) << run.output;
  const std::vector<double> robertson = numbers_of(run.values.at(6));
  ASSERT_EQ(robertson.size(), 2u + 20) << run.output;
  EXPECT_EQ(robertson[2 + 16], 40);
  EXPECT_NEAR(robertson[2 + 17], 0.7158270687193, 1e-6) << run.output;
  EXPECT_NEAR(robertson[2 + 18], 9.185534764529e-06, 1e-9) << run.output;
  EXPECT_NEAR(robertson[2 + 19], 0.2841637457462, 1e-6) << run.output;
}

}  // namespace
}  // namespace tsrycalc_test
