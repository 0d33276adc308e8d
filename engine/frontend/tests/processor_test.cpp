// The request processor: the grammar of solve blocks with its message keys, file writes, and
// the solver call a block's close becomes.
#include "front_end_fixture.h"

namespace frontend_test {
namespace {

using ProcessorTest = FrontEndTest;

struct ErrorCase {
  std::vector<const char*> lines;
  const char* key;
};

TEST_F(ProcessorTest, BlockGrammarErrors) {
  const ErrorCase cases[] = {
      {{"Given", "(-EQUALS x 1)", "(-DEFINE y 2)"}, "<NotInSolve>"},
      {{"Given", "Given"}, "<NotInSolve>"},
      {{"Given", "(-NOTEQUALS x 1)"}, "<NotInSolve>"},
      {{"(-DEFINE x (Find 0 TOL CTOL x))"}, "<OnlyInSolve>"},
      {{"(-DEFINE x (MinErr 0 TOL CTOL x))"}, "<OnlyInSolve>"},
      {{"Given", "(-EVAL (Find 0 TOL))"}, "<BadSolveBlock>"},
      {{"Given", "(-EVAL (Find 0 TOL CTOL \"s\" x))"}, "<BadSolveBlock>"},
      {{"Given", "(-EVAL (Find 0 TOL CTOL))"}, "<BadSolveBlock>"},
      {{"(-EVAL (Minimize 0 TOL CTOL f))"}, "<BadSolveBlock>"},
      {{"Given", "(-EVAL (Find 0 TOL CTOL 3))"}, "<PPNumInPlaceOfUnknown>"},
      {{"Given", "(-EQUALS x 1)", "(-DEFINE x (Find 0 TOL CTOL x))", "(-GLOBEQ y 1)",
        "(-EVAL (Find 0 TOL CTOL (-SUBSCRIPT x (1))))"},
       "<OnlyInSolve>"},
  };
  for (const ErrorCase& c : cases) {
    FrontEndTest::TearDown();
    FrontEndTest::SetUp();
    int32_t h = 0;
    for (const char* line : c.lines) h = add(line);
    EXPECT_EQ(value(h), c.key) << c.lines.back();
  }
}

TEST_F(ProcessorTest, TwoEquationsInTwoUnknowns) {
  add("Given");
  add("(-EQUALS (-plus x y) 3)");
  add("(-EQUALS (-sub x y) 1)");
  add("(-DEFINE (-mkMatrix 2 1 x y) (Find 0 TOL CTOL x y))");
  const std::string solve =
      "(-Solve 0 TOL CTOL 0 \"no objective\" "
      "(-symbolic_switch (-NUMERIC_EVAL (-mkListOfUV "
      "(-SYMBOLIC_EVAL (-lambda (x y) (-sub (-plus x y) 3))) "
      "(-SYMBOLIC_EVAL (-lambda (x y) (-sub (-sub x y) 1))))) "
      "(-mkListWithUnits (-lambda (x y) (-sub (-plus x y) 3)) (-lambda (x y) (-sub (-sub x y) 1)))) "
      "(-NUMERIC_EVAL (-mkList \"E\" \"E\")) 2 "
      "(-symbolic_switch 0 (-lambda () (-NUMERIC_EVAL (-mkListWithUnits x y)))) "
      "(-symbolic_switch (-NUMERIC_EVAL (-mkListOfUV (-lambda (x y) (-NUMERIC_EVAL (-mkListOfUV x y))))) "
      "(-mkListWithUnits (-lambda (x y) (-NUMERIC_EVAL (-mkListOfUV x y))))) 0 0 "
      "(-symbolic_switch (-NUMERIC_EVAL (-mkListOfUV (-lambda (x) x) (-lambda (y) y))) 0) 0 "
      "(-lambda () (-NUMERIC_EVAL (-mkListWithUnits 1))))";
  EXPECT_EQ(core->texts()[0], "(-DEFINE (-mkMatrix 2 1 -solve-tmp ERR) (-symbolic_switch " +
                                  solve + " (-GetNth (-mkListOfUV " + solve + ") 0)))");
  EXPECT_EQ(core->texts()[1], "(-DEFINE (-mkMatrix 2 1 x y) (-RAW_ERROR -solve-tmp))");
}

TEST_F(ProcessorTest, MinimizeOutsideABlockAndItsObjective) {
  add("(-DEFINE f (-lambda (x) (-POWER x 2)))");
  add("(-DEFINE x (Maximize 0 TOL CTOL f x \"linear\"))");
  const std::string solve = core->texts()[1];
  EXPECT_NE(solve.find("(-Solve 0 TOL CTOL 0 f (-symbolic_switch (-NUMERIC_EVAL (-mkListOfUV)) "
                       "(-mkListWithUnits)) (-NUMERIC_EVAL (-mkList)) 1 "),
            std::string::npos)
      << solve;
  EXPECT_NE(solve.find(" 0 1 (-symbolic_switch (-NUMERIC_EVAL (-mkListOfUV (-lambda (x) x))) 0) "
                       "\"linear\" "),
            std::string::npos)
      << solve;
}

TEST_F(ProcessorTest, MinErrMarksItsCall) {
  add("Given");
  add("(-EQUALS x 1)");
  add("(-DEFINE x (MinErr 0 TOL CTOL x))");
  EXPECT_NE(core->texts()[0].find("(-Solve 0 TOL CTOL 1 \"no objective\""), std::string::npos);
}

TEST_F(ProcessorTest, SubscriptedUnknownsAreOneUnknown) {
  add("Given");
  add("(-EQUALS (-SUBSCRIPT v (0)) 1)");
  add("(-EVAL (Find 0 TOL CTOL (-SUBSCRIPT v (0)) (-SUBSCRIPT v (1))))");
  const std::string solve = core->texts()[0];
  EXPECT_NE(solve.find("(-mkList \"E\")) 1 "), std::string::npos) << solve;
  EXPECT_NE(solve.find("(-mkListOfUV (-lambda (v) (-SUBSCRIPT v (0))) (-lambda () (-SUBSCRIPT v (1))))"),
            std::string::npos)
      << solve;
}

TEST_F(ProcessorTest, AChainInsideABlockGivesTwoConstraints) {
  add("Given");
  add("(-LTEQ (-lthan 0 x) 1)");
  add("(-DEFINE x (Find 0 TOL CTOL x))");
  const std::string solve = core->texts()[0];
  EXPECT_NE(solve.find("(-mkListWithUnits (-lambda (x) (-sub 0 x)) (-lambda (x) (-sub x 1)))"),
            std::string::npos)
      << solve;
  EXPECT_NE(solve.find("(-mkList \"L\" \"L\")"), std::string::npos);
}

TEST_F(ProcessorTest, AFunctionOfABlockTakesItsParameters) {
  add("Given");
  add("(-EQUALS (-mult x x) a)");
  add("(-DEFINE f (-lambda (a) (Find 0 TOL CTOL x)))");
  const std::vector<std::string> texts = core->texts();
  EXPECT_EQ(texts[1], "(-DEFINE f (-lambda (a) (-solve-tmp a)))");
  EXPECT_EQ(texts[0].rfind("(-DEFINE (-mkMatrix 2 1 -solve-tmp ERR) (-mkMatrix 2 1 (-lambda (a) "
                           "(-SUBSCRIPT (-symbolic_switch (-Solve ", 0),
            0u)
      << texts[0];
  EXPECT_NE(texts[0].find(") ((-plus 0 ORIGIN) (-plus 0 ORIGIN)))) (-lambda (a) (-SUBSCRIPT "),
            std::string::npos);
  EXPECT_NE(texts[0].find(") ((-plus 1 ORIGIN) (-plus 0 ORIGIN))))))"), std::string::npos);
}

TEST_F(ProcessorTest, AnObjectiveInsideAFunctionTakesTheOtherParameters) {
  add("(-DEFINE g (-lambda (x c) (Minimize 0 TOL CTOL h x)))");
  EXPECT_NE(core->texts()[0].find("(-Solve 0 TOL CTOL 0 (-lambda (x) (h x c)) "), std::string::npos)
      << core->texts()[0];
}

TEST_F(ProcessorTest, ASubscriptedDefinitionSubscriptsTheTemporary) {
  add("Given");
  add("(-EQUALS x i)");
  add("(-DEFINE (-SUBSCRIPT x (i)) (Find 0 TOL CTOL x))");
  EXPECT_EQ(core->texts()[1],
            "(-DEFINE (-SUBSCRIPT x (i)) (-RAW_ERROR (-SUBSCRIPT -solve-tmp (i))))");
  EXPECT_EQ(core->texts()[0].rfind("(-DEFINE (-mkMatrix 2 1 (-SUBSCRIPT -solve-tmp (i)) ERR) ", 0), 0u);
}

TEST_F(ProcessorTest, FileWritingDefinitionsBecomeCalls) {
  add("(-DEFINE WRITEPRN (-lambda (file) M))");
  add("(-DEFINE writeprn (-lambda (file) M))");
  add("(-DEFINE _FONT_2_VIEW (-lambda (a b) M))");
  EXPECT_EQ(core->texts(), (std::vector<std::string>{"(WRITEPRN file M)",
                                                     "(-DEFINE writeprn (-lambda (file) M))",
                                                     "(_FONT_2_VIEW a b M)"}));
}

TEST_F(ProcessorTest, ASplitEquationIsRejoined) {
  add("Given");
  add("(-plus a (-EQUALS c d))");
  add("(-DEFINE a (Find 0 TOL CTOL a))");
  EXPECT_NE(core->texts()[0].find("(-lambda (a) (-sub (-plus a c) d))"), std::string::npos);
}

TEST_F(ProcessorTest, PlaceholdersAndOtherExpressions) {
  const int32_t other = add("(f 3)");
  EXPECT_EQ(core_request(other), "-PLACEHOLDER");
  EXPECT_EQ(kind(other), KIND_STANDARD);
  EXPECT_EQ(value(add("(-EQUALS 1 2)")), "\"value 2\"");  // read from its placeholder
}

}  // namespace
}  // namespace frontend_test
