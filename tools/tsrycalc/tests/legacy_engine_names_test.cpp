// The engine of version 9 end to end: chained comparisons, logical operators, recursion through
// nested and unit-named calls, the implicit arguments of built-ins and which definitions a name
// sees. Each case runs on engine 9, and on engine 10 where both engines answer the same.
#include <map>
#include <string>

#include "calc_fixture.h"

namespace tsrycalc_test {
namespace {

struct NamesCase {
  const char* name;
  const char* script;
  std::map<int, std::string> values;
  bool both_engines;  // engine 10 answers the same
};

void expect_cases(const NamesCase* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    for (int engine : {9, 10}) {
      if (engine == 10 && !cases[i].both_engines) continue;
      tsrycalc::CalcOptions options;
      options.engine = engine;
      const Calculation run = calculate(cases[i].script, options);
      for (const auto& [line, text] : cases[i].values)
        EXPECT_EQ(run.values.count(line) ? run.values.at(line) : "(none)", text)
            << cases[i].name << ", line " << line << ", engine " << engine << ":\n" << run.output;
    }
  }
}

// a < b < c is (a < b) and (b < c), never (a < b) < c: 3 < 2 < 4 is false.
TEST(LegacyEngineNames, ChainedComparisonsCompareNeighbours) {
  const NamesCase cases[] = {
      {"two operators",
       "(-EVAL (-lthan (-lthan 1 2) 3))\n(-EVAL (-lthan (-lthan 3 2) 4))\n(-EVAL (-LTEQ (-lthan 1 5) 3))\n"
       "(-EVAL (-GTEQ (-gthan 5 3) 3))\n(-EVAL (-EQUALS (-EQUALS 2 2) 2))\n(-EVAL (-NOTEQUALS (-lthan 1 2) 2))\n",
       {{1, "1"}, {2, "0"}, {3, "0"}, {4, "1"}, {5, "1"}, {6, "0"}},
       true},
      {"three operators and a single one",
       "(-EVAL (-lthan (-lthan (-lthan 1 2) 3) 2))\n(-EVAL (-lthan (-lthan (-lthan 1 2) 3) 4))\n"
       "(-EVAL (-lthan 2 1))\n",
       {{1, "0"}, {2, "1"}, {3, "0"}},
       true},
      {"in a function, with units",
       "(-DEFINE within (-lambda (x) (-LTEQ (-LTEQ 0 x) 1)))\n(-EVAL (within 0.5))\n(-EVAL (within 2))\n"
       "(-EVAL (-lthan (-lthan (-mult 1 m) (-mult 2 m)) (-mult 3 m)))\n",
       {{2, "1"}, {3, "0"}, {4, "1"}},
       true},
      // Engine 10 compares the values alone here.
      {"operands of different units",
       "(-EVAL (-lthan (-lthan (-mult 1 m) (-mult 2 s)) (-mult 3 m)))\n",
       {{1, "error: incompatible units"}},
       false},
  };
  expect_cases(cases, std::size(cases));
}

// "-and" does not evaluate its second operand when the first is false, nor "-or" when it is
// true; inside "-vectorize" both apply element by element.
TEST(LegacyEngineNames, AndAndOr) {
  const NamesCase cases[] = {
      {"values",
       "(-EVAL (-and 1 1))\n(-EVAL (-and 1 0))\n(-EVAL (-or 0 0))\n(-EVAL (-or 0 2))\n",
       {{1, "1"}, {2, "0"}, {3, "0"}, {4, "1"}},
       true},
      {"short circuit",
       "(-EVAL (-and 0 (-div 1 0)))\n(-EVAL (-or 1 (-div 1 0)))\n(-EVAL (-and 1 (-div 1 0)))\n",
       {{1, "0"}, {2, "1"}, {3, "error: singularity"}},
       true},
      {"in a function and element by element",
       "(-DEFINE inside (-lambda (x) (-and (-gthan x 0) (-lthan x 10))))\n(-EVAL (inside 5))\n"
       "(-EVAL (inside 15))\n(-EVAL (inside -1))\n"
       "(-EVAL (-vectorize (-or (-mkMatrix 3 1 1 0 0) (-mkMatrix 3 1 0 1 0))))\n",
       {{2, "1"}, {3, "0"}, {4, "0"}, {5, "(-mkMatrix 3 1 1 1 0)"}},
       true},
  };
  expect_cases(cases, std::size(cases));
}

TEST(LegacyEngineNames, RecursionThroughNestedAndUnitNamedCalls) {
  const NamesCase cases[] = {
      {"a call inside the arguments of another",
       "(-DEFINE k2 (-lambda (m n) (if (-EQUALS m 0) n (k2 (-sub m 1) (k2 0 n)))))\n(-EVAL (k2 0 1))\n"
       "(-EVAL (k2 3 1))\n(-EVAL (k2 2 (-mult 5 kg)))\n",
       {{2, "1"}, {3, "1"}, {4, "5 kg"}},
       true},
      {"Ackermann",
       "(-DEFINE ack (-lambda (m n) (if (-EQUALS m 0) (-plus n 1) (if (-EQUALS n 0) (ack (-sub m 1) 1) "
       "(ack (-sub m 1) (ack m (-sub n 1)))))))\n(-EVAL (ack 2 3))\n",
       {{2, "9"}},
       true},
      {"functions named like units",
       "(-DEFINE m (-lambda (n) (if (-lthan n 1) 0 (-plus n (m (-sub n 1))))))\n(-EVAL (m 4))\n"
       "(-DEFINE ft (-lambda (n) (if (-lthan n 2) 1 (-mult n (ft (-sub n 1))))))\n(-EVAL (ft 5))\n"
       "(-EVAL (-mult 2 s))\n",
       {{2, "10"}, {4, "120"}, {5, "2 s"}},
       true},
  };
  expect_cases(cases, std::size(cases));
}

// A name reads the definition above the request: a function defined before a name does not see
// it, and a later definition of a name it reads does not change it.
TEST(LegacyEngineNames, DefinitionsBelowAreNotSeen) {
  const NamesCase cases[] = {
      {"a function above the name it reads",
       "(-DEFINE f (-lambda (x) (-plus x a)))\n(-DEFINE a 1)\n(-EVAL (f 2))\n(-EVAL (-plus a 1))\n",
       {{3, "error: undefined variable: a"}, {4, "2"}},
       true},
      {"a definition of the name below",
       "(-DEFINE a 1)\n(-DEFINE f (-lambda (x) (-plus x a)))\n(-DEFINE a 100)\n(-EVAL (f 2))\n(-EVAL a)\n",
       {{4, "3"}, {5, "100"}},
       true},
      {"an evaluation above a definition",
       "(-EVAL (-plus b 1))\n(-DEFINE b 2)\n(-EVAL (-plus b 1))\n",
       {{1, "error: undefined variable: b"}, {3, "3"}},
       true},
      {"a name defined above later on",
       "(-DEFINE z 0)\n(-DEFINE f (-lambda (x) (-plus x a)))\n(-EVAL (f 2))\n(-DEFINE a 5)\n"
       "@update 1 (-DEFINE a 1)\n",
       {{3, "3"}},
       true},
      {"mutual recursion needs the other function above",
       "(-DEFINE ev (-lambda (n) (if (-EQUALS n 0) 1 (od (-sub n 1)))))\n"
       "(-DEFINE od (-lambda (n) (if (-EQUALS n 0) 0 (ev (-sub n 1)))))\n(-EVAL (ev 4))\n(-EVAL (od 3))\n",
       {{3, "error: undefined variable: od"}, {4, "error: undefined variable: od"}},
       true},
  };
  expect_cases(cases, std::size(cases));
}

// TOL and ORIGIN defined in the worksheet reach the built-ins that take them without an
// argument, as they reach the names read directly.
TEST(LegacyEngineNames, WorksheetSettingsReachImplicitArguments) {
  const NamesCase cases[] = {
      {"ORIGIN",
       "(-DEFINE v (-mkMatrix 3 1 5 6 7))\n(-EVAL (last v))\n(-DEFINE ORIGIN 1)\n(-EVAL (last v))\n"
       "(-EVAL (-SUBSCRIPT v (1)))\n(-DEFINE lv (-lambda (w) (last w)))\n(-EVAL (lv v))\n"
       // passed as a value
       "(-DEFINE ap (-lambda (g w) (g w)))\n(-EVAL (ap last v))\n",
       {{2, "2"}, {4, "3"}, {5, "5"}, {7, "3"}, {9, "3"}},
       true},
      {"TOL",
       "(-DEFINE a (-mkMatrix 3 1 1 2 3))\n(-DEFINE b (-mkMatrix 3 1 10 20 30))\n(-EVAL (lookup 1.05 a b))\n"
       "(-DEFINE TOL 0.1)\n(-EVAL (lookup 1.05 a b))\n(-DEFINE A (-mkMatrix 2 2 2 0 0 3))\n"
       "(-DEFINE ev (eigenvals A))\n(-EVAL ev)\n",
       {{3, "error: no match"}, {5, "(-mkMatrix 1 1 10)"}, {8, "(-mkMatrix 2 1 2 3)"}},
       true},
  };
  expect_cases(cases, std::size(cases));
}

}  // namespace
}  // namespace tsrycalc_test
