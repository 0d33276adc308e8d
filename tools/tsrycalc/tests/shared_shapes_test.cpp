// Definitions of one shape (x3 := x2 + 1, x4 := x3 + 1) run one compiled program under their
// own names: their answers, their edits and their errors, each at its own definition.
#include "calc_fixture.h"

namespace tsrycalc_test {
namespace {

void expect_shared_printed(const char* script, const std::map<int, std::string>& values) {
  const Calculation run = calculate(script);
  for (const auto& [k, text] : values)
    EXPECT_EQ(printed(run, k), text) << "request " << k << " of\n" << script << "\n" << run.output;
}

TEST(SharedShapes, AChainAnswersAndFollowsItsEdits) {
  expect_shared_printed(
      "(-DEFINE x1 1)\n(-DEFINE x2 (-plus x1 1))\n(-DEFINE x3 (-plus x2 1))\n"
      "(-DEFINE x4 (-plus x3 1))\n(-EVAL x4)\n@print\n"
      "@update 1 (-DEFINE x1 10)\n@print\n"
      "@update 3 (-DEFINE x3 (-mult x2 3))\n@print\n",
      {{5, "34"}});
  expect_shared_printed(
      "(-DEFINE x1 1)\n(-DEFINE x2 (-plus x1 1))\n(-DEFINE x3 (-plus x2 1))\n(-EVAL x3)\n@print\n"
      "@update 1 (-DEFINE x1 5)\n@print\n",
      {{4, "7"}});
}

// Names are numbered by their first use: a - b and b - a are one shape, a * a another.
TEST(SharedShapes, EachDefinitionReadsItsOwnNames) {
  expect_shared_printed(
      "(-DEFINE a 1)\n(-DEFINE b 10)\n"
      "(-DEFINE p (-sub a b))\n(-DEFINE q (-sub b a))\n"
      "(-DEFINE r (-mult a a))\n(-DEFINE s (-mult a b))\n(-DEFINE t (-mult b b))\n"
      "(-EVAL p)\n(-EVAL q)\n(-EVAL r)\n(-EVAL s)\n(-EVAL t)\n@print\n",
      {{8, "-9"}, {9, "9"}, {10, "1"}, {11, "10"}, {12, "100"}});
}

// An error of a shared program names its own definition's names and is hung at its own place
// (a wrong place loses the argument's description).
TEST(SharedShapes, ErrorsBelongToTheirOwnDefinitions) {
  expect_shared_printed(
      "(-DEFINE t \"text\")\n(-DEFINE y (sin t))\n(-DEFINE z (sin t))\n"
      "(-DEFINE p (-plus q 1))\n(-DEFINE p2 (-plus q2 1))\n"
      "(-DEFINE f (-plus t 1))\n(-DEFINE g (-plus t 1))\n@print\n",
      {{2, "error: XfnMustBeScalarOrVector (argument 1 of sin)"},
       {3, "error: XfnMustBeScalarOrVector (argument 1 of sin)"},
       {4, "error: undefined variable: q"},
       {5, "error: undefined variable: q2"},
       {6, "error: XfnMustBeScalarOrArray (argument 1 of -plus)"},
       {7, "error: XfnMustBeScalarOrArray (argument 1 of -plus)"}});
}

}  // namespace
}  // namespace tsrycalc_test
