// Request scripts with functions that reassign their parameters in loops, definitions whose right
// side calls a built-in with hidden arguments, and solve blocks as functions of parameters; each
// on the current engine and, where it answers the same, on engine 9.
#include <initializer_list>

#include "calc_fixture.h"

namespace tsrycalc_test {
namespace {

struct ScriptAnswers {
  const char* script;
  std::map<int, std::string> values;
};

void expect_answers(const char* what, std::initializer_list<ScriptAnswers> cases,
                    std::initializer_list<int> engines) {
  for (const int engine : engines) {
    tsrycalc::CalcOptions options;
    options.engine = engine;
    for (const ScriptAnswers& c : cases) {
      const Calculation run = calculate(c.script, options);
      for (const auto& [k, text] : c.values)
        EXPECT_EQ(run.values.count(k) ? run.values.at(k) : "(not printed)", text)
            << what << ", engine " << engine << ": request " << k << " of\n"
            << c.script << "\n"
            << run.output;
    }
  }
}

TEST(ParametersAndDefinitions, AParameterReassignedInALoopIsReadWithItsNewValue) {
  expect_answers(
      "reassigned parameters",
      {
          // s := s + n before n := n - 1 in a while loop
          {"(-DEFINE f (-lambda (n) (-sequence ((-localassign s 0) (-while (-gthan n 0) "
           "(-sequence ((-localassign s (-plus s n)) (-localassign n (-sub n 1))))) s))))\n"
           "(-EVAL (f 5))",
           {{2, "15"}}},
          // n := if(n < 15, n + 10, n + 1) three times
          {"(-DEFINE e3 (-lambda (n) (-sequence ((-for k (-mkList 1 2 3) (-localassign n (if "
           "(-lthan n 15) (-plus n 10) (-plus n 1)))) n))))\n(-EVAL (e3 6))",
           {{2, "18"}}},
          // the same through an if-block
          {"(-DEFINE e4 (-lambda (n) (-sequence ((-for k (-range 1 3) (-localassign n "
           "(-ifblock (((-plus n 10) (-lthan n 15))) (-plus n 1)))) n))))\n(-EVAL (e4 6))",
           {{2, "18"}}},
          // a digit sum with n := floor(n / 10) ends
          {"(-DEFINE ds (-lambda (n) (-sequence ((-localassign s 0) (-while (-gthan n 0) "
           "(-sequence ((-localassign s (-plus s (-sub n (-mult 10 (floor (-div n 10)))))) "
           "(-localassign n (floor (-div n 10)))))) s))))\n(-EVAL (ds 1234))\n(-EVAL (ds 0))",
           {{2, "10"}, {3, "0"}}},
      },
      {10, 9});
}

// Each definition is the first use of a built-in with a hidden TOL or ORIGIN argument; a plain
// evaluation of one after them still answers.
TEST(ParametersAndDefinitions, DefinitionsCallingBuiltInsWithHiddenArguments) {
  expect_answers(
      "hidden arguments",
      {
          {"(-DEFINE A (-mkMatrix 2 2 2 0 0 3))\n(-DEFINE ev (eigenvals A))\n(-EVAL ev)\n"
           "(-EVAL (eigenvals A))",
           {{3, "(-mkMatrix 2 1 2 3)"}, {4, "(-mkMatrix 2 1 2 3)"}}},
          {"(-DEFINE A (-mkMatrix 2 2 2 0 0 3))\n(-DEFINE g (geninv A))\n(-EVAL g)",
           {{3, "(-mkMatrix 2 2 0.5 0 0 0.3333333333333333)"}}},
          {"(-DEFINE l (last (-mkMatrix 3 1 4 5 6)))\n(-EVAL l)", {{2, "2"}}},
          {"(-DEFINE A (-mkMatrix 2 2 2 0 0 3))\n(-DEFINE h (-lambda (M) (eigenvals M)))\n"
           "(-EVAL (h A))",
           {{3, "(-mkMatrix 2 1 2 3)"}}},
          {"(-DEFINE r (Rkadapt (-mkMatrix 1 1 1) 0 1 10 (-lambda (t y) (-mult -1 y))))\n"
           "(-EVAL (-SUBSCRIPT r (10 1)))",
           {{2, "0.36787944115584825"}}},
          {"(-DEFINE q (Radau (-mkMatrix 1 1 1) 0 1 10 (-lambda (t y) (-mult -1 y))))\n"
           "(-EVAL (-SUBSCRIPT q (10 1)))",
           {{2, "0.3678849292601766"}}},
      },
      {10, 9});
}

TEST(ParametersAndDefinitions, ASolveBlockAsAFunctionOfParameters) {
  expect_answers("solve block function",
                 {
                     {"(-DEFINE x 1)\nGiven\n(-EQUALS (-mult x a) 6)\n(-DEFINE fs (-lambda (a) "
                      "(Find 0 TOL CTOL x)))\n(-EVAL (fs 2))\n(-EVAL (fs 3))",
                      {{5, "3"}, {6, "2"}}},
                 },
                 {10, 9});
}

}  // namespace
}  // namespace tsrycalc_test
