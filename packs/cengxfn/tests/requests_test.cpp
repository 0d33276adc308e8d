// Every entry of the pack called by name from a request, as compiled code calls it: the
// interpreting engine finds the built-in through the function manager of the build (the
// current engine's look-up) and calls it with the evaluated arguments.
#include "cengxfn_fixture.h"
#include "stand_in_components.h"

namespace cengxfn_test {
namespace {

class Requests : public CengxfnTest {
 protected:
  void TearDown() override {
    reset_symbolic_translator();
    reset_mathml_reader();
    CengxfnTest::TearDown();
  }
};

TEST_F(Requests, EveryEntryByName) {
  RegisteredStandIn translator(CLSID_StandInTranslator, "Orvantis.MapleToAnyvalTranslator11");
  engine().symbolic = [](Anyval*) -> Anyval* {
    return value(aSymbolicExpression::mk(gc(), "x", 0));
  };
  struct Row {
    const char* request;
    const char* result;  // as shown by ts::testing::show; "#8" a lambda, "#29" a unit
  };
  const Row rows[] = {
      {"(-ValueOf 3)", "3"},
      {"(-ExtractUnit 3)", "#29"},
      {"(-ExtractMatrixUnit 3)", "<Could not extract units>"},
      {"(Evaluate 4)", "4"},
      {"(until 1 5)", "<obsolete function>"},
      {"(READ \"f.prn\")", "<obsolete function>"},
      {"(WRITE \"f.prn\" 1)", "<obsolete function>"},
      {"(APPEND \"f.prn\" 1)", "<obsolete function>"},
      {"(-stupid_idiot_untilcheck 5)", "5"},
      {"(-Get_the_stupid_until_global 0)", "0"},
      {"(-IsDimless 5)", "1"},
      {"(-DimsLikeIf 1 (-lambda (x) x) (-lambda (y) y))", "#8"},
      {"(SymbolicEval 1)", "#21"},
      {"(TranslateSymbolicExpression (SymbolicEval 1))", "x"},
      {"(TranslateSymbolicExpressionRec 5)", "5"},
      {"(Sleep 0)", "1"},
      {"(Compile 0 7)", "7"},
      {"(CompileSE 0 7)", "#8"},
      {"(NotifyIntermediate 0 1 5)", "5"},
      {"(-EvalBoolSequence (-COMPILE_LITERAL (-lthan)) 1 2)", "1"},
      {"(-ExtendMatrix (-mkMatrix 1 1 5) 3)", "[4 x 1]"},
      {"(-Spy 1 2)", "0"},
      {"(-set_quill_bit 2)", "2"},
      {"(-EnsureNotRange 2)", "2"},
      {"(-Optimize 0 (-COMPILE_LITERAL (-plus x 0)))", "x"},
      {"(-IsOptimized 0 (-COMPILE_LITERAL (-plus a 0)) (-lambda () 5) 0)", "5"},
      {"(-DimsLikeOptimize 0 3)", "3"},
      {"(-DimsLikeIsOptimized 1 2 3 4)", "4"},
      {"(-DimsLikeCompile 0 7)", "7"},
      {"(-mkListOptimizeHack 1 2)", "(1 2)"},
      {"(-Idd 3)", "3"},
      {"(UnitsOf 3)", "1"},
      {"(ReadMML \"<math/>\")", "\"\""},
      {"((apply_to_lambdas (-lambda (x) x) (-lambda (y) (-mult y 2)) (-COMPILE_LITERAL -plus)) 3)", "9"},
      {"(-INDEFINTEG 3)", "<integralFail>"},
      {"(Int 3)", "<integralFail>"},
      {"(-mult 2 3)", "6"},
      {"(-mult-times-in 2 3)", "6"},
      {"(-mult-times-out 2 3)", "6"},
      {"(-opholder_mult 2 3)", "6"},
      {"(-plus 2 3)", "5"},
      {"(-sub 2 3)", "-1"},
      {"((wrapFunction sin) 0)", "0"},
      {"((wrapAny 3 (-lambda (x) x)) 9)", "3"},
      {"((compose (-lambda (x) (-mult x x)) (-lambda (y) (-plus y 1))) 2)", "9"},
      {"(-POWER 2 3)", "8"},
      {"(-better_POWER 2 3)", "8"},
      {"(-range_loop (-COMPILE_LITERAL ()) (-COMPILE_LITERAL ()) (-COMPILE_LITERAL ()) (-lambda () (-mkList)) 0 0)", "()"},
      {"(-available 3)", "1"},
      {"(-mkEnv (-COMPILE_LITERAL ((a 1))))", "#53"},
      {"(Compile10 0 7)", "#8"},
      {"(CompileAndEval 0 7)", "7"},
      {"(-Optimize10 (-COMPILE_LITERAL (-plus a 0)) 0)", "(-plus a 0)"},
      {"(-ts_if 1 2 3)", "2"},
  };
  for (const Row& row : rows) EXPECT_EQ(show(run(row.request)), row.result) << row.request;
  EXPECT_TRUE(ts::testing::is_kind(run("(NumMatGC 0)"), Num));
}

}  // namespace
}  // namespace cengxfn_test
