// Typing into names and strings, splitting names, and the precedence rebuild driven directly.
#include <gtest/gtest.h>

#include "insert_fixture.h"

namespace {

class InsertNamesTest : public InsertTest {};

TEST_F(InsertNamesTest, CharactersGoInAtTheCursor) {
  start("ab");
  ::tree* n = top();
  n->position = 1;
  EXPECT_EQ(region->smodify(n, 'x'), 0);
  EXPECT_STREQ(n->text, "axb");
  EXPECT_EQ(n->position, 2);
  n->position = POS_LEFT_END;
  region->smodify(n, 'y');
  EXPECT_STREQ(n->text, "yaxb");
  n->position = POS_RIGHT_END;
  region->smodify(n, 'z');
  EXPECT_STREQ(n->text, "yaxbz");
  EXPECT_EQ(n->position, POS_RIGHT_END);
}

TEST_F(InsertNamesTest, PlaceholderBecomesANameWithItsMathStyle) {
  start("_");
  region->smodify(top(), 'x');
  EXPECT_EQ(top()->type, nw::NAME);
  EXPECT_EQ(top()->font_style, 0);  // a symbol
  start("_");
  region->smodify(top(), '3');
  EXPECT_EQ(top()->font_style, 1);
}

TEST_F(InsertNamesTest, GreekToggleTwiceRestoresTheName) {
  start("a");
  ::tree* n = top();
  n->position = POS_RIGHT_END;
  region->smodify(n, -9);
  EXPECT_STREQ(n->text, "\\a");
  region->smodify(n, -9);
  EXPECT_STREQ(n->text, "a");
  // Backspace after a Greek letter removes the mark with the letter.
  start("xa");
  n = top();
  n->position = POS_RIGHT_END;
  region->smodify(n, -9);
  EXPECT_STREQ(n->text, "x\\a");
  region->smodify(n, -214);
  EXPECT_STREQ(n->text, "x");
}

TEST_F(InsertNamesTest, DeletingTheLastCharacterLeavesAPlaceholder) {
  start("a");
  top()->position = POS_RIGHT_END;
  region->smodify(top(), -214);
  EXPECT_EQ(top()->kind(), nk::NULLO);
  EXPECT_EQ(top()->text, nullptr);
  start("ab");
  top()->position = POS_LEFT_END;
  region->smodify(top(), -235);
  EXPECT_STREQ(top()->text, "b");
}

TEST_F(InsertNamesTest, StringsRefuseTypingOutsideTheirQuotes) {
  start("\"ab\"");
  ::tree* s = top();
  ASSERT_EQ(s->type, nw::STRING);
  s->position = 0;
  EXPECT_EQ(region->smodify(s, 'x'), 1);
  s->position = POS_RIGHT_END;
  EXPECT_EQ(region->smodify(s, 'x'), 1);
  s->position = 2;
  EXPECT_EQ(region->smodify(s, 'x'), 0);
  EXPECT_STREQ(s->text, "\"axb\"");
  // Backspace just inside the opening quote changes nothing.
  s->position = 1;
  region->smodify(s, -214);
  EXPECT_STREQ(s->text, "\"axb\"");
}

TEST_F(InsertNamesTest, SplittingANameAtTheCursor) {
  start("abc");
  ::tree* n = top();
  n->position = 1;
  ::tree* front = region->get_new_tree(n, n, 0);
  ASSERT_NE(front, nullptr);
  EXPECT_STREQ(front->text, "a");
  EXPECT_STREQ(n->text, "bc");
  EXPECT_EQ(n->position, POS_LEFT_END);
  selltree(front);
  n->position = 1;
  ::tree* rest = region->get_new_tree(n, n, 1);
  ASSERT_NE(rest, nullptr);
  EXPECT_STREQ(rest->text, "c");
  EXPECT_STREQ(n->text, "b");
  selltree(rest);
  // Nothing to split at either end.
  n->position = POS_RIGHT_END;
  EXPECT_EQ(region->get_new_tree(n, n, 0), nullptr);
}

TEST_F(InsertNamesTest, CursorAtStartOrEndOfName) {
  start("ab");
  at(top(), POS_LEFT_END);
  EXPECT_EQ(cursor_at_start_of_name(region), 1);
  EXPECT_EQ(cursor_at_end_of_name(region), 0);
  at(top(), 2);
  EXPECT_EQ(cursor_at_end_of_name(region), 1);
  at(top(), POS_RIGHT_END);
  EXPECT_EQ(cursor_at_end_of_name(region), 1);
  start("(PLUS a b)");
  EXPECT_EQ(cursor_at_start_of_name(region), 0);
  EXPECT_EQ(cursor_at_start_of_name(nullptr), 0);
}

TEST_F(InsertNamesTest, RebuildDeletingAnOperatorJoinsItsOperands) {
  start("(PLUS x y)");
  treedit(region, TREEDIT_DELETE, region->get_eqn(), top(), nullptr);
  EXPECT_EQ(printed(), "xy");
  start("(PLUS f (PARENS - x))");
  treedit(region, TREEDIT_DELETE, region->get_eqn(), top(), nullptr);
  EXPECT_EQ(printed(), "(PAIR f (PARENS - x))");
}

TEST_F(InsertNamesTest, RebuildGroupsEqualPrecedenceToTheLeft) {
  start("(MINUS a b)");
  ::tree* plus = buynode(nw::PLUS);
  treedit(region, TREEDIT_AFTER, region->get_eqn(), named(top(), "b"), plus);
  EXPECT_EQ(printed(), "(PLUS (MINUS a b) _)");
  EXPECT_EQ(current(), plus);
}

TEST_F(InsertNamesTest, RebuildStaysInsideItsScope) {
  // An element of a matrix is rebuilt alone.
  start("(PLUS (MATRIX 2 1 a b) c)");
  ::tree* times = buynode(nw::TIMES);
  treedit(region, TREEDIT_AFTER, region->get_eqn(), named(top(), "a"), times);
  EXPECT_EQ(printed(), "(PLUS (PARENS - [(TIMES a _) b]) c)");
}

TEST_F(InsertNamesTest, RebuildWithoutChangeLeavesTheCursorOnTheTarget) {
  start("(PLUS a b)");
  treedit(region, TREEDIT_NONE, region->get_eqn(), named(top(), "b"), nullptr);
  EXPECT_EQ(printed(), "(PLUS a b)");
  EXPECT_EQ(current_text(), "b");
}

}  // namespace

namespace {

class InsertRebuildTokenTest : public InsertTest {};

TEST_F(InsertRebuildTokenTest, ConstructsHoldingBindsAreNeverTakenApart) {
  // The inner integral is not marked sticky (as read from text): its parts stay together.
  start("(INTEGRAL (BIND _ _) (BIND _ (INTEGRAL (BIND lo hi) (BIND t x))))");
  top()->type |= STICKY_CLOSED;
  ::tree* inner = top()->right->right;
  at(inner, POS_RIGHT_END);
  key('z');
  EXPECT_EQ(printed(), "(INTEGRAL (BIND _ _) (BIND _ (PAIR (INTEGRAL (BIND lo hi) (BIND t x)) z)))");
  // The cursor box takes the whole application the new name is the argument of.
  EXPECT_EQ(current_text(), "(PAIR (INTEGRAL (BIND lo hi) (BIND t x)) z)");
}

}  // namespace
