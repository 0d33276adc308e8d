// Keys typed into an equation: operators hung at the cursor, the precedence rebuild, typing
// into names, parentheses and special constructs. Rows: the tree before, where the cursor
// stands, the keys, the tree after and the node the cursor ends on.
#include <gtest/gtest.h>

#include <string>

#include "insert_fixture.h"

namespace {

struct TypingCase {
  const char* before;
  const char* cursor;  // the node by its text; "" the top expression
  int32_t position;
  const char* keys;
  const char* after;
  const char* current;  // the cursor's node printed
};

class InsertTypingTest : public InsertTest {
 protected:
  void run(const TypingCase& c, int insert_mode = 0) {
    start(c.before);
    at(*c.cursor ? named(top(), c.cursor) : top(), c.position);
    region->setInsmod(insert_mode);
    type_chars(c.keys);
    EXPECT_EQ(printed(), c.after) << c.before << " + " << c.keys;
    EXPECT_EQ(current_text(), c.current) << c.before << " + " << c.keys;
  }
};

TEST_F(InsertTypingTest, OperatorsTypedAfterTheCursor) {
  const TypingCase cases[] = {
      {"_", "", POS_LEFT_END, "x", "x", "x"},
      {"_", "", POS_LEFT_END, "x+y", "(PLUS x y)", "y"},
      {"_", "", POS_LEFT_END, "x:2", "(DEFINE x 2)", "2"},
      {"_", "", POS_LEFT_END, "x^", "(POWER x _)", "_"},
      {"_", "", POS_LEFT_END, "x^2", "(POWER x 2)", "2"},
      {"_", "", POS_LEFT_END, "a*b", "(TIMES a b)", "b"},
      {"_", "", POS_LEFT_END, "a-b+", "(PLUS (MINUS a b) _)", "_"},
      {"_", "", POS_LEFT_END, "a+b/", "(PLUS a (DIVIDE b _))", "_"},
      {"_", "", POS_LEFT_END, "a+b*c", "(PLUS a (TIMES b c))", "c"},
      {"_", "", POS_LEFT_END, "a*b+c", "(PLUS (TIMES a b) c)", "c"},
      {"_", "", POS_LEFT_END, "a*b$", "(TIMES a (SUM b _))", "_"},
      {"_", "", POS_LEFT_END, "a;b", "(RANGE a b)", "b"},
      {"_", "", POS_LEFT_END, "a<b", "(LTHAN a b)", "b"},
      {"_", "", POS_LEFT_END, "a[1", "(SUBSCRIPT a 1)", "1"},
      {"_", "", POS_LEFT_END, "a,b", "(SEQUENCE a b)", "b"},
      {"_", "", POS_LEFT_END, "x:a+b", "(DEFINE x (PLUS a b))", "b"},
      {"_", "", POS_LEFT_END, "12.5", "12.5", "12.5"},
  };
  for (const TypingCase& c : cases) run(c);
}

TEST_F(InsertTypingTest, MinusBecomesANegationWhereNoOperandPrecedes) {
  const TypingCase cases[] = {
      {"_", "", POS_LEFT_END, "-", "(UMINUS - _)", "_"},
      {"_", "", POS_LEFT_END, "-x", "(UMINUS - x)", "x"},
      {"_", "", POS_LEFT_END, "a-b", "(MINUS a b)", "b"},
      {"_", "", POS_LEFT_END, "a*-b", "(TIMES a (UMINUS - b))", "b"},
  };
  for (const TypingCase& c : cases) run(c);
}

TEST_F(InsertTypingTest, TypedParenthesesOpenAndClose) {
  const TypingCase cases[] = {
      {"_", "", POS_LEFT_END, "(a+b)", "(PARENS - (PLUS a b))", "(PARENS - (PLUS a b))"},
      {"_", "", POS_LEFT_END, "(a+b)*c", "(TIMES (PARENS - (PLUS a b)) c)", "c"},
      {"_", "", POS_LEFT_END, "f(t", "(PAIR f (PARENS - t))", "t"},
  };
  for (const TypingCase& c : cases) run(c);
  // The call's parenthesis stays open until it is closed.
  EXPECT_EQ(top()->right->type, nw::PARENS | STICKY_OPEN);
  // The closed parenthesis is sticky: a later operator does not reach inside.
  run({"_", "", POS_LEFT_END, "(a+b)", "(PARENS - (PLUS a b))", "(PARENS - (PLUS a b))"});
  EXPECT_EQ(top()->type, CLOSED_PARENS);
}

TEST_F(InsertTypingTest, ClosingParenthesisReachesPastASticky) {
  // The rebuild stops at the root sign; the search closes the parenthesis outside it.
  run({"_", "", POS_LEFT_END, "(\\x)", "(PARENS - (SQRT - x))", "(PARENS - (SQRT - x))"});
  EXPECT_EQ(top()->type, CLOSED_PARENS);
  // Nothing open before the cursor: nothing changes.
  run({"_", "", POS_LEFT_END, "a+b)", "(PLUS a b)", "(PLUS a b)"});
  // Inside an integral, a parenthesis opened in a limit is not closed from the integrand.
  start("(INTEGRAL (BIND (OPEN_PARENS - a) b) (BIND x y))");
  top()->type |= STICKY_CLOSED;
  top()->left->left->type |= STICKY_OPEN;
  at("y", POS_RIGHT_END);
  key(')');
  EXPECT_EQ(printed(), "(INTEGRAL (BIND (PARENS - a) b) (BIND x y))");
  EXPECT_EQ(top()->left->left->type, nw::PARENS | STICKY_OPEN);
}

TEST_F(InsertTypingTest, OperatorAroundTheBoxedExpression) {
  // The box around the whole sum: the product takes it in a parenthesis.
  run({"(PLUS a b)", "", POS_RIGHT_END, "*", "(TIMES (PARENS - (PLUS a b)) _)", "_"});
  // A tighter operand needs none.
  run({"(TIMES a b)", "", POS_RIGHT_END, "+", "(PLUS (TIMES a b) _)", "_"});
}

TEST_F(InsertTypingTest, NameCharacterOnAnOperatorGoesInAfterIt) {
  // The new name follows the operator in reading order and joins the name after it.
  run({"(PLUS a b)", "", POS_RIGHT_END, "x", "(PLUS a xb)", "xb"});
}

TEST_F(InsertTypingTest, InsertModePutsTheOperatorBefore) {
  run({"x", "x", POS_RIGHT_END, "+", "(PLUS _ x)", "_"}, 1);
  run({"x", "x", POS_LEFT_END, "+", "(PLUS _ x)", "_"});
}

TEST_F(InsertTypingTest, TypingInsideANameSplitsIt) {
  // The cursor between a and b: the operator goes between the two parts, the cursor stays at
  // the start of the second.
  run({"ab", "ab", 1, "+", "(PLUS a b)", "b"});
  EXPECT_EQ(current()->position, POS_LEFT_END);
  run({"ab", "ab", 1, "c", "acb", "acb"});
}

TEST_F(InsertTypingTest, OperatorPlaceholderTakesTheOperator) {
  // The cursor stays on the stop it stood on, at the same end of the name.
  run({"(OPHOLDER a b)", "a", POS_RIGHT_END, "*", "(TIMES a b)", "a"});
  EXPECT_EQ(region->getCurrentNode()->getPos(), POS_RIGHT_END);
  run({"(OPHOLDER a b)", "b", POS_LEFT_END, "+", "(PLUS a b)", "b"});
  EXPECT_EQ(region->getCurrentNode()->getPos(), POS_LEFT_END);
}

TEST_F(InsertTypingTest, KeysOnAGraphLeaveTheEquationUnchanged) {
  // Laid out, each side of the graph holds its limit and marker placeholders.
  const char* laid_out = "(PLOT (BIND (BIND (BIND _ _) (BIND _ _)) _) (BIND (BIND (BIND _ _) (BIND _ _)) _))";
  run({"(PLOT _ _)", "", POS_RIGHT_END, "+", laid_out, laid_out});
}

TEST_F(InsertTypingTest, MarkedSelectionIsTypedOver) {
  start("(PLUS a (TIMES b c))");
  at("c", POS_RIGHT_END);  // putting the cursor clears the selection: mark afterwards
  region->mark().first = named(top(), "b");
  region->mark().last = named(top(), "c");
  region->mark().state = eqMarkRecord::PENDING_DELETE;
  EXPECT_EQ(region->replaceDragSelection(), 0);
  EXPECT_EQ(printed(), "(PLUS a _)");
  EXPECT_EQ(current_text(), "_");
  EXPECT_EQ(region->mark().state, eqMarkRecord::NONE);
  key('*');
  EXPECT_EQ(printed(), "(PLUS a (TIMES _ _))");
}

TEST_F(InsertTypingTest, MarkedSelectionIsWrappedBeforeTheOperator) {
  start("(PLUS a b)");
  at("b", POS_RIGHT_END);  // putting the cursor clears the selection: mark afterwards
  region->mark().first = named(top(), "a");
  region->mark().last = named(top(), "b");
  region->mark().state = eqMarkRecord::MARKED;
  key('*');
  EXPECT_EQ(printed(), "(TIMES (PARENS - (PLUS a b)) _)");
}

TEST_F(InsertTypingTest, UnaryOperatorsGoAroundTheCurrentNode) {
  const TypingCase cases[] = {
      {"x", "x", POS_RIGHT_END, "\\", "(SQRT - x)", "(SQRT - x)"},
      {"_", "", POS_LEFT_END, "\\", "(SQRT - _)", "_"},
      {"x", "x", POS_RIGHT_END, "!", "(FACTORIAL x -)", "(FACTORIAL x -)"},
      {"x", "x", POS_RIGHT_END, "|", "(ABSVAL - x)", "(ABSVAL - x)"},
      {"x", "x", POS_RIGHT_END, "\"", "(CONJUGATE x -)", "(CONJUGATE x -)"},
      // A sticky sign over a parenthesis that held the cursor: the parenthesis goes.
      {"(PARENS - (PLUS a b))", "", POS_RIGHT_END, "\\", "(SQRT - (PLUS a b))", "(SQRT - (PLUS a b))"},
  };
  for (const TypingCase& c : cases) run(c);
  // The quote key's operator on a name is the conjugate.
  run({"x", "x", POS_RIGHT_END, "\"", "(CONJUGATE x -)", "(CONJUGATE x -)"});
  EXPECT_EQ(top()->type, 0x8CAAu);
}

// An evaluation in error whose error blames the placeholder the cursor is on: an operator typed
// there takes the placeholder's place, and the error goes with the node it blamed.
TEST_F(InsertTypingTest, AnOperatorOnAPlaceholderInErrorTakesTheErrorAway) {
  for (const char* keys : {"/", "+", "x", "("}) {
    start("(COMPUTE (XOR _ _) (OVALUE - _))");
    ::tree* blamed = top()->left->left;
    at(blamed, POS_LEFT_END);
    region->eqErrCode(blamed, "MissingOperand");
    ASSERT_TRUE(region->erron());
    type_chars(keys);
    const ::tree* wrapper = region->get_eqn()->right;
    if (region->erron()) {
      EXPECT_TRUE(tree_contains(region->expression(), wrapper->left)) << keys;
    }
    EXPECT_TRUE(tree_contains(region->get_eqn(), current())) << keys;
  }
}

TEST_F(InsertTypingTest, QuoteOnAPlaceholderStartsAString) {
  run({"_", "", POS_LEFT_END, "\"", "\"\"", "\"\""});
  EXPECT_EQ(current()->position, 1);
  type_chars("hi");
  EXPECT_EQ(printed(), "\"hi\"");
}

}  // namespace

namespace {

struct LineCase {
  const char* line;  // typed-key syntax, into an empty equation
  const char* after;
};

class InsertTypedLineTest : public InsertTest {};

TEST_F(InsertTypedLineTest, LinesTypedIntoAnEmptyEquation) {
  const LineCase cases[] = {
      {"f(t):t", "(DEFINE (PAIR f (PARENS - t)) t)"},
      {"f(x,y):x+y", "(DEFINE (PAIR f (PARENS - (SEQUENCE x y))) (PLUS x y))"},
      {"x:(a+b)*c", "(DEFINE x (TIMES (PARENS - (PLUS a b)) c))"},
      {"a+(b*c", "(PLUS a (PARENS - (TIMES b c)))"},
      {"1/(x+1)", "(DIVIDE 1 (PARENS - (PLUS x 1)))"},
      {"a-(b-c)", "(MINUS a (PARENS - (MINUS b c)))"},
      {"x[1:5", "(DEFINE (SUBSCRIPT x 1) 5)"},
      {"a!+b", "(PLUS (FACTORIAL a -) b)"},
      {"-a-b", "(MINUS (UMINUS - a) b)"},
      // An operator typed in an exponent or a denominator stays there: the script and the
      // fraction bar become sticky as the cursor leaves their first key.
      {"t^2+1", "(POWER t (PLUS 2 1))"},
      {"a/b+c", "(DIVIDE a (PLUS b c))"},
      {"\\x+1", "(SQRT - (PLUS x 1))"},
      {"{ProgAdd}", "(PROGRAM _ _)"},
  };
  for (const LineCase& c : cases) {
    start("_");
    type(c.line);
    EXPECT_EQ(printed(), c.after) << c.line;
  }
}

}  // namespace

namespace {

class InsertOpenParenTest : public InsertTest {};

TEST_F(InsertOpenParenTest, OpeningParenthesisGoesAboveNamesAtTheirStartAndAboveCalls) {
  const TypingCase cases[] = {
      {"x", "x", POS_LEFT_END, "(", "(PARENS - x)", "x"},
      {"(PAIR f (PARENS - x))", "", POS_LEFT_END, "(", "(PARENS - (PAIR f (PARENS - x)))",
       "(PAIR f (PARENS - x))"},
      {"(PLUS a b)", "", POS_LEFT_END, "(", "(PARENS - (PLUS a b))", "(PLUS a b)"},
  };
  for (const TypingCase& c : cases) {
    start(c.before);
    at(*c.cursor ? named(top(), c.cursor) : top(), c.position);
    type_chars(c.keys);
    EXPECT_EQ(printed(), c.after) << c.before;
    EXPECT_EQ(current_text(), c.current) << c.before;
    // Open until a closing parenthesis comes.
    EXPECT_EQ(top()->type, nw::PARENS | STICKY_OPEN) << c.before;
  }
}

}  // namespace

namespace {

class InsertAfterFactorialTest : public InsertTest {};

TEST_F(InsertAfterFactorialTest, OperatorInsideAFactorialMovesTheFactorialOn) {
  const TypingCase cases[] = {
      // Alone: the factorial goes to a new operand after the operator.
      {"(FACTORIAL a -)", "a", POS_RIGHT_END, "+", "(PLUS a (FACTORIAL _ -))", "_"},
      // On the right of a sum in parentheses: equal precedence groups to the left, a tighter
      // operator stays on the right, a looser one is kept in a parenthesis.
      {"(PARENS - (PLUS x (FACTORIAL a -)))", "a", POS_RIGHT_END, "-",
       "(PARENS - (MINUS (PLUS x a) (FACTORIAL _ -)))", "_"},
      {"(PARENS - (PLUS x (FACTORIAL a -)))", "a", POS_RIGHT_END, "*",
       "(PARENS - (PLUS x (TIMES a (FACTORIAL _ -))))", "_"},
      {"(PARENS - (TIMES x (FACTORIAL a -)))", "a", POS_RIGHT_END, "+",
       "(PARENS - (TIMES x (PARENS - (PLUS a (FACTORIAL _ -)))))", "_"},
      // On the left of a sum.
      {"(PLUS (FACTORIAL a -) y)", "a", POS_RIGHT_END, "+", "(PLUS (PLUS a (FACTORIAL _ -)) y)", "_"},
  };
  for (const TypingCase& c : cases) {
    start(c.before);
    at(named(top(), c.cursor), c.position);
    type_chars(c.keys);
    EXPECT_EQ(printed(), c.after) << c.before;
    EXPECT_EQ(current_text(), c.current) << c.before;
  }
}

}  // namespace
