// Parentheses kept by precedence, unary removal and subtree replacement.
#include <gtest/gtest.h>

#include "insert_fixture.h"

namespace {

class InsertParensTest : public InsertTest {};

struct GuardCase {
  const char* tree;
  const char* guarded;  // the node guardAbove runs on (by its first operand's text), "" the top
  const char* after;
};

TEST_F(InsertParensTest, GuardAbovePutsAndRemovesParentheses) {
  const GuardCase cases[] = {
      // A looser operand below a tighter operator gets a parenthesis.
      {"(TIMES (PLUS a b) c)", "a", "(TIMES (PARENS - (PLUS a b)) c)"},
      // The same operator on the right is grouped, on the left not.
      {"(MINUS a (MINUS b c))", "b", "(MINUS a (PARENS - (MINUS b c)))"},
      {"(MINUS (MINUS a b) c)", "a", "(MINUS (MINUS a b) c)"},
      // A parenthesis that precedence makes redundant goes, a needed one stays.
      {"(PLUS (PARENS - (TIMES a b)) c)", "", "(PLUS (TIMES a b) c)"},
      {"(TIMES (PARENS - (PLUS a b)) c)", "", "(TIMES (PARENS - (PLUS a b)) c)"},
      // A sticky operator needs no parentheses inside.
      {"(SQRT - (PARENS - (PLUS a b)))", "", "(SQRT - (PLUS a b))"},
      // Function application and matrix parentheses belong to their construct.
      {"(PLUS (PAIR f (PARENS - x)) c)", "", "(PLUS (PAIR f (PARENS - x)) c)"},
  };
  for (const GuardCase& c : cases) {
    start(c.tree);
    ::tree* node = *c.guarded ? named(top(), c.guarded)->parent : top();
    if (std::string(c.tree).rfind("(SQRT", 0) == 0) node->type |= STICKY_CLOSED;
    region->guardAbove(node);
    EXPECT_EQ(printed(), c.after) << c.tree;
  }
}

TEST_F(InsertParensTest, BoughtParenthesesAreReviewedAtTheEndOfTheCommand) {
  start("(TIMES (PLUS a b) c)");
  region->guardAbove(named(top(), "a")->parent);
  ::tree* paren = top()->left;
  ASSERT_EQ(paren->type, CLOSED_PARENS);
  region->endcmd();
  // Reviewed and kept: an ordinary node again, freed with the tree.
  EXPECT_EQ(printed(), "(TIMES (PARENS - (PLUS a b)) c)");
  EXPECT_FALSE(top()->left->tstAttr(nattr::BORROWED));
}

TEST_F(InsertParensTest, RemoveUnaryKeepsCallAndMatrixParentheses) {
  start("(PLUS (PAIR f (PARENS - x)) (MATRIX 1 2 a b))");
  region->removeUnary(named(top(), "x")->parent);
  region->removeUnary(named(top(), "a")->parent->parent);
  EXPECT_EQ(printed(), "(PLUS (PAIR f (PARENS - x)) (PARENS - [a b]))");
}

TEST_F(InsertParensTest, RemoveUnaryHandsTheCursorToTheOperand) {
  start("(PLUS (UMINUS - a) b)");
  ::tree* negation = top()->left;
  at(negation, POS_RIGHT_END);
  region->removeUnary(negation);
  EXPECT_EQ(printed(), "(PLUS a b)");
  EXPECT_EQ(current_text(), "a");
}

TEST_F(InsertParensTest, RemoveQuasiUnaryKeepsTheOtherOperand) {
  start("(TIMES c (PLUS a _))");
  region->removeQuasiUnary(named(top(), "a")->parent);
  EXPECT_EQ(printed(), "(TIMES c a)");
  EXPECT_EQ(current_text(), "a");
  EXPECT_EQ(current()->position, POS_RIGHT_END);
  // Neither operand empty: nothing happens.
  start("(PLUS a b)");
  region->removeQuasiUnary(top());
  EXPECT_EQ(printed(), "(PLUS a b)");
}

TEST_F(InsertParensTest, ReplaceTreeByTreeAddsTheParenthesisPrecedenceNeeds) {
  start("(TIMES a b)");
  ::tree* b = named(top(), "b");
  region->replace_tree_by_tree(b, tree_text::parse_tree("(PLUS c d)"));
  selltree(b);
  EXPECT_EQ(printed(), "(TIMES a (PARENS - (PLUS c d)))");
  start("(PLUS a b)");
  b = named(top(), "b");
  region->replace_tree_by_tree(b, tree_text::parse_tree("(TIMES c d)"));
  selltree(b);
  EXPECT_EQ(printed(), "(PLUS a (TIMES c d))");
}

TEST_F(InsertParensTest, FixAutoPutsAPlaceholderInPlaceOfAnAutomaticValue) {
  start("(PLUS a b)");
  ::tree* b = named(top(), "b");
  b->setAttr(nattr::AUTO_FILLED);
  ::tree* placeholder = region->fixAuto(b);
  EXPECT_EQ(printed(), "(PLUS a _)");
  EXPECT_EQ(placeholder, top()->right);
}

TEST_F(InsertParensTest, StickyBitsComeBackAfterALegacyRead) {
  start("(PLUS (SQRT - (PARENS - (PLUS a b))) (UMINUS - (PARENS - (DIVIDE c d))))");
  region->add_new_sticky_bits(top());
  EXPECT_EQ(printed(), "(PLUS (SQRT - (PLUS a b)) (UMINUS - (DIVIDE c d)))");
  EXPECT_EQ(top()->left->type, nw::SQRT | STICKY_CLOSED);
}

}  // namespace

namespace {

class InsertReplaceTest : public InsertTest {};

TEST_F(InsertReplaceTest, ControlBlockReplacementKeepsTheOldNodeAndTheEditorsFreesIt) {
  start("(PLUS a b)");
  ::tree* b = named(top(), "b");
  region->replaceNode(b, buyname("c"));  // the control block's: the caller owns b
  EXPECT_EQ(printed(), "(PLUS a c)");
  EXPECT_EQ(b->parent, nullptr);
  EXPECT_STREQ(b->text, "b");
  selltree(b);
  ::tree* c = named(top(), "c");
  at(c, POS_RIGHT_END);
  region->replace_and_free(c, buyname("d"));
  EXPECT_EQ(printed(), "(PLUS a d)");
  EXPECT_EQ(current_text(), "d");
}

}  // namespace
