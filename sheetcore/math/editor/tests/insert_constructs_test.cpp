// Constructs with several places: integrals, sums, limits, derivatives and roots, program
// lines, the symbolic-evaluation arrow and its keyword list, and function calls.
#include <gtest/gtest.h>

#include "insert_fixture.h"

namespace {

class InsertConstructTest : public InsertTest {};

struct ConstructCase {
  int code;
  const char* after;
};

TEST_F(InsertConstructTest, ConstructsGoAroundTheBoxedExpression) {
  const ConstructCase cases[] = {
      {'&', "(INTEGRAL (BIND _ _) (BIND _ (POWER x 2)))"},
      {-277, "(VBINDSUM (BIND _ _) (BIND _ (POWER x 2)))"},
      {-278, "(VBINDPROD (BIND _ _) (BIND _ (POWER x 2)))"},
      {-281, "(INDEFINTG _ (POWER x 2))"},
      {-298, "(NTHROOT _ (POWER x 2))"},
      {-275, "(NTH-DERIVATIVE _ (BIND _ (POWER x 2)))"},
      {-282, "(LIMIT _ (BIND _ (POWER x 2)))"},
      {-283, "(LIMITPLUS _ (BIND _ (POWER x 2)))"},
      {-284, "(LIMITMIN _ (BIND _ (POWER x 2)))"},
  };
  for (const ConstructCase& c : cases) {
    start("(POWER x 2)");
    at(top(), POS_RIGHT_END);
    key(c.code);
    EXPECT_EQ(printed(), c.after) << c.code;
    // The cursor stays on the expression the construct took.
    EXPECT_EQ(current_text(), "(POWER x 2)") << c.code;
    EXPECT_NE(top()->type & STICKY_MASK, 0u) << c.code;
  }
}

TEST_F(InsertConstructTest, IntegralLeavesTheCursorAtTheIntegrandsLeftEnd) {
  start("(POWER x 2)");
  at(top(), POS_RIGHT_END);
  key('&');
  EXPECT_EQ(current()->position, POS_LEFT_END);
  EXPECT_EQ(top()->type, 0xF925u);
}

TEST_F(InsertConstructTest, ConstructTakesAWholeFunctionCall) {
  start("(PAIR f (PARENS - x))");
  at("f", POS_RIGHT_END);
  key(-281);
  EXPECT_EQ(printed(), "(INDEFINTG _ (PAIR f (PARENS - x)))");
}

TEST_F(InsertConstructTest, ProgramLineGoesToTheLevelOfTheLine) {
  start("(IFTHEN (LTHAN a b) c)");
  top()->type |= STICKY_CLOSED;
  at("a", POS_RIGHT_END);
  key(-288);
  EXPECT_EQ(printed(), "(IFTHEN (PROGRAM (LTHAN a b) _) c)");
  EXPECT_EQ(current_text(), "_");
  // Without a program operator above, the line goes around the name alone.
  start("(PLUS a b)");
  at("a", POS_RIGHT_END);
  key(-288);
  EXPECT_EQ(printed(), "(PLUS (PROGRAM a _) b)");
}

TEST_F(InsertConstructTest, ProgramOperatorsInInsertModeTakeTheLineOnTheRight) {
  start("a");
  at(top(), POS_RIGHT_END);
  region->setInsmod(1);
  key(-288);
  EXPECT_EQ(printed(), "(PROGRAM _ a)");
  EXPECT_EQ(current_text(), "_");
}

TEST_F(InsertConstructTest, ReturnAndElseTakeTheLineAsOperand) {
  start("a");
  at(top(), POS_RIGHT_END);
  key(-295);
  EXPECT_EQ(printed(), "(RETURN - a)");
}

TEST_F(InsertConstructTest, SymbolicArrowGoesToTheEquationsLevel) {
  start("(PLUS a b)");
  at("a", POS_RIGHT_END);
  key(-276);
  EXPECT_EQ(printed(), "(SOLVE (PLUS a b) _)");
  EXPECT_EQ(current()->kind(), nk::SOLVE);
  start("(DEFINE f (PLUS a b))");
  at("a", POS_RIGHT_END);
  key(-276);
  EXPECT_EQ(printed(), "(DEFINE f (SOLVE (PLUS a b) _))");
  start("(COMPUTE (PLUS a b) _)");
  at("a", POS_RIGHT_END);
  key(-276);
  EXPECT_EQ(printed(), "(COMPUTE (SOLVE (PLUS a b) _) _)");
}

TEST_F(InsertConstructTest, KeywordListMakesOrChainsTheArrow) {
  // No arrow yet: the list comes with one.
  start("(PLUS a b)");
  at("b", POS_RIGHT_END);
  key(-308);
  EXPECT_EQ(printed(), "(SOLVE (LIST (PLUS a b) _) _)");
  EXPECT_EQ(current_text(), "_");
  // On the arrow with an empty result: a second arrow chains the first evaluation.
  start("(SOLVE (PLUS a b) _)");
  at(top(), POS_RIGHT_END);
  key(-308);
  EXPECT_EQ(printed(), "(SOLVE (LIST (SOLVE (PLUS a b) _) _) _)");
  // On a result: the result is cleared and the keyword joins the first arrow's list.
  start("(SOLVE (PLUS a b) r)");
  at("r", POS_RIGHT_END);
  key(-308);
  EXPECT_EQ(printed(), "(SOLVE (LIST (PLUS a b) _) _)");
}

TEST_F(InsertConstructTest, FunctionCallTakesTheExpressionAsFirstArgument) {
  start("(PLUS a b)");
  at(top(), POS_RIGHT_END);
  region->insert_function_call("f", 3);
  EXPECT_EQ(printed(), "(PAIR f (PARENS - (SEQUENCE (SEQUENCE (PLUS a b) _) _)))");
  start("_");
  region->insert_function_call("sin", 1);
  EXPECT_EQ(printed(), "(PAIR sin (PARENS - _))");
  EXPECT_EQ(current_text(), "_");
}

}  // namespace

namespace {

class InsertOnCallTest : public InsertTest {};

TEST_F(InsertOnCallTest, InsertModeOperatorGoesBeforeACall) {
  start("(PAIR f (PARENS - x))");
  at(top(), POS_LEFT_END);
  region->setInsmod(1);
  key('+');
  EXPECT_EQ(printed(), "(PLUS _ (PAIR f (PARENS - x)))");
  EXPECT_EQ(current_text(), "_");
}

TEST_F(InsertOnCallTest, ElseGoesAroundTheLineWithAParenthesisWhenLooser) {
  start("(PLUS a b)");
  at(top(), POS_RIGHT_END);
  key(-296);
  EXPECT_EQ(printed(), "(ELSE - (PARENS - (PLUS a b)))");
  start("(PLUS a b)");
  at("a", POS_RIGHT_END);
  key(-296);
  EXPECT_EQ(printed(), "(PLUS (ELSE - a) b)");
}

TEST_F(InsertOnCallTest, OperatorOnADerivativesVariableGoesAroundTheDerivative) {
  start("(DERIVATIVE _ x)");
  at(top()->left, POS_LEFT_END);
  key('+');
  EXPECT_EQ(printed(), "(PLUS (DERIVATIVE _ x) _)");
  EXPECT_EQ(current_text(), "_");
  EXPECT_EQ(current(), top()->right);
}

}  // namespace
