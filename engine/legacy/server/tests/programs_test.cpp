// Programs through the engine object: sequences and the last-value rule, if blocks, loops,
// jumps, error traps, local assignment, subscripts and ranges.
#include <cfenv>

#include "legacy_fixture.h"

namespace legacy_test {
namespace {

struct Case {
  const char* expression;
  const char* expected;
};

class Programs : public LegacyEngineTest {
 protected:
  void check(const Case* cases, size_t n) {
    for (size_t k = 0; k < n; ++k) EXPECT_EQ(calc(cases[k].expression), cases[k].expected) << cases[k].expression;
  }
};

TEST_F(Programs, IfBlocksFireEveryTrueClause) {
  define("blk", "(-lambda (a) (-ifblock ((1 (-gthan a 0)) (2 (-gthan a 1))) 3))");
  define("bare", "(-lambda (a) (-ifblock ((1 (-gthan a 0))) -not_available))");
  define("cut", "(-lambda (a) (-ifblock ((1 (-gthan a 0)) 5 (2 (-gthan a 1))) 3))");
  const Case cases[] = {
      {"(blk 5)", "2"},                                      // both fire, the later wins
      {"(blk -1)", "3"},                                     // none fires: the otherwise
      {"(bare -1)", "0"},                                    // neither: the last condition's value
      {"(cut 5)", "1"},                                      // clauses after one of another shape are dropped
      {"(-ifblock ((1 (-mkMatrix 1 1 1))) 0)", "<must be scalar>"},
      {"(if (-mkMatrix 1 1 1) 1 2)", "<must be scalar>"},
  };
  check(cases, std::size(cases));
}

TEST_F(Programs, SequencesKeepTheLastValue) {
  const Case cases[] = {
      {"(-sequence ((-localassign q 3) (-mult q 2)))", "6"},
      {"(-sequence ((-localassign q 3) -not_available))", "3"},  // the assignment's value stays
      {"(-sequence ())", "<invalid>"},
      {"(-sequence 5)", "<Argument to sequence must be a list.>"},
      {"(-sequence ((-localassign (-mkMatrix 1 2 a b) (-mkMatrix 1 2 5 6)) (-plus a b)))", "11"},
      {"(-sequence ((-localassign (-mkMatrix 2 2 a b c) (-mkMatrix 2 2 1 2 3 4)) (-mkMatrix 1 3 a b c)))", "[1 2 3]"},
  };
  check(cases, std::size(cases));
}

// The temporary of a destructuring assignment lives in the innermost frame: an inner function
// that destructures too never writes the outer one's.
TEST_F(Programs, TemporariesLiveInTheInnermostFrame) {
  define("f", "(-lambda (x) (-sequence ((-localassign (-mkMatrix 1 2 a b) (-mkMatrix 1 2 x 2)) "
              "(-localassign g (-lambda (y) (-sequence ((-localassign (-mkMatrix 1 2 c d) (-mkMatrix 1 2 y 3)) "
              "(-plus c d))))) (-plus (g 10) (-mult (-plus a b) 100)))))");
  EXPECT_EQ(calc("(f 1)"), "313");
}

TEST_F(Programs, LoopsOverRangesMatricesNumbersAndLists) {
  define("sum", "(-lambda (r) (-sequence ((-localassign s 0) (-for i r (-localassign s (-plus s i))) s)))");
  define("count", "(-lambda (r) (-sequence ((-localassign s 0) (-for i r (-localassign s (-plus s 1))) s)))");
  define("order", "(-lambda (m) (-sequence ((-localassign s 0) (-for i m (-localassign s (-plus (-mult s 10) i))) s)))");
  const Case cases[] = {
      {"(count (-range 1 1.5 2))", "3"},
      {"(count (-range 1 3 10))", "5"},
      {"(count (-range 0 0.3 1))", "4"},
      {"(count (-range 0 0.1 1))", "11"},   // 1 is reached although the sum only comes close
      {"(sum (-range 0 0.1 1))", "5.5"},
      {"(count (-range 5 4 1))", "5"},
      // Ranges are refused where they are made: a next value equal to the start, a step away
      // from the stop, a complex bound.
      {"(count (-range 5 5 10))", "<illegal range>"},
      {"(count (-range 1 2 0))", "<illegal range>"},
      {"(count (-range 1+2i 2 3))", "<must be real>"},
      {"(order (-mkMatrix 2 2 1 2 3 4))", "1324"},  // column by column
      {"(sum 7)", "7"},
      {"(sum (-mkList (-range 1 3) 10))", "16"},
      {"(sum (-mkList \"x\"))", "<illegal context>"},
      {"(sum \"x\")", "<illegal context>"},
      {"(-sequence ((-localassign k 0) (-while (-lthan k 7) (-localassign k (-plus k 1))) k))", "7"},
      {"(-while 1 -break)", "<invalid>"},  // the break carries the last value: none
  };
  check(cases, std::size(cases));
}

TEST_F(Programs, JumpsEndTheirLoopOrFunction) {
  define("first_above", "(-lambda (x) (-sequence ((-for i (-range 1 10) (-ifblock (((-return i) (-gthan i x))) -not_available)) 99)))");
  define("upto", "(-lambda (n) (-sequence ((-localassign s 0) (-for i (-range 1 n) (-sequence ((-localassign s (-plus s i)) (-ifblock ((-break (-gthan s 5))) -not_available)))) s)))");
  define("odd", "(-lambda (n) (-sequence ((-localassign s 0) (-for i (-range 1 n) (-sequence ((-ifblock ((-continue (-lthan (mod i 2) 1))) -not_available) (-localassign s (-plus s i))))) s)))");
  define("nothing", "(-lambda () (-return -not_available))");
  define("after", "(-lambda () (-sequence ((-localassign x 1) (-plus (nothing) 1))))");
  const Case cases[] = {
      {"(first_above 3)", "4"},
      {"(first_above 30)", "99"},
      {"(upto 10)", "6"},
      {"(odd 6)", "9"},
      {"(nothing)", "<invalid>"},
      {"(after)", "<invalid>"},
  };
  check(cases, std::size(cases));
}

TEST_F(Programs, ErrorTrapsCatchErrorsButNotJumps) {
  define("inv", "(-lambda (x) (-onerror (-div 1 x) 7))");
  define("through", "(-lambda () (-sequence ((-localassign s 1) (-while 1 (-onerror -break 5)) s)))");
  const Case cases[] = {
      {"(inv 2)", "0.5"},
      {"(inv 0)", "7"},
      {"(-onerror (-div 1 0) (-div 2 0))", "<singularity>"},
      {"(through)", "1"},
  };
  check(cases, std::size(cases));
}

TEST_F(Programs, SubscriptsReadWithZeroBasedIndices) {
  define("M", "(-mkMatrix 3 4 1 2 3 4 5 6 7 8 9 10 11 12)");
  define("v", "(-mkMatrix 3 1 1 2 3)");
  const Case cases[] = {
      {"(-SUBSCRIPT M (1 2))", "7"},
      {"(-SUBSCRIPT M (.. 2))", "[3;7;11]"},
      {"(-SUBSCRIPT M (1 ..))", "[5 6 7 8]"},
      {"(-SUBSCRIPT M (.. ..))", "[1 2 3 4;5 6 7 8;9 10 11 12]"},
      {"(-SUBSCRIPT v (2.00000000001))", "3"},
      {"(-SUBSCRIPT v (2.001))", "<must be integer>"},
      {"(-SUBSCRIPT v (16000001))", "<must be integer>"},
      {"(-SUBSCRIPT v (1+1i))", "<must be real>"},
      {"(-SUBSCRIPT v (3))", "<index out of bounds>"},
      {"(-SUBSCRIPT v (-1))", "<index out of bounds>"},
      {"(-SUBSCRIPT M (0))", "<must be vector>"},
      {"(-SUBSCRIPT 5 (0))", "<must be matrix>"},
      {"(-SUBSCRIPT M (0 1 2))", "<too many subscripts>"},
      {"(-SUBSCRIPT M 1)", "<Subscript list not found>"},
      // From the last subscript to the first; negative indices are refused once all are read.
      {"(-SUBSCRIPT M ((-div 1 0) -1))", "<singularity>"},
      {"(-SUBSCRIPT M (-1 (-div 1 0)))", "<singularity>"},
  };
  check(cases, std::size(cases));
}

TEST_F(Programs, OriginShiftsEverySubscript) {
  define("v", "(-mkMatrix 3 1 1 2 3)");
  define("ORIGIN", "1");
  EXPECT_EQ(calc("(-SUBSCRIPT v (1))"), "1");
  EXPECT_EQ(calc("(-SUBSCRIPT v (3))"), "3");
  EXPECT_EQ(calc("(-SUBSCRIPT v (0))"), "<index out of bounds>");
}

TEST_F(Programs, ElementAssignmentNeverChangesAShared) {
  define("G", "(-mkMatrix 2 1 1 2)");
  define("set", "(-lambda (m) (-sequence ((-localassign (-SUBSCRIPT m (0)) 9) m)))");
  define("grow", "(-lambda (n) (-sequence ((-for i (-range 0 n) (-localassign (-SUBSCRIPT w (i)) (-mult i i))) w)))");
  define("copyG", "(-lambda () (-sequence ((-localassign (-SUBSCRIPT G (1)) 5) G)))");
  define("col", "(-lambda () (-sequence ((-localassign (-SUBSCRIPT w (.. 1)) (-mkMatrix 2 1 3 4)) w)))");
  const Case cases[] = {
      {"(set G)", "[9;2]"},
      {"G", "[1;2]"},             // the argument was copied, not changed
      {"(grow 3)", "[0;1;4;9]"},  // a free name starts as a 1x1 zero matrix and grows
      {"(copyG)", "[1;5]"},
      {"G", "[1;2]"},
      {"(col)", "[0 3;0 4]"},
      {"(-sequence ((-localassign (-SUBSCRIPT (-SUBSCRIPT N (0)) (0)) 1) N))", "<IllegalLValue>"},
  };
  check(cases, std::size(cases));
}

// A failed element assignment changes nothing: one index on a row is refused before the row
// grows or is copied.
TEST_F(Programs, AFailedElementAssignmentChangesNothing) {
  const Case cases[] = {
      {"(-sequence ((-localassign v (-mkMatrix 1 3 1 2 3)) (-localassign (-SUBSCRIPT v (3)) 1)))", "<must be vector>"},
      {"(-sequence ((-localassign v (-mkMatrix 1 3 1 2 3)) (-onerror (-localassign (-SUBSCRIPT v (3)) 1) 0) v))",
       "[1 2 3]"},
      {"(-sequence ((-localassign v (-mkMatrix 1 3 1 2 3)) (-onerror (-localassign (-SUBSCRIPT v ((-div 1 0))) 1) 0) "
       "v))",
       "[1 2 3]"},
      {"(-sequence ((-localassign M 0) (-localassign (-SUBSCRIPT M (2 3)) 7) M))", "[0 0 0 0;0 0 0 0;0 0 0 7]"},
      // A negative index is refused before the subscripts before it are evaluated.
      {"(-sequence ((-localassign (-SUBSCRIPT w ((-div 1 0) -1)) 1)))", "<index out of bounds>"},
      {"(-sequence ((-localassign (-SUBSCRIPT w (-1 (-div 1 0))) 1)))", "<singularity>"},
      // A destructuring target of no sensible shape.
      {"(-sequence ((-localassign (-mkMatrix 1 1e31 a b) (-mkMatrix 1 2 5 6)) a))", "<cannot be defined>"},
  };
  check(cases, std::size(cases));
}

// A matrix changes in place only while its local holds it alone.
TEST_F(Programs, InPlaceChangesNeverReachACopy) {
  const Case cases[] = {
      {"(-sequence ((-localassign (-SUBSCRIPT a (0)) 1) (-localassign b a) (-localassign (-SUBSCRIPT a (0)) 2) "
       "(-plus (-SUBSCRIPT b (0)) (-mult (-SUBSCRIPT a (0)) 10))))",
       "21"},
      {"(-sequence ((-localassign (-SUBSCRIPT a (0)) 1) (-localassign b (-SUBSCRIPT a (.. ..))) "
       "(-localassign (-SUBSCRIPT a (0)) 2) (-plus (-SUBSCRIPT b (0)) (-mult (-SUBSCRIPT a (0)) 10))))",
       "21"},
      {"(-sequence ((-localassign (-SUBSCRIPT a (0)) 1) (-localassign f (-lambda () (-SUBSCRIPT a (0)))) "
       "(-localassign (-SUBSCRIPT a (0)) 2) (-plus (f) (-mult (-SUBSCRIPT a (0)) 10))))",
       "21"},
      {"(-sequence ((-for k (-range 0 999) (-localassign (-SUBSCRIPT a (k)) k)) (-SUBSCRIPT a (999))))", "999"},
  };
  check(cases, std::size(cases));
}

TEST_F(Programs, ClosuresKeepTheValueOfTheirIteration) {
  define("makers", "(-lambda () (-sequence ((-for j (-range 0 2) (-localassign (-SUBSCRIPT L (j)) (-lambda (x) (-plus x j)))) L)))");
  EXPECT_EQ(calc("((-SUBSCRIPT (makers) (0)) 100)"), "100");
  EXPECT_EQ(calc("((-SUBSCRIPT (makers) (2)) 100)"), "102");
}

TEST_F(Programs, RangeOperatorsOverRangeVariables) {
  define("i", "(-range 1 5)");
  const Case cases[] = {
      {"(-sum_op i (-mult i 2))", "30"},
      {"(-prod_op i i)", "120"},  // the body keeps the number the pack hands in
      {"(-sum_op 3 (-plus i 0))", "<must be range>"},
  };
  check(cases, std::size(cases));
}

TEST_F(Programs, EvaluationsLoopOverTheRangeVariablesTheyRead) {
  const int32_t i = define("i", "(-range 1 3)");
  define("j", "(-range 0 1)");
  const int32_t twice = eval("(-mult i 2)");
  const int32_t both = eval("(-plus (-mult i 10) j)");
  const int32_t summed = eval("(-sum_op i (-mult i 2))");
  EXPECT_EQ(value(twice), "[2;4;6]");
  EXPECT_EQ(value(both), "[10;20;30;11;21;31]");  // the variable read first varies fastest
  EXPECT_EQ(value(summed), "12");                 // the range of a sum is no loop
  EXPECT_EQ(calc("(-SUBSCRIPT (-mkMatrix 3 1 7 8 9) ((-sub i 1)))"), "[7;8;9]");
  // A range edited into a number is no range variable any more.
  ASSERT_EQ(engine_->update(i, definition("i", "4")), S_OK);
  EXPECT_EQ(value(twice), "8");
  EXPECT_EQ(value(both), "[40;41]");
}

TEST_F(Programs, OpCodesOfBuiltInsAndTheConditional) {
  define("M", "(-mkMatrix 2 1 3 4)");
  const Case cases[] = {
      {"(if 0+1i 1 2)", "1"},            // an imaginary part alone is true
      {"(if 0 (-div 1 0) 2)", "2"},      // the branch not taken is never evaluated
      {"(-mult 0 M)", "[0;0]"},          // no short cut: the product's own answer
      {"(-mult 0 nowhere)", "<undefined variable>"},
      {"(-div 0 0)", "0"},                // what the division itself answers
      {"(-mult M 2)", "[6;8]"},
      {"(sin 0)", "0"},
  };
  check(cases, std::size(cases));
}

TEST_F(Programs, SymbolicModeKeepsWhatItCannotCalculate) {
  define("a", "5");
  const Case cases[] = {
      {"(-SYMBOLIC_EVAL (-plus x (-mult a 2)))", "(-plus x 10)"},
      {"(-SYMBOLIC_EVAL (-plus x (-POP_MODE y)))", "<undefined variable>"},  // y read numerically
      {"(-SYMBOLIC_EVAL (-NUMERIC_EVAL x))", "<undefined variable>"},
      {"(-symbolic_switch 1 2)", "2"},
      {"(-SYMBOLIC_EVAL (-symbolic_switch 1 2))", "1"},
      {"(-SYMBOLIC_QUOTE (-mult 2 3))", "6"},
  };
  check(cases, std::size(cases));
}

// "-redef" names an entry by its handle: its value as it stands, and a dependency.
TEST_F(Programs, RedefinitionReferencesReadAnEntryByHandle) {
  const int32_t a = define("a", "5");
  const std::string again = "(-plus (-redef " + std::to_string(a) + ") 1)";
  define("a", again.c_str());
  const int32_t shown = eval("a");
  EXPECT_EQ(value(shown), "6");
  ASSERT_EQ(engine_->update(a, definition("a", "10")), S_OK);
  EXPECT_EQ(value(shown), "11");
  EXPECT_EQ(calc("(-redef 99999)"), "<undefined variable>");
}

// Faults inside a run become error values; the caller's flags are neither cleared nor joined
// by the run's.
TEST_F(Programs, TheRunKeepsTheCallersFloatingPointState) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_INEXACT);
  EXPECT_EQ(calc("(-plus 1e308 1e308)"), "<overflow>");
  EXPECT_EQ(calc("(-div 1 0)"), "<singularity>");
  EXPECT_EQ(calc("(-plus 1 2)"), "3");
  EXPECT_TRUE(std::fetestexcept(FE_INEXACT));
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID));
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace legacy_test
