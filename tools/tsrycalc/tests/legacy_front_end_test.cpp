// Solve blocks, global definitions and differential-equation blocks through the front end of
// engine version 9 beside the current one: the same scripts through tsrycalc --engine 9 and
// --engine 10. Where the older front end differs by intent, the case says how.
#include <map>
#include <string>

#include "calc_fixture.h"

namespace tsrycalc_test {
namespace {

struct BothEngines {
  const char* name;
  const char* script;
  std::map<int, std::string> known;  // both engines print these
};

// Every value both engines print must agree, and the known ones must be what they are.
void expect_agreement(const BothEngines& c) {
  const Calculation current = calculate_on(10, c.script);
  const Calculation legacy = calculate_on(9, c.script);
  for (const auto& [line, text] : c.known) {
    EXPECT_EQ(printed(current, line), text) << c.name << ", line " << line << ", engine 10:\n"
                                            << current.output;
    EXPECT_EQ(printed(legacy, line), text) << c.name << ", line " << line << ", engine 9:\n"
                                           << legacy.output;
  }
  EXPECT_EQ(legacy.output, current.output) << c.name;
}

const BothEngines SOLVE_BLOCKS[] = {
    // The older front end replaces the close by the solve call itself and defines ERR in a
    // request of its own after the node's; the answers are the same.
    {"one unknown with a guard, and ERR",
     "(-DEFINE x 1)\nGiven\n(-EQUALS (-mult x x) 9)\n(-LTEQ 0 x)\n(-DEFINE r (Find 0 TOL CTOL x))\n"
     "(-EVAL r)\n(-EVAL (-lthan ERR 1e-6))\n",
     {{6, "3.000000000039403"}, {7, "1"}}},
    {"two unknowns in one vector",
     "(-DEFINE x 1)\n(-DEFINE y 1)\nGiven\n(-EQUALS (-plus x y) 3)\n(-EQUALS (-sub x y) 1)\n"
     "(-DEFINE v (Find 0 TOL CTOL x y))\n(-EVAL v)\n",
     {{7, "(-mkMatrix 2 1 2 1)"}}},
    {"two unknowns into two names, which follow a changed constraint",
     "(-DEFINE x 1)\n(-DEFINE y 1)\nGiven\n(-EQUALS (-plus x y) 3)\n(-EQUALS (-sub x y) 1)\n"
     "(-DEFINE (-mkMatrix 2 1 xs ys) (Find 0 TOL CTOL x y))\n(-EVAL xs)\n(-EVAL ys)\n"
     "(-EVAL (-mult xs ys))\n@update 4 (-EQUALS (-plus x y) 5)\n",
     {{7, "3"}, {8, "2"}, {9, "6"}}},
    {"a changed constraint re-walks the close; removing the Given ends the block",
     "(-DEFINE x 1)\nGiven\n(-EQUALS (-mult x x) 9)\n(-DEFINE r (Find 0 TOL CTOL x))\n(-EVAL r)\n"
     "@print\n@update 3 (-EQUALS (-mult x x) 16)\n@print\n@remove 2\n@print\n",
     {{4, "error: OnlyInSolve"}, {5, "error: undefined variable: r"}}},
    {"a Given above a definition makes it an error, and back",
     "(-EVAL 0)\n(-DEFINE a 5)\n(-EVAL a)\n@print\n@update 1 Given\n@print\n@update 1 (-EVAL 0)\n"
     "@print\n",
     {{1, "0"}, {3, "5"}}},
    {"Minimize needs no block; the objective is a function of the unknown",
     "(-DEFINE cost (-lambda (x) (-POWER (-sub x 2) 2)))\n(-DEFINE x 0)\n"
     "(-DEFINE m (Minimize 0 TOL CTOL cost x))\n(-EVAL (-lthan (-abs (-sub m 2)) 1e-3))\n",
     {{4, "1"}}},
    {"the grammar of blocks",
     "(-DEFINE x 1)\n(-DEFINE r (Find 0 TOL CTOL x))\nGiven\nGiven\n(-EQUALS x 2)\n"
     "(-NOTEQUALS x 3)\n(-EVAL (Find 0 TOL CTOL 3))\n(-EVAL (Find 0 TOL CTOL))\n"
     "Given\n(-EQUALS x 2)\n(-DEFINE s 4)\n(-EVAL (Find 0 TOL CTOL x \"t\" x))\n",
     {{2, "error: OnlyInSolve"},
      {4, "error: NotInSolve"},
      {6, "error: NotInSolve"},
      {7, "error: PPNumInPlaceOfUnknown"},
      {8, "error: BadSolveBlock"},
      {11, "error: NotInSolve"},
      {12, "error: BadSolveBlock"}}},
};

TEST(LegacyFrontEnd, SolveBlocksAgreeWithTheCurrentEngine) {
  for (const BothEngines& c : SOLVE_BLOCKS) expect_agreement(c);
}

const BothEngines GLOBALS[] = {
    // The older front end defines the name at the node's place as (-redef h) of the global
    // definition's handle instead of saving and restoring it through temporaries.
    {"read above, redefined below, changed and removed",
     "(-EVAL (-plus g 1))\n(-DEFINE f (-lambda (x) (-mult x k)))\n(-GLOBEQ g 7)\n(-GLOBEQ k 3)\n"
     "(-EVAL (f 2))\n(-DEFINE g 2)\n(-EVAL g)\n(-EVAL (-plus g 1))\n(-EVAL k)\n@print\n"
     "@update 3 (-GLOBEQ g 10)\n@print\n@update 4 (-GLOBEQ k 5)\n@print\n",
     {{1, "11"}, {5, "10"}, {7, "2"}, {8, "3"}, {9, "5"}}},
    {"a global function and a global read inside a function",
     "(-EVAL (sq 4))\n(-GLOBEQ sq (-lambda (x) (-mult x x)))\n"
     "(-DEFINE h (-lambda (x) (-plus x base)))\n(-EVAL (h 1))\n(-GLOBEQ base 100)\n(-EVAL (sq base))\n",
     {{1, "16"}, {4, "101"}, {6, "10000"}}},
    {"a global definition turned ordinary and back",
     "(-EVAL c)\n(-GLOBEQ c 4)\n(-EVAL c)\n@print\n@update 2 (-DEFINE c 4)\n@print\n"
     "@update 2 (-GLOBEQ c 6)\n@print\n",
     {{1, "6"}, {3, "6"}}},
};

TEST(LegacyFrontEnd, GlobalDefinitionsAgreeWithTheCurrentEngine) {
  for (const BothEngines& c : GLOBALS) expect_agreement(c);
}

// Removing a global definition leaves a later ordinary definition of the name; a unit name comes
// before a definition further down, so both engines read the unit g.
TEST(LegacyFrontEnd, RemovedGlobalLeavesTheUnitNameOnBothEngines) {
  const char* script = "(-EVAL (-plus g 1))\n(-GLOBEQ g 7)\n(-DEFINE g 2)\n@print\n@remove 2\n@print\n";
  const Calculation legacy = calculate_on(9, script);
  const Calculation current = calculate_on(10, script);
  EXPECT_EQ(printed(legacy, 1), "error: incompatible units") << legacy.output;
  EXPECT_EQ(printed(current, 1), "error: incompatible units: m*s^-2 and 1") << current.output;
}

// The older close carries two values ahead of the user's arguments (the current one four);
// it has no rule path, so a vector argument takes the built-in path, and "PDESolve" is no
// block close (a definition from it inside the block is refused).
TEST(LegacyFrontEnd, DifferentialEquationBlocksOnEngineNine) {
  const std::string equation = "(-EQUALS (-DERIVATIVE (-lambda (t) (y t)) t) (-NEG (y t)))\n";
  const std::string start = "(-EQUALS (y 0) 1)\n";
  struct Case {
    std::string script;
    int line;
    const char* legacy;
  };
  const Case cases[] = {
      {"(-DEFINE y (ODESolve 0 1 t 2))\n", 1, "error: ODENoGiven"},
      {"Given\n" + equation + start + "(-DEFINE y (ODESolve 0 1 0 0 t 2))\n", 4,
       "error: ODETooManyArgs"},
      {"Given\n" + equation + start + "(-DEFINE y (ODESolve 0 1 t))\n", 4, "error: ODETooFewArgs"},
      {"Given\n" + start + "(-DEFINE y (ODESolve 0 1 t 2))\n", 3, "error: ODENoEQ"},
      {"Given\n" + equation + "(-DEFINE y (ODESolve 0 1 t 2))\n", 3, "error: ODETooFewInit"},
      {"Given\n" + equation + start + "(-EQUALS (y 1) 1)\n(-DEFINE y (ODESolve 0 1 t 2))\n", 5,
       "error: ODETooManyInit"},
      {"Given\n" + equation + "(-EQUALS (z 0) 1)\n(-DEFINE y (ODESolve 0 1 t 2))\n", 4,
       "error: ODEInconsistentInitCond"},
      {"Given\n(-EQUALS (-POWER (-DERIVATIVE (-lambda (t) (y t)) t) 2) 1)\n" + start +
           "(-DEFINE y (ODESolve 0 1 t 2))\n",
       4, "error: ODECouldNotSolveForDeriv"},
      {"Given\n" + equation + start + "(-DEFINE y (ODESolve 0 1 3 2))\n", 4, "error: ODEBadIndepVar"},
      {"Given\n" + equation + start + "(-DEFINE y (ODESolve 0 1 (-mkMatrix 2 1 u v) t 2))\n", 4,
       "error: ODEBadIndepVar"},
      {"Given\n" + equation + start + "(-DEFINE y (PDESolve 0 1 t 2))\n", 4, "error: NotInSolve"},
  };
  for (const Case& c : cases) {
    const Calculation legacy = calculate_on(9, c.script);
    EXPECT_EQ(printed(legacy, c.line), c.legacy) << c.script << "\n" << legacy.output;
  }
  // The current close reads the same first two scripts alike (no block; four leading values).
  EXPECT_EQ(printed(calculate_on(10, cases[0].script), 1), "error: ODENoGiven");
  EXPECT_NEAR(number(printed(calculate_on(10, cases[1].script + "(-EVAL (y 1))\n"), 5)), 0.3678794, 1e-5);
}

// y' = -y and 2y' = y through the built-in path on engine 9: the pack's solver runs the
// first-order system the close builds. The engine subtracts ORIGIN from every subscript, so
// the system's components must count from ORIGIN: with ORIGIN 1 the plain indices 0, 1, ...
// would read outside the state vector.
TEST(LegacyFrontEnd, DifferentialEquationValuesOnEngineNine) {
  const Calculation legacy = calculate_on(9,
                                      "Given\n(-EQUALS (-DERIVATIVE (-lambda (t) (y t)) t) (-NEG (y t)))\n"
                                      "(-EQUALS (y 0) 1)\n(-DEFINE y (ODESolve 0 1 t 2))\n(-EVAL (y 1))\n");
  EXPECT_NEAR(number(printed(legacy, 5)), 0.3678794, 1e-5) << legacy.output;
  const Calculation second = calculate_on(9,
                                      "Given\n(-EQUALS (-mult 2 (-DERIVATIVE (-lambda (t) (y t)) t)) (y t))\n"
                                      "(-EQUALS (y 0) 1)\n(-DEFINE y (ODESolve 0 1 t 2 100))\n(-EVAL (y 2))\n@set ORIGIN 1\n");
  EXPECT_NEAR(number(printed(second, 5)), 2.7182818, 1e-4) << second.output;
}

}  // namespace
}  // namespace tsrycalc_test
