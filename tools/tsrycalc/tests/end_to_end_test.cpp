// Worksheets calculated end to end: request scripts through the front end, the engine core,
// the compiler, the evaluator and the packs.
#include <cmath>
#include <sstream>

#include "calc_fixture.h"
#include "platform/class_table.h"
#include "testsupport/skip.h"

namespace tsrycalc_test {
namespace {

struct Case {
  const char* script;
  std::map<int, std::string> values;
};

void expect_values(const char* what, const Case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const Calculation run = calculate(cases[i].script);
    for (const auto& [k, text] : cases[i].values)
      EXPECT_EQ(run.values.count(k) ? run.values.at(k) : "(not printed)", text)
          << what << ": request " << k << " of\n" << cases[i].script << "\n" << run.output;
  }
}

TEST(EndToEnd, Arithmetic) {
  const Case cases[] = {
      {"(-DEFINE a 3)\n(-EVAL (-plus a (-div 1 4)))", {{2, "3.25"}}},
      {"(-EVAL (-sqrt -4))\n(-EVAL (-mult 1+2i 3-1i))", {{1, "0+2i"}, {2, "5+5i"}}},
      {"(-EVAL (-div 1 0))\n(-EVAL (-mult 1e300 1e300))", {{1, "error: singularity"}, {2, "error: overflow"}}},
      {"(-EVAL \"text\")\n(-EVAL (-plus 0.1 0.2))", {{1, "\"text\""}, {2, "0.30000000000000004"}}},
      {"(-EVAL undefined_name)", {{1, "error: undefined variable: undefined_name"}}},
      {"(-EVAL (%pair 1 \"two\"))", {{1, "(%pair 1 \"two\")"}}},
  };
  expect_values("arithmetic", cases, std::size(cases));
}

// An error names what its user wrote: not the marks the engine adds to a name to read it in
// another way ("f-f-", f read as a function), nor the request's own words: an empty placeholder
// is named by its place.
TEST(EndToEnd, ErrorsNameWhatTheUserWrote) {
  const Case cases[] = {
      {"(-DEFINE f (-lambda (n) (\\d n)))\n(-EVAL (f 2))", {{2, "error: undefined variable: f"}}},
      {"(-DEFINE x -PLACEHOLDER)\n(-EVAL (-plus 1 -PLACEHOLDER))",
       {{1, "error: missing operand: the empty placeholder (operand 2 of -DEFINE)"},
        {2, "error: missing operand: the empty placeholder (operand 2 of -plus)"}}},
  };
  expect_values("names", cases, std::size(cases));
}

TEST(EndToEnd, UnitsAndDimensions) {
  const Case cases[] = {
      {"(-EVAL (-mult 75 (-mult kg (-mult 9.80665 (-div m (-POWER s 2))))))",
       {{1, "735.49875 kg*m*s^-2"}}},
      {"(-EVAL (-plus (-mult 2 m) (-mult 3 s)))", {{1, "error: incompatible units: m and s"}}},
      {"(-EVAL (-plus (-mult 1 ft) (-mult 30 cm)))\n@unit cm", {{1, "60.48 cm"}}},
      {"(-EVAL (-div (-mult 100 km) (-mult 2 hr)))\n@unit (-div km hr)", {{1, "50 km/hr"}}},
      {"(-EVAL (-mult 3 (-div kg (-mult m (-POWER s 2)))))\n@unit (-div kg (-mult m (-POWER s 2)))",
       {{1, "3 kg/(m*s^2)"}}},
      {"(-EVAL (sin (-mult 2 m)))", {{1, "error: must be dimensionless (argument 1 of sin)"}}},
  };
  expect_values("units", cases, std::size(cases));
}

TEST(EndToEnd, FunctionsAndRecursion) {
  const Case cases[] = {
      {"(-DEFINE f (-lambda (x) (-POWER x 2)))\n(-EVAL (f 12))", {{2, "144"}}},
      {"(-DEFINE hyp (-lambda (a b) (-sqrt (-plus (-POWER a 2) (-POWER b 2)))))\n(-EVAL (hyp 3 4))",
       {{2, "5"}}},
      {"(-DEFINE fact (-lambda (n) (if (-lthan n 2) 1 (-mult n (fact (-sub n 1))))))\n"
       "(-EVAL (fact 10))",
       {{2, "3628800"}}},
      {"(-DEFINE fib (-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2))))))\n"
       "(-EVAL (fib 20))",
       {{2, "6765"}}},
      {"(-DEFINE g (-lambda (x) (-plus x 1)))\n(-DEFINE h (-lambda (x) (g (g x))))\n(-EVAL (h 1))",
       {{3, "3"}}},
  };
  expect_values("functions", cases, std::size(cases));
}

TEST(EndToEnd, EndlessRecursionIsAnError) {
  const Calculation run = calculate(
      "(-DEFINE endless (-lambda (n) (endless (-plus n 1))))\n(-EVAL (endless 1))\n(-EVAL 2)");
  EXPECT_EQ(run.values.at(2), "error: stack overflow");
  EXPECT_EQ(run.values.at(3), "2");  // the engine goes on calculating
}

TEST(EndToEnd, RangesAndRangeDefinitions) {
  const Case cases[] = {
      {"(-DEFINE f (-lambda (x) (-POWER x 2)))\n(-DEFINE i (-range 1 5))\n(-EVAL (f i))",
       {{3, "(-mkMatrix 5 1 1 4 9 16 25)"}}},
      {"(-DEFINE i (-range 0 2 10))\n(-EVAL (-mult i 10))", {{2, "(-mkMatrix 6 1 0 20 40 60 80 100)"}}},
      {"(-EVAL (-sum_op (-NUMERIC_EVAL (-range (-EQUALS k 1) 10)) (-mult k k)))", {{1, "385"}}},
  };
  expect_values("ranges", cases, std::size(cases));
}

TEST(EndToEnd, LambdaCombinators) {
#define FUNCTIONS                                                                         \
  "(-DEFINE f (-lambda (x) (-mult x 2)))\n(-DEFINE g (-lambda (y) (-plus y 1)))\n" \
  "(-DEFINE u (-lambda (x) (-mult x m)))\n(-DEFINE ap (-lambda (h a) (h a)))\n"
  const Case cases[] = {
      // f(x) + g(x) and f(g(x)): the bodies are put together in their environments.
      {FUNCTIONS "(-EVAL ((apply_to_lambdas f g -plus) 3))", {{5, "10"}}},
      {FUNCTIONS "(-EVAL ((compose f g) 3))", {{5, "8"}}},
      // Built-ins passed as values take part as they are.
      {FUNCTIONS "(-EVAL ((compose sin f) 1))", {{5, "0.9092974268256817"}}},
      {FUNCTIONS "(-EVAL ((compose f sin) 1))", {{5, "1.682941969615793"}}},
      {FUNCTIONS "(-EVAL ((apply_to_lambdas sin f -plus) 1))", {{5, "2.8414709848078967"}}},
      // A lambda written in place keeps its source in step with its parameters.
      {FUNCTIONS "(-EVAL ((apply_to_lambdas (-lambda (t) (-mult t t)) g -plus) 3))", {{5, "13"}}},
      {FUNCTIONS "(-EVAL ((compose (-lambda (t) (-mult t t)) g) 3))", {{5, "16"}}},
      // The value and the unit of a function's result, through the built-ins called as values.
      {FUNCTIONS "(-EVAL ((ap -ValueOf u) 3))", {{5, "3"}}},
      {FUNCTIONS "(-EVAL ((ap -ExtractUnit u) 3))", {{5, "1 m"}}},
      {FUNCTIONS "(-EVAL (apply_to_lambdas f (-lambda (a b) a) -plus))",
       {{5, "error: incompatible domains"}}},
  };
#undef FUNCTIONS
  expect_values("combinators", cases, std::size(cases));
}

TEST(EndToEnd, CompileAndEvalInATableOfNames) {
#define IN_TABLE(expression) \
  "(-EVAL (CompileAndEval (-mkEnv (-mkList (-mkList \"a\" 2))) (-COMPILE_LITERAL " expression ")))"
  const Case cases[] = {
      // The table's names, then the built-in functions, units and variables.
      {IN_TABLE("(sin a)"), {{1, "0.9092974268256817"}}},
      {IN_TABLE("(-plus a 1)"), {{1, "3"}}},
      {IN_TABLE("(-mult a m)"), {{1, "2 m"}}},
      {IN_TABLE("(-plus m m)"), {{1, "2 m"}}},
      {IN_TABLE("(-mult a TOL)"), {{1, "0.002"}}},
      // Worksheet variables are not in the table.
      {"(-DEFINE b 10)\n" IN_TABLE("(-plus a b)"), {{2, "error: undefined variable: b"}}},
      // A range named like a unit stays the worksheet's range in definitions and evaluations.
      {"(-DEFINE s (-range 1 3))\n(-EVAL (-mult s 2))", {{2, "(-mkMatrix 3 1 2 4 6)"}}},
  };
#undef IN_TABLE
  expect_values("tables", cases, std::size(cases));
}

// Element-wise arithmetic over plain real and complex arrays: the same answers as element by
// element, complex parts only where an element has one, an overflowing element an error, and
// arrays with embedded values, units or unequal sizes through the general path.
TEST(EndToEnd, VectorisedArithmetic) {
  const Case cases[] = {
      {"(-DEFINE M (-mkMatrix 2 3 1 -2 3.5 -4 0.005 6))\n"
       "(-EVAL (-vectorize (-mult M M)))\n(-EVAL (-vectorize (-plus M 1)))\n(-EVAL (-vectorize (-sub 0.1 M)))\n"
       "(-EVAL (-vectorize (-mult M m)))",
       {{2, "(-mkMatrix 2 3 1 4 12.25 16 2.5e-05 36)"},
        {3, "(-mkMatrix 2 3 2 -1 4.5 -3 1.005 7)"},
        {4, "(-mkMatrix 2 3 -0.9 2.1 -3.4 4.1 0.095 -5.9)"},
        {5, "(-mkMatrix 2 3 1 -2 3.5 -4 0.005 6) m"}}},
      {"(-EVAL (-vectorize (-mult (-mkMatrix 2 2 1+2i 3 0-1i 0.5-0.5i) (-mkMatrix 2 2 2 1i -3 4))))\n"
       "(-EVAL (-vectorize (-mult (-mkMatrix 2 1 1+1i 2-1i) (-mkMatrix 2 1 1-1i 2+1i))))\n"
       "(-EVAL (-vectorize (-plus (-mkMatrix 2 1 1 2) 1i)))\n"
       "(-EVAL (-vectorize (-sub (-mkMatrix 3 1 1 2 3) (-mkMatrix 3 1 1 2+0.5i 3))))",
       {{1, "(-mkMatrix 2 2 2+4i 0+3i 0+3i 2-2i)"},
        {2, "(-mkMatrix 2 1 2 5)"},
        {3, "(-mkMatrix 2 1 1+1i 2+1i)"},
        {4, "(-mkMatrix 3 1 0 0-0.5i 0)"}}},
      {"(-EVAL (-vectorize (-mult (-mkMatrix 3 1 1 1e300 2) (-mkMatrix 3 1 5 1e300 3))))\n"
       "(-EVAL (-vectorize (-plus (-mkMatrix 1 3 1e308 1 1e308) (-mkMatrix 1 3 1e308 2 -1e308))))\n"
       "(-EVAL (-vectorize (-plus (-mkMatrix 2 1 1 2) (-mkMatrix 3 1 1 2 3))))\n"
       "(-EVAL (-vectorize (-plus (-mkMatrix 2 1 (-mkMatrix 1 2 5 6) 2) 1)))\n"
       "(-EVAL (-vectorize (-mult (-mkMatrix 2 1 -2 0) (-mkMatrix 2 1 0 -3))))",
       {{1, "error: overflow"},
        {2, "error: overflow"},
        {3, "error: array size mismatch"},
        {4, "(-mkMatrix 2 1 (-mkMatrix 1 2 6 7) 3)"},
        {5, "(-mkMatrix 2 1 -0 -0)"}}},
      {"(-DEFINE i (-range 0 4))\n(-DEFINE (-SUBSCRIPT v (i)) (-mult i 0.5))\n"
       "(-EVAL (-vectorize (-plus (-mult v v) 1)))",
       {{3, "(-mkMatrix 5 1 1 1.25 2 3.25 5)"}}},
  };
  expect_values("vectorised arithmetic", cases, std::size(cases));
}

TEST(EndToEnd, SubscriptedRangeDefinitions) {
  // Written k, not j: the value text reads "10 j" as an imaginary number.
  const Case cases[] = {
      {"(-DEFINE i (-range 0 4))\n(-DEFINE (-SUBSCRIPT x (i)) (-mult i i))\n(-EVAL x)",
       {{3, "(-mkMatrix 5 1 0 1 4 9 16)"}}},
      {"(-DEFINE i (-range 0 2))\n(-DEFINE k (-range 0 1))\n"
       "(-DEFINE (-SUBSCRIPT y (i k)) (-plus i (-mult 10 k)))\n(-EVAL y)",
       {{4, "(-mkMatrix 3 2 0 10 1 11 2 12)"}}},
      // An existing vector keeps the elements the range does not reach.
      {"(-DEFINE M (-mkMatrix 4 1 5 6 7 8))\n(-DEFINE k (-range 0 1))\n"
       "(-DEFINE (-SUBSCRIPT M (k)) (-plus k 1))\n(-EVAL M)",
       {{4, "(-mkMatrix 4 1 1 2 7 8)"}}},
      {"(-DEFINE i (-range 0 2))\n(-DEFINE (-SUBSCRIPT t (i)) (-mult i s))\n(-EVAL t)",
       {{3, "(-mkMatrix 3 1 0 1 2) s"}}},
      // v[i := 7, 8, 9: one value a step; the loop ends where the values do.
      {"(-DEFINE i (-range 0 4))\n(-DEFINE (-SUBSCRIPT v (i)) (-BogusArraySelect 7 8 9))\n(-EVAL v)",
       {{3, "(-mkMatrix 5 1 7 8 9 0 0)"}}},
      {"(-DEFINE i (-range 0 4))\n(-DEFINE (-SUBSCRIPT v (i)) (-plus (-BogusArraySelect 7 8 9) 1))\n"
       "(-EVAL v)",
       {{3, "(-mkMatrix 5 1 8 9 10 0 0)"}}},
      {"(-DEFINE i (-range 0 2))\n(-DEFINE f (-lambda (a) (-BogusArraySelect a)))\n"
       "(-DEFINE (-SUBSCRIPT v (i)) (f 3))\n(-EVAL v)",
       {{4, "(-mkMatrix 3 1 3 0 0)"}}},
  };
  expect_values("range definitions", cases, std::size(cases));

  tsrycalc::CalcOptions one;
  one.origin = 1;
  const Calculation origin_one =
      calculate("(-DEFINE i (-range 1 3))\n(-DEFINE (-SUBSCRIPT x (i)) (-mult i 2))\n(-EVAL x)", one);
  EXPECT_EQ(origin_one.values.at(3), "(-mkMatrix 3 1 2 4 6)") << origin_one.output;
}

TEST(EndToEnd, Programs) {
  const Case cases[] = {
      {"(-DEFINE sumsq (-lambda (n) (-sequence ((-localassign s 0) (-for k (-range 1 n) "
       "(-localassign s (-plus s (-mult k k)))) s))))\n(-EVAL (sumsq 100))",
       {{2, "338350"}}},
      {"(-DEFINE halvings (-lambda (x) (-sequence ((-localassign c 0) (-while (-GTEQ x 1) "
       "(-sequence ((-localassign x (-div x 2)) (-localassign c (-plus c 1))))) c))))\n"
       "(-EVAL (halvings 1000))",
       {{2, "10"}}},
      {"(-DEFINE safe (-lambda (x) (-onerror (-div 1 x) -1)))\n(-EVAL (safe 0))\n(-EVAL (safe 4))",
       {{2, "-1"}, {3, "0.25"}}},
  };
  expect_values("programs", cases, std::size(cases));
}

TEST(EndToEnd, MatricesAndOrigin) {
  const char* script =
      "(-DEFINE M (-mkMatrix 2 2 4 1 2 3))\n"
      "(-EVAL (-SUBSCRIPT M (1 0)))\n"
      "(-EVAL (-SUBSCRIPT M (.. 1)))\n"
      "(-EVAL (-mult M (-mkMatrix 2 1 1 1)))\n"
      "(-EVAL (-div 1 M))\n";
  const Calculation zero = calculate(script);
  EXPECT_EQ(zero.values.at(2), "2");
  EXPECT_EQ(zero.values.at(3), "(-mkMatrix 2 1 1 3)");
  EXPECT_EQ(zero.values.at(4), "(-mkMatrix 2 1 5 5)");
  EXPECT_EQ(zero.values.at(5),
            "(-mkMatrix 2 2 0.3 -0.1 -0.2 0.4)");

  tsrycalc::CalcOptions one;
  one.origin = 1;
  const Calculation origin_one = calculate(script, one);
  EXPECT_EQ(origin_one.values.at(2).rfind("error: index out of bounds", 0), 0u)
      << origin_one.values.at(2);
  EXPECT_EQ(origin_one.values.at(3), "(-mkMatrix 2 1 4 2)");

  // ORIGIN set in the script recalculates what depends on it.
  const Calculation set = calculate(std::string(script) + "@print\n@set ORIGIN 1\n(-EVAL (-SUBSCRIPT M (2 1)))\n@print");
  EXPECT_EQ(set.values.at(6), "2");
  EXPECT_EQ(set.values.at(3), "(-mkMatrix 2 1 4 2)");
}

TEST(EndToEnd, SolveBlockGrammarErrors) {
  const Case cases[] = {
      {"(-DEFINE x 1)\nGiven\n(-EQUALS x 2)\n(-DEFINE y 3)\n(-EVAL y)",
       {{4, "error: NotInSolve"}, {5, "error: undefined variable: y"}}},
      {"(-DEFINE x 1)\n(-DEFINE r (Find 0 TOL CTOL x))", {{2, "error: OnlyInSolve"}}},
      {"(-DEFINE x 1)\nGiven\n(-EQUALS x 2)\n(-DEFINE r (Minimize 0 TOL CTOL x))",
       {{4, "error: BadSolveBlock"}}},
      {"(-DEFINE x 1)\nGiven\n(-EQUALS x 2)\n(-EVAL (Find 0 TOL CTOL 3))",
       {{4, "error: PPNumInPlaceOfUnknown"}}},
      {"(-DEFINE x 1)\nGiven\n(-EQUALS x 2)\n(-EVAL (Find 0 TOL CTOL))", {{4, "error: BadSolveBlock"}}},
      {"Given\nGiven\n(-EVAL 1)", {{2, "error: NotInSolve"}, {3, "1"}}},
      {"(-DEFINE y 1)\nGiven\n(-EQUALS y 2)\n(-NOTEQUALS y 3)", {{4, "error: NotInSolve"}}},
  };
  expect_values("solve-block grammar", cases, std::size(cases));
}

TEST(EndToEnd, SolveBlocksAndRoots) {
  const Calculation run = calculate(
      "(-DEFINE x 1)\n(-DEFINE y 1)\nGiven\n"
      "(-EQUALS (-plus (-POWER x 2) (-POWER y 2)) 25)\n(-EQUALS (-sub x y) 1)\n"
      "(-DEFINE (-mkMatrix 2 1 xs ys) (Find 0 TOL CTOL x y))\n(-EVAL xs)\n(-EVAL ys)\n"
      "(-DEFINE z 1)\nGiven\n(-EQUALS (-mult z z) 2)\n(-DEFINE zc (MinErr 0 TOL CTOL z))\n"
      "(-EVAL zc)\n(-EVAL ERR)\n"
      "(-EVAL (root (-lambda (x) (-sub (cos x) x)) x 1e-10))\n");
  EXPECT_NEAR(number(run.values.at(7)), 4, 1e-6) << run.output;
  EXPECT_NEAR(number(run.values.at(8)), 3, 1e-6);
  EXPECT_NEAR(number(run.values.at(13)), std::sqrt(2.0), 1e-6);
  EXPECT_LT(std::fabs(number(run.values.at(14))), 1e-3);
  EXPECT_NEAR(number(run.values.at(15)), 0.7390851332151607, 1e-9);
}

TEST(EndToEnd, ASolveBlockFollowsItsConstraints) {
  const Calculation run = calculate(
      "(-DEFINE x 1)\nGiven\n(-EQUALS (-mult x x) 9)\n(-DEFINE r (Find 0 TOL CTOL x))\n"
      "(-EVAL r)\n@print\n@update 3 (-EQUALS (-mult x x) 16)\n@print\n");
  EXPECT_NEAR(number(run.values.at(5)), 4, 1e-6) << run.output;
}

TEST(EndToEnd, Integral) {
  const Calculation run = calculate(
      "(-EVAL (SmartInteg (-lambda (t) (exp (-NEG (-POWER t 2)))) 0 3 1e-10 0 0 1))\n"
      "(-EVAL (SmartInteg (-lambda (x) (-mult x x)) 0 1 TOL 0 0 1))");
  EXPECT_NEAR(number(run.values.at(1)), 0.88620734825952129, 1e-9) << run.output;  // sqrt(pi)/2 erf 3
  EXPECT_NEAR(number(run.values.at(2)), 1.0 / 3, 1e-9);
}

TEST(EndToEnd, SolversTakeInlineFunctions) {
  const Calculation run = calculate(
      "(-EVAL (rkfixed (-mkMatrix 1 1 1) 0 1 10 (-lambda (t y) (-mkMatrix 1 1 (-NEG (-SUBSCRIPT y (0)))))))");
  const std::string& table = run.values.at(1);
  ASSERT_EQ(table.rfind("(-mkMatrix 11 2\n  0 1\n  0.1 ", 0), 0u) << table;
  EXPECT_NEAR(number(table.substr(table.rfind(' ') + 1)), std::exp(-1.0), 1e-6);
}

TEST(EndToEnd, SolverFunctionsMayAnswerTheirArgumentItself) {
  // D(t, y) = y: the state vector the solver passed comes back as the derivative.
  const Calculation run = calculate(
      "(-EVAL (rkfixed (-mkMatrix 1 1 1) 0 1 4 (-lambda (t y) y)))\n"
      "(-EVAL (rkfixed 1 0 1 4 (-lambda (t y) (-mult 1 y))))\n"
      "(-EVAL (Rkadapt (-mkMatrix 1 1 1) 0 1 4 (-lambda (t y) y)))\n"
      "(-EVAL (Bulstoer (-mkMatrix 1 1 1) 0 1 4 (-lambda (t y) y)))\n"
      "(-EVAL (sbval (-mkMatrix 1 1 0.5) 0 1 (-lambda (t y) y) (-lambda (x v) v) (-lambda (x y) y)))\n"
      "(-EVAL (bvalfit (-mkMatrix 1 1 0.5) (-mkMatrix 1 1 0.5) 0 1 0.5 (-lambda (t y) y) "
      "(-lambda (x v) (-mkMatrix 2 1 1 (-SUBSCRIPT v (0)))) (-lambda (x w) (-mkMatrix 2 1 (-SUBSCRIPT w (0)) 2)) "
      "(-lambda (x y) y)))");
  for (int k = 1; k <= 4; ++k) {
    const std::string& table = run.values.at(k);
    ASSERT_EQ(table.rfind("(-mkMatrix 5 2\n", 0), 0u) << k << ": " << table;
    EXPECT_NEAR(number(table.substr(table.rfind(' ') + 1)), std::exp(1.0), 1e-4) << k;
  }
  // sbval: y' = y with y(0) = v and y(1) = 0 gives v = 0.
  const std::string& start = run.values.at(5);
  ASSERT_EQ(start.rfind("(-mkMatrix 1 1 ", 0), 0u) << start;
  EXPECT_NEAR(number(start.substr(start.rfind(' ') + 1)), 0, 1e-9);
  // bvalfit: y = (e^t, v e^t) from the left, (w e^(t-1), 2 e^(t-1)) from the right: v = 2/e, w = e.
  const std::string& fit = run.values.at(6);
  ASSERT_EQ(fit.rfind("(-mkMatrix 1 2 ", 0), 0u) << fit;
  std::istringstream numbers(fit.substr(std::string("(-mkMatrix 1 2 ").size()));
  double v = 0, w = 0;
  numbers >> v >> w;
  EXPECT_NEAR(v, 2 / std::exp(1.0), 1e-9);
  EXPECT_NEAR(w, std::exp(1.0), 1e-9);
}

TEST(EndToEnd, DifferentialEquationBlock) {
  const Calculation run = calculate(
      "Given\n(-EQUALS (-DERIVATIVE (-lambda (t) (y t)) t) (-NEG (y t)))\n(-EQUALS (y 0) 1)\n"
      "(-DEFINE y (ODESolve 0 1 0 0 t 2))\n(-EVAL (y 1))\n"
      "Given\n(-EQUALS (-DERIVATIVE (-lambda (t) (u t)) t) (v t))\n"
      "(-EQUALS (-DERIVATIVE (-lambda (t) (v t)) t) (-NEG (u t)))\n(-EQUALS (u 0) 0)\n(-EQUALS (v 0) 1)\n"
      "(-DEFINE (-mkMatrix 2 1 u v) (ODESolve 0 1 0 0 (-mkMatrix 2 1 u v) t 2 200))\n(-EVAL (u 1))\n");
  EXPECT_NEAR(number(run.values.at(5)), std::exp(-1.0), 1e-4) << run.output;
  EXPECT_NEAR(number(run.values.at(12)), std::sin(1.0), 1e-4) << run.output;
}

TEST(EndToEnd, DifferentialEquationBlockErrors) {
  const Case cases[] = {
      {"Given\n(-EQUALS (y 0) 1)\n(-DEFINE y (ODESolve 0 1 0 0 t 2))", {{3, "error: ODENoEQ"}}},
      {"(-DEFINE y (ODESolve 0 1 0 0 t 2))", {{1, "error: ODENoGiven"}}},
      {"Given\n(-EQUALS (-POWER (-DERIVATIVE (-lambda (t) (y t)) t) 2) 1)\n(-EQUALS (y 0) 1)\n"
       "(-DEFINE y (ODESolve 0 1 0 0 t 2))",
       {{4, "error: ODECouldNotSolveForDeriv"}}},
      {"Given\n(-EQUALS (-DERIVATIVE (-lambda (t) (y t)) t) 1)\n(-DEFINE y (ODESolve 0 1 0 0 t 2))",
       {{3, "error: ODETooFewInit"}}},
      {"Given\n(-EQUALS (-DERIVATIVE (-lambda (t) (u t)) t) 1)\n(-EQUALS (u 0) 1)\n"
       "(-DEFINE (-mkMatrix 2 1 u v) (ODESolve 0 1 0 0 (-mkMatrix 2 1 u v) t 2))",
       {{4, "error: ODEBadBlock"}}},
  };
  expect_values("ODE blocks", cases, std::size(cases));
}

TEST(EndToEnd, SymbolicEvaluation) {
  void* engine = nullptr;
  if (FAILED(ts::create_object("VavodEredur.AdudaRedavo11", ITsxComponent::iid, &engine)))
    TS_SKIP_WITHOUT("the symbolic engine");
  static_cast<ITsxComponent*>(engine)->Release();
  const Calculation run = calculate(
      "(-EVAL (-SYMBOLIC_EVAL (-DERIVATIVE (-lambda (x) (-POWER x 3)) x)))\n"
      "(-EVAL (-SYMBOLIC_EVAL (-div 6 4)))",
      {}, true);
  EXPECT_EQ(run.values.at(1), "(-mult 3 (-POWER x 2))") << run.output;
  EXPECT_EQ(run.values.at(2), "(-div 3 2)");
}

TEST(EndToEnd, IndefiniteIntegralsOfFunctions) {
  void* engine = nullptr;
  if (FAILED(ts::create_object("VavodEredur.AdudaRedavo11", ITsxComponent::iid, &engine)))
    TS_SKIP_WITHOUT("the symbolic engine");
  static_cast<ITsxComponent*>(engine)->Release();
  // The integral of a function from the kernel, as a function of the same parameter.
  const Calculation run = calculate(
      "(-DEFINE f (-lambda (t) (-POWER t 2)))\n(-DEFINE F (Int f))\n(-EVAL (F 3))\n"
      "(-EVAL ((-INDEFINTEG (-lambda (x) (cos x))) 0.5))\n"
      "(-EVAL ((Int (-lambda (x) (-mult 2 x))) 3))\n",
      {}, true);
  EXPECT_NEAR(number(run.values.at(3)), 9, 1e-12) << run.output;
  EXPECT_NEAR(number(run.values.at(4)), std::sin(0.5), 1e-12) << run.output;
  EXPECT_NEAR(number(run.values.at(5)), 9, 1e-12) << run.output;
}

TEST(EndToEnd, RecalculationAfterUpdateAndRemove) {
  tsrycalc::CalcOptions trace;
  trace.trace = true;
  const Calculation run = calculate(
      "(-DEFINE x1 1)\n(-DEFINE x2 (-plus x1 1))\n(-DEFINE y 10)\n"
      "(-EVAL x2)\n(-EVAL y)\n(-EVAL (-plus x2 y))\n@print\n"
      "@update 1 (-DEFINE x1 5)\n@print\n@remove 3\n@print\n",
      trace);
  // After the update only the dependants of x1 go out of date and are calculated again.
  const std::string& out = run.output;
  const size_t update = out.find("6: 12\n") + 6;
  const size_t removal = out.find("6: 16\n");
  ASSERT_NE(removal, std::string::npos) << out;
  const std::string after_update = out.substr(update, removal - update);
  for (const char* line : {"changed 2 0\n", "changed 4 0\n", "changed 6 0\n", "changed 4 1\n",
                           "changed 6 1\n", "4: 6\n", "5: 10\n"})
    EXPECT_NE(after_update.find(line), std::string::npos) << line << " in\n" << after_update;
  for (const char* line : {"changed 3 0\n", "changed 5 0\n", "changed 3 1\n", "changed 5 1\n"})
    EXPECT_EQ(after_update.find(line), std::string::npos) << line << " in\n" << after_update;
  // Removing y changes its readers, which now miss it.
  const std::string after_removal = out.substr(removal + 6);
  EXPECT_NE(after_removal.find("changed 5 0\n"), std::string::npos) << after_removal;
  EXPECT_EQ(after_removal.find("changed 4 0\n"), std::string::npos);
  EXPECT_NE(after_removal.find("5: error: undefined variable: y\n"), std::string::npos);
  EXPECT_NE(after_removal.find("4: 6\n"), std::string::npos);
}

// Definitions calculated again after an edit above them (their programs may be used again):
// every answer is that of the edited worksheet.
TEST(EndToEnd, RecalculationAfterAnEditGivesTheNewAnswers) {
  const Case cases[] = {
      {"(-DEFINE x1 1)\n(-DEFINE x2 (-plus x1 1))\n(-DEFINE x3 (-mult x2 2))\n"
       "(-EVAL x3)\n(-EVAL (-lthan x3 5))\n@print\n@update 1 (-DEFINE x1 5)\n@print\n",
       {{4, "12"}, {5, "0"}}},
      {"(-DEFINE x1 1)\n(-DEFINE z (-mult x1 (-mult 2 m)))\n(-EVAL z)\n@print\n"
       "@update 1 (-DEFINE x1 5)\n@print\n",
       {{3, "10 m"}}},
      {"(-DEFINE x1 1)\n(-DEFINE y (-plus (sin x1) (-sqrt x1)))\n(-EVAL y)\n@print\n"
       "@update 1 (-DEFINE x1 4)\n@print\n",
       {{3, "1.2431975046920718"}}},
      // A definition of a name the built-ins know takes their place where it is visible.
      {"(-DEFINE a 1)\n(-DEFINE b 0)\n(-DEFINE y (sin a))\n(-EVAL y)\n@print\n"
       "@update 2 (-DEFINE sin (-lambda (t) (-mult t 10)))\n@print\n",
       {{4, "10"}}},
      {"(-DEFINE M (-mkMatrix 2 1 4 2))\n(-DEFINE k 0)\n(-EVAL (-SUBSCRIPT M (k)))\n@print\n"
       "@update 2 (-DEFINE k 1)\n@print\n@set ORIGIN 1\n@print\n",
       {{3, "4"}}},
  };
  expect_values("recalculated", cases, std::size(cases));
}

// A definition that reads a random number draws a new one each time it is calculated again.
TEST(EndToEnd, RecalculationDrawsNewRandomNumbers) {
  const Calculation run = calculate(
      "(-DEFINE x1 0)\n(-DEFINE y (-plus (rnd 1) x1))\n(-EVAL y)\n@print\n"
      "@update 1 (-DEFINE x1 0)\n@print\n");
  const std::string& out = run.output;
  const size_t first = out.find("3: ");
  const size_t second = out.find("3: ", first + 1);
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_NE(out.substr(first, out.find('\n', first) - first),
            out.substr(second, out.find('\n', second) - second))
      << out;
}

TEST(EndToEnd, GlobalDefinitions) {
  const Calculation run = calculate("(-EVAL (-mult g 2))\n(-GLOBEQ g 21)\n(-DEFINE g 1)\n(-EVAL g)");
  EXPECT_EQ(run.values.at(1), "42") << run.output;
  EXPECT_EQ(run.values.at(4), "1");
}

}  // namespace
}  // namespace tsrycalc_test
