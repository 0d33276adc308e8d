// Definitions of a column over one range variable (v[i := rhs): a right side of numbers, names
// and arithmetic is worked out over the whole range at once, and every answer and error is that
// of the element-by-element loop, which a right side under a condition (here one always true)
// always runs.
#include <sstream>
#include <string>

#include "calc_fixture.h"

namespace tsrycalc_test {
namespace {

struct RangeCase {
  const char* setup;  // requests before the definitions (the range variable among them)
  const char* right;  // the right side, of the range variable i
};

TEST(RangeDefinitions, AColumnOverTheWholeRangeAnswersAsTheLoop) {
  const RangeCase cases[] = {
      {"(-DEFINE i (-range 0 9))", "(-mult i 0.5)"},
      {"(-DEFINE i (-range 0 9))", "(-POWER i 2)"},
      {"(-DEFINE i (-range 0 9))", "(-plus (-div 1 (-plus i 0.5)) (-POWER i 0.5))"},
      {"(-DEFINE i (-range 3 12))", "(-sub 3 (-mult i 1e300))"},
      {"(-DEFINE i (-range 9 0))", "(-mult i i)"},
      {"(-DEFINE i (-range 0 2 8))", "(-div i 3)"},
      {"@set ORIGIN 1\n(-DEFINE i (-range 1 6))", "(-sub (-mult i 7) 0.1)"},
      // Elements the whole range cannot give: a complex one, one past the largest number, a
      // division by zero, indexes that are not whole.
      {"(-DEFINE i (-range 0 9))", "(-POWER (-sub i 4) 0.5)"},
      {"(-DEFINE i (-range 0 9))", "(-mult (-POWER 10 (-mult i 40)) 1e300)"},
      {"(-DEFINE i (-range 0 9))", "(-div 1 (-sub i 4))"},
      {"(-DEFINE i (-range 0 0.5 3))", "(-mult i 2)"},
      // Names: a number, an array (each element an array), a number with a unit, a complex one.
      {"(-DEFINE i (-range 0 9))\n(-DEFINE a 2.5)", "(-sub (-mult a i) a)"},
      {"(-DEFINE i (-range 0 4))\n(-DEFINE a (-mkMatrix 5 1 1 2 3 4 5))", "(-mult a i)"},
      {"(-DEFINE i (-range 0 9))\n(-DEFINE a (-mult 2 m))", "(-mult a i)"},
      {"(-DEFINE i (-range 0 9))\n(-DEFINE a (-mult 2 (-sqrt -1)))", "(-mult (-mult i (-sub i 1)) a)"},
      // A column defined before keeps the elements the range does not reach.
      {"(-DEFINE i (-range 0 5))\n(-DEFINE v (-mkMatrix 8 1 1 2 3 4 5 6 7 8))\n"
       "(-DEFINE w (-mkMatrix 8 1 1 2 3 4 5 6 7 8))",
       "(-mult i 2)"},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.setup) + " / " + c.right);
    const std::string right = c.right;
    const std::string script = std::string("(-DEFINE one 1)\n") + c.setup + "\n" +
                               "(-DEFINE (-SUBSCRIPT v (i)) " + right + ")\n" +
                               "(-DEFINE (-SUBSCRIPT w (i)) (-ts_if one " + right + " 0))\n" +
                               "(-EVAL v)\n(-EVAL w)\n";
    const Calculation run = calculate(script);
    // Requests are numbered without the @ lines: `one`, the setup's, then the two definitions.
    int v = 2;
    std::istringstream setup(c.setup);
    for (std::string line; std::getline(setup, line);) v += line.rfind('@', 0) == 0 ? 0 : 1;
    EXPECT_EQ(printed(run, v), printed(run, v + 1)) << run.output;          // the definitions
    // Their columns (after an error neither is defined, each named in its own message).
    std::string w = printed(run, v + 3);
    if (const size_t at = w.find("undefined variable: w"); at != std::string::npos) w[at + 20] = 'v';
    EXPECT_EQ(printed(run, v + 2), w) << run.output;
    EXPECT_NE(printed(run, v + 2), "(not printed)") << run.output;
  }
}

// Ten thousand elements: the whole range gives the same column as the loop.
TEST(RangeDefinitions, ALongColumnIsTheLoops) {
  const Calculation run = calculate(
      "(-DEFINE i (-range 0 9999))\n"
      "(-DEFINE (-SUBSCRIPT v (i)) (-sub (-POWER i 1.5) (-div i 7)))\n"
      "(-DEFINE (-SUBSCRIPT w (i)) (-ts_if 1 (-sub (-POWER i 1.5) (-div i 7)) 0))\n"
      "(-EVAL v)\n(-EVAL w)\n");
  EXPECT_EQ(printed(run, 4), printed(run, 5));
  EXPECT_NE(printed(run, 4).find("\n  0.8571428571428572\n"), std::string::npos) << printed(run, 4).substr(0, 200);
}

}  // namespace
}  // namespace tsrycalc_test
