// The delete keys at every kind of node and placeholder: the tree and the cursor afterwards.
#include "delete_fixture.h"

namespace {

constexpr int B = DEL_BACK;
constexpr int D = DEL_FORWARD;

using DeleteKeys = DeleteTest;

TEST_F(DeleteKeys, PatternRulesJoinNamesAroundThePlaceholderOperator) {
  const DeleteCase rows[] = {
      {"(OPHOLDER a b)", "a", AFTER, D, "ab", "ab@1"},
      {"(OPHOLDER a b)", "b", BEFORE, B, "ab", "ab@1"},
      {"(PLUS a b)", "b", BEFORE, B, "ab", "ab@1"},
      {"(MINUS a b)", "b", BEFORE, B, "ab", "ab@1"},
      {"(TIMES a _)", "_", BEFORE, B, "a", "a|"},
      {"(OPHOLDER (UMINUS - a) b)", "a", AFTER, D, "(UMINUS - ab)", "ab@1"},
      {"(OPHOLDER (UMINUS - a) b)", "b", BEFORE, B, "(UMINUS - ab)", "ab@1"},
      {"(OPHOLDER a (FACTORIAL b -))", "a", AFTER, D, "(FACTORIAL ab -)", "ab@1"},
      {"(OPHOLDER a (FACTORIAL b -))", "b", BEFORE, B, "(FACTORIAL ab -)", "ab@1"},
      {"(OPHOLDER a (PAIR f (PARENS - x)))", "a", AFTER, D, "(PAIR af (PARENS - x))", "af@1"},
      {"(OPHOLDER a (POWER b n))", "a", AFTER, D, "(POWER ab n)", "ab@1"},
      {"(OPHOLDER a (TIMES (TIMES b c) d))", "b", BEFORE, B, "(TIMES (TIMES ab c) d)", "ab@1"},
      {"(PAIR f (PARENS - x))", "f", AFTER, D, "fx", "fx@1"},
  };
  check_rows(rows);
}

TEST_F(DeleteKeys, PatternRulesTurnOperatorsIntoThePlaceholderOperator) {
  const DeleteCase rows[] = {
      // a+b·c with the cursor before b: the placeholder joins a and the product.
      {"(PLUS a (TIMES b c))", "b", BEFORE, B, "(OPHOLDER a (TIMES b c))", "|b"},
      {"(TIMES a b)", "a", AFTER, D, "(OPHOLDER a b)", "a|"},
      {"(TIMES (PLUS a b) c)", "c", BEFORE, B, "(OPHOLDER (PARENS - (PLUS a b)) c)", "|c"},
      {"(PLUS a (TIMES b c))", "a", AFTER, D, "(OPHOLDER a (TIMES b c))", "a|"},
      {"(POWER x n)", "x", AFTER, D, "(OPHOLDER x n)", "x|"},
      {"(OPHOLDER f (PARENS - x))", "f", AFTER, D, "(PAIR f (PARENS - x))", "f|"},
      {"(OPHOLDER a (UMINUS - b))", "a", AFTER, D, "(MINUS a b)", "a|"},
      {"(OPHOLDER a (UMINUS - b))", "#UMINUS", BEFORE, B, "(MINUS a b)", "|b"},
      // x! ▫ y: the factorial sign goes.
      {"(OPHOLDER (FACTORIAL x -) y)", "y", BEFORE, B, "(OPHOLDER x y)", "|y"},
      // (a·b)^n with the cursor after b: the exponent moves onto b.
      {"(POWER (PARENS - (TIMES a b)) n)", "b", AFTER, D, "(TIMES a (POWER b n))", "b|"},
      // f(x) ▫ b: the key is consumed; with a placeholder the operator goes.
      {"(OPHOLDER (PAIR f (PARENS - x)) b)", "b", BEFORE, B, "(OPHOLDER (PAIR f (PARENS - x)) b)", "|b"},
      {"(OPHOLDER (PAIR f (PARENS - x)) _)", "_", BEFORE, B, "(PAIR f (PARENS - x))", "PAIR|"},
  };
  check_rows(rows);
}

TEST_F(DeleteKeys, SequencesAndSumsRegroupAroundTheCursor) {
  const DeleteCase rows[] = {
      // a+b, c+d with the cursor before c: one sum whose middle term is b ▫ c.
      {"(SEQUENCE (PLUS a b) (PLUS c d))", "c", BEFORE, B, "(PLUS (PLUS a (OPHOLDER b c)) d)", "|c"},
      {"(SEQUENCE (PLUS a b) (PLUS c d))", "b", AFTER, D, "(PLUS (PLUS a (OPHOLDER b c)) d)", "b|"},
      {"(SEQUENCE a b)", "b", BEFORE, B, "(OPHOLDER a b)", "|b"},
      {"(SEQUENCE a (TIMES b c))", "b", BEFORE, B, "(OPHOLDER a (TIMES b c))", "|b"},
      {"(SEQUENCE a (PLUS b c))", "a", AFTER, D, "(PLUS (OPHOLDER a b) c)", "a|"},
      {"(SEQUENCE (SEQUENCE x a) (POWER b n))", "b", BEFORE, B, "(SEQUENCE x (OPHOLDER a (POWER b n)))", "|b"},
      {"(PLUS (PLUS x a) (POWER b n))", "b", BEFORE, B, "(PLUS x (OPHOLDER a (POWER b n)))", "|b"},
  };
  check_rows(rows);
}

TEST_F(DeleteKeys, EmptyPlaceholders) {
  const DeleteCase rows[] = {
      // x^■ as the whole equation.
      {"(POWER x _)", "_", BEFORE, B, "x", "x|"},
      // a−■+e: the minus before ■ goes; the placeholder operator joins ■ and e.
      {"(PLUS (MINUS a _) e)", "_", BEFORE, D, "(PLUS a (OPHOLDER _ e))", "|_"},
      // ■/(a+b): the former denominator stays one operand.
      {"(DIVIDE _ (PLUS a b))", "_", BEFORE, D, "(OPHOLDER _ (PARENS - (PLUS a b)))", ""},
      {"(DIVIDE _ b)", "_", BEFORE, D, "(OPHOLDER _ b)", ""},
      {"(PAIR f (PARENS - _))", "_", BEFORE, B, "f", "f|"},
      {"(PAIR f (PARENS - _))", "_", BEFORE, D, "f", "f|"},
      {"(UMINUS - _)", "_", BEFORE, B, "_", ""},
      {"(UMINUS - _)", "_", BEFORE, D, "_", ""},
      // x·■ ▫ y, forward delete on ■ (the rule for the other side of ■ applies).
      {"(OPHOLDER (TIMES x _) y)", "_", BEFORE, D, "(TIMES x y)", "|y"},
      {"(OPHOLDER (TIMES x _) y)", "_", AFTER, D, "(TIMES x y)", "|y"},
      {"(OPHOLDER _ (TIMES b c))", "_", AFTER, D, "(TIMES b c)", "|b"},
      {"(OPHOLDER x _)", "_", BEFORE, B, "x", "x|"},
      {"(PLUS _ b)", "_", BEFORE, D, "(OPHOLDER _ b)", ""},
      {"(POWER _ (UMINUS - n))", "_", BEFORE, D, "(OPHOLDER _ (UMINUS - n))", "|_"},
  };
  check_rows(rows);
}

TEST_F(DeleteKeys, NamesLoseCharactersAndJoinAcrossOperators) {
  const DeleteCase rows[] = {
      {"(PLUS abc d)", "abc", 2, B, "(PLUS ac d)", "ac@1"},
      {"(PLUS abc d)", "abc", 1, D, "(PLUS ac d)", "ac@1"},
      {"(PLUS abc d)", "abc", AFTER, B, "(PLUS ab d)", "ab|"},
      {"(PLUS a d)", "a", AFTER, B, "(PLUS _ d)", "|_"},
      {"(DIVIDE a b)", "b", BEFORE, B, "ab", "ab@1"},
      // Strings keep their quotes; an emptied string leaves a placeholder.
      {"(PLUS \"ab\" c)", "\"ab\"", 3, B, "(PLUS \"a\" c)", "\"a\"@2"},
      {"(PLUS \"a\" c)", "\"a\"", 2, B, "(PLUS _ c)", "|_"},
      {"(PLUS \"a\" c)", "\"a\"", 1, B, "(PLUS \"a\" c)", ""},
      // The minus around a name goes: backspace before the name.
      {"(PLUS c (UMINUS - a))", "a", BEFORE, B, "(PLUS c a)", "|a"},
  };
  check_rows(rows);
}

TEST_F(DeleteKeys, OperatorNodes) {
  const DeleteCase rows[] = {
      // (a+b) as the whole equation, backspace before a: the outer parentheses go.
      {"(PARENS - (PLUS a b))", "a", BEFORE, B, "(PLUS a b)", "|a"},
      // −(a) with the cursor before the minus.
      {"(UMINUS - (PARENS - a))", "#UMINUS", BEFORE, B, "(PARENS - a)", ""},
      {"(PLUS (TIMES a b) c)", "#TIMES", AFTER, D, "(OPHOLDER (TIMES a b) c)", ""},
      // A solve loses its answer side; an evaluation too.
      {"(SOLVE (PLUS a b) c)", "#PLUS", AFTER, D, "(PLUS a b)", "PLUS|"},
      {"(COMPUTE (PLUS a b) c)", "#PLUS", AFTER, D, "(PLUS a b)", "PLUS|"},
  };
  check_rows(rows);
}

TEST_F(DeleteKeys, TwoKeysMarkAndThenEmptyAnExpression) {
  start("(PLUS x y)", "#PLUS", AFTER);
  press(B);
  EXPECT_EQ(tree_now(), "(PLUS x y)");
  EXPECT_EQ(region->delete_state(), 1);
  EXPECT_EQ(region->mark().state, eqMarkRecord::PENDING_DELETE);
  press(B);
  EXPECT_EQ(tree_now(), "_");
  EXPECT_EQ(region->delete_state(), 0);
  EXPECT_EQ(region->mark().state, eqMarkRecord::NONE);
  EXPECT_TRUE(region->empty_region());
}

// A whole equation in error marked (as a band dragged around it marks it) and deleted: the
// equation becomes the empty placeholder and the error, which blamed it, goes with it.
TEST_F(DeleteKeys, AMarkedEquationInErrorEmptiesAndLosesItsError) {
  for (const char* blamed : {"#DEFINE", "#POWER", "_"}) {
    start("(DEFINE (POWER _ _) _)", "#DEFINE", AFTER);
    region->eqErrCode(locate(blamed), "NotDefined");
    ASSERT_TRUE(region->erron());
    region->mark().state = eqMarkRecord::PENDING_DELETE;
    press(D);
    ASSERT_FALSE(region->erron()) << blamed;
    EXPECT_EQ(tree_now(), "_") << blamed;
    EXPECT_EQ(region->getCurrentNode(), top()) << blamed;
    EXPECT_TRUE(region->empty_region()) << blamed;
  }
}

TEST_F(DeleteKeys, RulesForACursorAfterAnOperatorNode) {
  // The delete key first marks an expression the cursor stands after; the rules for that place
  // apply when offered directly.
  start("(PLUS a (FACTORIAL b -))", "#FACTORIAL", AFTER);
  press(B);
  EXPECT_EQ(tree_now(), "(PLUS a (FACTORIAL b -))");
  EXPECT_EQ(region->mark().state, eqMarkRecord::PENDING_DELETE);
  start("(PLUS a (FACTORIAL b -))", "#FACTORIAL", AFTER);
  EXPECT_EQ(region->PatternDelete(B), 1);
  EXPECT_EQ(tree_now(), "(PLUS a b)");
  EXPECT_EQ(cursor_now(), "b|");
  // Backspace after f(x) opens its parentheses again.
  start("(PAIR f (PARENS - x))", "#PAIR", AFTER);
  EXPECT_EQ(region->PatternDelete(B), 1);
  EXPECT_EQ(tree_now(), "(PAIR f (PARENS - x))");
  EXPECT_EQ(locate("#PARENS")->type, nw::PARENS | STICKY_OPEN);
  EXPECT_EQ(cursor_now(), "x|");
}

TEST_F(DeleteKeys, ForwardDeleteTwiceJoinsAProduct) {
  start("(TIMES a b)", "a", AFTER);
  press(D);
  EXPECT_EQ(tree_now(), "(OPHOLDER a b)");
  press(D);
  EXPECT_EQ(tree_now(), "ab");
  EXPECT_EQ(cursor_now(), "ab@1");
}

TEST_F(DeleteKeys, RefusalsLeaveTheEquationAsItWas) {
  const DeleteCase rows[] = {
      {"(VSTACK a b)", "a", AFTER, B, "(VSTACK a b)", "a|"},
      {"(MATRIX 2 1 _ _)", "_", BEFORE, B, "(PARENS - [_ _])", "|_"},
      {"(MATRIX 2 1 _ _)", "_", BEFORE, D, "(PARENS - [_ _])", "|_"},
  };
  for (const DeleteCase& c : rows) {
    start(c.before, c.at, c.side);
    const std::string before = tree_now();
    press(c.key);
    EXPECT_EQ(tree_now(), before) << c.before;
    EXPECT_EQ(cursor_now(), c.cursor) << c.before;
  }
}

TEST_F(DeleteKeys, AnEmptyEquationIsOnlyMarkedEmpty) {
  for (int key : {B, D}) {
    make("_");
    region->setCurrentNode(top());
    region->SetFlag(0u, 1u);
    press(key);
    EXPECT_EQ(tree_now(), "_");
    EXPECT_TRUE(region->empty_region());
  }
}

TEST_F(DeleteKeys, AnAutomaticNodeGoesAsAWhole) {
  start("(PLUS a (SQRT - b))", "b", AFTER);
  locate("#SQRT")->setAttr(nattr::AUTO_FILLED);
  press(D);
  EXPECT_EQ(tree_now(), "(PLUS a _)");
  EXPECT_EQ(cursor_now(), "|_");
}

TEST_F(DeleteKeys, ARegroupingWhoseRetryFailsIsUndone) {
  // Each tree is regrouped by its family's Top level; no rule applies with the cursor after the
  // summation, so the regrouping must be undone.
  struct Case {
    const char* tree;
    int (eqRegion::*top)(int);
  } cases[] = {
      {"(TIMES (TIMES a b) (SUM i x))", &eqRegion::TopHandleOpholderDelete},
      {"(OPHOLDER (TIMES a b) (SUM i x))", &eqRegion::TopHandleOpholderDelete},
      {"(SEQUENCE (SEQUENCE a b) (SUM i x))", &eqRegion::TopHandleDeleteSequenceToOpholder},
      {"(PLUS (PLUS a b) (SUM i x))", &eqRegion::TopHandleDeletePlusToOpholder},
      {"(MINUS (MINUS a b) (SUM i x))", &eqRegion::TopHandleDeletePlusToOpholder},
  };
  for (const Case& c : cases) {
    start(c.tree, "#SUM", AFTER);
    tree* sum = locate("#SUM");
    EXPECT_EQ((region.get()->*c.top)(B), 0) << c.tree;
    EXPECT_EQ(tree_now(), c.tree) << c.tree;
    EXPECT_EQ(region->getCurrentNode(), sum);
    EXPECT_EQ(top()->right, sum) << c.tree;
  }
}

TEST_F(DeleteKeys, ARegroupingKeptWhenItsRetrySucceeds) {
  // a+b+∑ with the cursor before the summation: the retry regroups to a+(b ▫ (∑)).
  start("(PLUS (PLUS a b) (SUM i x))", "#SUM", BEFORE);
  EXPECT_EQ(region->TopHandleDeletePlusToOpholder(B), 1);
  EXPECT_EQ(tree_now(), "(PLUS a (OPHOLDER b (PARENS - (SUM i x))))");
}

}  // namespace

namespace {

using DeleteAtPlaceholders = DeleteTest;

// The placeholder strategy on its own (the pattern rules come first for the keys).
TEST_F(DeleteAtPlaceholders, TheOperatorHoldingThePlaceholder) {
  struct Case {
    const char* before;
    int key;
    const char* after;
    const char* cursor;
  } cases[] = {
      {"(POWER _ (UMINUS - n))", DEL_FORWARD, "(POWER _ n)", ""},
      {"(TIMES c (POWER _ (PLUS a b)))", DEL_FORWARD, "(TIMES c (PARENS - (PLUS a b)))", "|a"},
      {"(SUBSCRIPT _ i)", DEL_FORWARD, "i", "|i"},
      {"(OPHOLDER _ (TIMES b c))", DEL_FORWARD, "(TIMES b c)", "|b"},
      {"(PAIR _ (PARENS - x))", DEL_FORWARD, "(PARENS - x)", "|x"},
      {"(TIMES _ b)", DEL_FORWARD, "(OPHOLDER _ b)", "|_"},
      {"(IDIVIDE _ b)", DEL_FORWARD, "(OPHOLDER _ b)", "|_"},
      {"(OPHOLDER (TIMES a _) c)", DEL_FORWARD, "(TIMES a c)", "|c"},
      {"(TIMES a (TIMES b _))", DEL_FORWARD, "(TIMES a b)", "b|"},
      {"(TIMES (TIMES a _) c)", DEL_FORWARD, "(OPHOLDER (TIMES a _) c)", "|_"},
      {"(PLUS (PLUS d _) e)", DEL_BACK, "(PLUS d (OPHOLDER _ e))", "|_"},
      {"(SEQUENCE (SEQUENCE d _) e)", DEL_BACK, "(SEQUENCE d (OPHOLDER _ e))", "|_"},
      {"(MINUS a _)", DEL_BACK, "a", "a|"},
      {"(SQRT - _)", DEL_BACK, "_", ""},
  };
  for (const Case& c : cases) {
    start(c.before, "_", BEFORE);
    EXPECT_EQ(region->deleteOnNullo(0, c.key), 1) << c.before;
    EXPECT_EQ(tree_now(), c.after) << c.before;
    if (c.cursor[0] != '\0') {
      EXPECT_EQ(cursor_now(), c.cursor) << c.before;
    }
  }
}

TEST_F(DeleteAtPlaceholders, ProtectedPlacesAreLeftAlone) {
  // A placeholder replacing an automatic node ends the key; a summation's bound stays.
  start("(PLUS a _)", "_", BEFORE);
  EXPECT_EQ(region->deleteOnNullo(1, DEL_BACK), 1);
  EXPECT_EQ(tree_now(), "(PLUS a _)");
  start("(PLUS a (VBINDSUM _ x))", "_", BEFORE);
  locate("#VBINDSUM")->type |= STICKY_CLOSED;
  const std::string before = tree_now();
  EXPECT_EQ(region->deleteOnNullo(0, DEL_BACK), 0);
  EXPECT_EQ(tree_now(), before);
}

TEST_F(DeleteKeys, OuterParenthesesGoFromTheOperatorBeforeThem) {
  start("(PARENS - (PLUS a b))", "#PLUS", BEFORE);
  press(DEL_BACK);
  EXPECT_EQ(tree_now(), "(PLUS a b)");
}

}  // namespace

namespace {

using DeleteJoins = DeleteTest;

TEST_F(DeleteJoins, NamesUnderDifferentOperatorsJoinAndTheRestStays) {
  start("(OPHOLDER (OPHOLDER a b) (IDIVIDE c (FACTORIAL _ -)))", "c", BEFORE);
  region->setCurrentNode(named(top(), "c"));
  EXPECT_EQ(region->check_delete(named(top(), "b"), DEL_BACK), 0);
  region->deleteBetween(DEL_BACK, named(top(), "b"));
  EXPECT_EQ(tree_now(), "(OPHOLDER a (IDIVIDE bc (FACTORIAL _ -)))");
  EXPECT_EQ(cursor_now(), "bc@1");
}

}  // namespace
