// Definitions of elements over range variables through the engine object: the order of the
// passes, the result's start and size, values listed per pass, and the failures that end the
// loop with the definition's value.
#include <vector>

#include "legacy_fixture.h"

namespace legacy_test {
namespace {

class RangeDefinitions : public LegacyEngineTest {
 protected:
  void SetUp() override {
    LegacyEngineTest::SetUp();
    define("i", "(-range 0 1)");
    define("n", "(-range 0 2)");
    define("d", "(-range 3 0)");
  }
  // Defines lhs := rhs and answers the defined name's value.
  std::string element_definition(const char* lhs, const char* rhs, const char* name) {
    define(lhs, rhs);
    return calc(name);
  }
};

TEST_F(RangeDefinitions, ValuesOfTheDefinedMatrix) {
  define("c", "(-mkMatrix 1 1 0)");
  define("v", "(-mkMatrix 3 1 1 2 3)");
  const struct {
    const char* lhs;
    const char* rhs;
    const char* name;
    const char* value;
  } cases[] = {
      // Every pass sees the elements before it: the last range varies fastest.
      {"(-SUBSCRIPT c (i n))", "(-plus 1 (max c))", "c", "[1 2 3;4 5 6]"},
      // Sized from the descending range's start; assigned from 3 down.
      {"(-SUBSCRIPT w (d))", "(-mult d 10)", "w", "[0;10;20;30]"},
      // Rows that the extreme values do not reach grow the result.
      {"(-SUBSCRIPT M ((-sub 3 n) i))", "(-plus (-mult n 10) i)", "M", "[0 0;20 21;10 11;0 1]"},
      // Columns of a matrix over a range.
      {"(-SUBSCRIPT K (.. n))", "(-mkMatrix 2 1 n (-mult n n))", "K", "[0 1 2;0 1 4]"},
      // A program of the right side that assigns into the target changes its own copy only.
      {"(-SUBSCRIPT v (n))", "(-sequence ((-localassign (-SUBSCRIPT v (0)) 100) n))", "v", "[0;1;2]"},
      // Values listed one per pass: fewer than the passes stop early, more are left over.
      {"(-SUBSCRIPT L (n))", "(-BogusArraySelect 5 6)", "L", "[5;6]"},
      {"(-SUBSCRIPT L2 (i))", "(-BogusArraySelect 5 6 7 8)", "L2", "[5;6]"},
      // A right side with no value (what the until check answers once "until" has fired) ends
      // the loop quietly with the elements assigned so far.
      {"(-SUBSCRIPT u (n))", "(if (-lthan n 2) (-mult n 10) -not_available)", "u", "[0;10]"},
      // No range: one assignment.
      {"(-SUBSCRIPT e (1 2))", "7", "e", "[0 0 0;0 0 7]"},
  };
  for (const auto& c : cases) EXPECT_EQ(element_definition(c.lhs, c.rhs, c.name), c.value) << c.lhs << " := " << c.rhs;
}

// A range defined in the script's form or in the worksheet's (-NUMERIC_EVAL (-range ...)),
// stepped or not, is a range variable: evaluations reading it loop over its values, also
// when they are added before anything is calculated, as a worksheet's regions are.
TEST_F(RangeDefinitions, RangeVariablesInEveryForm) {
  const struct {
    const char* name;
    const char* range;
    const char* read;
    const char* values;
  } cases[] = {
      {"s1", "(-range 1 1.5 3)", "s1", "[1;1.5;2;2.5;3]"},
      {"s2", "(-NUMERIC_EVAL (-range 1 1.5 3))", "s2", "[1;1.5;2;2.5;3]"},
      {"s3", "(-NUMERIC_EVAL (-range 1 3))", "s3", "[1;2;3]"},
      {"s4", "(-NUMERIC_EVAL (-range 0 2))", "(-mult s4 10)", "[0;10;20]"},
  };
  std::vector<int32_t> reads;
  for (const auto& c : cases) {
    define(c.name, c.range);
    reads.push_back(eval(c.read));
  }
  // A value that only holds a range somewhere is no range variable.
  define("p", "(-NUMERIC_EVAL (-mkList (-range 0 2) 5))");
  const int32_t whole = eval("p");
  for (size_t k = 0; k < reads.size(); ++k) EXPECT_EQ(value(reads[k]), cases[k].values) << cases[k].range;
  EXPECT_EQ(value(whole).rfind("[", 0), std::string::npos) << value(whole);
}

// Each pass binds numbers of its own: a function made by the right side keeps its pass's
// value.
TEST_F(RangeDefinitions, FunctionsKeepTheirPass) {
  define("(-SUBSCRIPT f (n))", "(-lambda (x) (-plus x (-mult n 100)))");
  EXPECT_EQ(calc("((-SUBSCRIPT f (0)) 1)"), "1");
  EXPECT_EQ(calc("((-SUBSCRIPT f (2)) 1)"), "201");
}

// An error while the result is sized, or of a pass, is the definition's value, and the
// worksheet goes on calculating after it.
TEST_F(RangeDefinitions, FailuresAreTheDefinitionsValue) {
  const struct {
    const char* lhs;
    const char* rhs;
    const char* name;
    const char* value;
  } cases[] = {
      {"(-SUBSCRIPT a ((-div 1 (-sub n 2))))", "n", "a", "<singularity>"},
      {"(-SUBSCRIPT b ((-sub n 5)))", "n", "b", "<index out of bounds>"},
      {"(-SUBSCRIPT b2 ((-sub 1 n)))", "n", "b2", "<index out of bounds>"},
      {"(-SUBSCRIPT q ((-plus n 0.5)))", "n", "q", "<must be integer>"},
      {"(-SUBSCRIPT r (n))", "(-div 1 (-sub n 1))", "r", "<singularity>"},
      {"(-SUBSCRIPT t (n))", "(-plus n nothing)", "t", "<undefined variable>"},
      // 4,000 rows of a start matrix and 6,001 columns: beyond the element limit before any
      // element is reserved.
      {"(-SUBSCRIPT s (0 (-mult n 3000)))", "1", "s", "<out of memory>"},
  };
  define("s", "(-mkMatrix 1 1 0)");
  define("(-SUBSCRIPT s ((-mult i 3999)))", "1");
  for (const auto& c : cases) {
    EXPECT_EQ(element_definition(c.lhs, c.rhs, c.name), c.value) << c.lhs << " := " << c.rhs;
    EXPECT_EQ(calc("(-plus 1 2)"), "3") << c.lhs << " := " << c.rhs;
  }
}

// "until" ends the loop of its own definition, keeping the elements before the pass whose
// condition turned negative; the definitions calculated after it (each a run of its own) and a
// recalculation of the same definition run in full.
TEST_F(RangeDefinitions, UntilEndsOnlyTheLoopOfItsRun) {
  define("r", "(-range 0 5)");
  const int32_t x = define("(-SUBSCRIPT x (r))", "(until (-sub 2 r) (-mult r 10))");
  EXPECT_EQ(calc("x"), "[0;10;20]");
  EXPECT_EQ(element_definition("(-SUBSCRIPT y (r))", "(-mult r 2)", "y"), "[0;2;4;6;8;10]");
  EXPECT_EQ(calc("(-Get_the_stupid_until_global 1)"), "0");
  EXPECT_EQ(calc("(-stupid_idiot_untilcheck 5)"), "5");
  // A listed value that fires "until" is assigned, and its pass is the last.
  EXPECT_EQ(element_definition("(-SUBSCRIPT L (r))", "(-BogusArraySelect 5 (until -1 6) 7)", "L"), "[5;6]");
  // A condition that never turns negative stops nothing.
  EXPECT_EQ(element_definition("(-SUBSCRIPT z (r))", "(until 0 r)", "z"), "[0;1;2;3;4;5]");
  // The definition calculated again, after another one fired "until" in between.
  engine_->update(x, definition("(-SUBSCRIPT x (r))", "(until (-sub 3 r) (-mult r 10))"));
  EXPECT_EQ(calc("x"), "[0;10;20;30]");
  EXPECT_EQ(element_definition("(-SUBSCRIPT w (n))", "n", "w"), "[0;1;2]");
}

TEST_F(RangeDefinitions, InterruptionEndsTheLoop) {
  interruption_->stop_after = 0;
  EXPECT_EQ(element_definition("(-SUBSCRIPT u (n))", "n", "u"), "<interrupted>");
}

}  // namespace
}  // namespace legacy_test
