// Cursor moves: arrows inside names and over the stops of every construct, jumps, Tab and
// Shift+Tab, Home and End, Insert's change of side, up and down by the boxes.
#include <gtest/gtest.h>

#include "motion_fixture.h"

namespace {

using CursorMoves = MotionTest;

struct MoveRow {
  const char* tree;
  const char* start;
  const char* keys;
  const char* path;  // the cursor after each key; "!" when the move leaves the region
};

class CursorMoveTable : public MotionTest {
 protected:
  void check(const MoveRow& row) {
    make(row.tree);
    at(row.start);
    EXPECT_EQ(press(row.keys), row.path) << row.tree << " from " << row.start << " keys " << row.keys;
  }
};

TEST_F(CursorMoveTable, LeftAndRightOverNamesPlaceholdersAndOperators) {
  const MoveRow table[] = {
      // Through a sum from the right: a character, then stop by stop, then out.
      {"(PLUS a b)", "b|", "LLLL", "|b a| |a |a!"},
      {"(PLUS a b)", "|a", "RRRR", "a| |b b| b|!"},
      // Names character by character; an escaped character is one step.
      {"(PLUS abc d)", "abc|", "LLL", "ab|c a|bc |abc"},
      {"(PLUS x\\ay d)", "x\\a|y", "LLRR", "x|\\ay |x\\ay x|\\ay x\\a|y"},
      // A placeholder takes two presses: its right side, then its left side.
      {"(PLUS _ b)", "|b", "LLL", "_1| |_1 |_1!"},
      {"(PLUS a _)", "a|", "RRR", "|_1 _1| _1|!"},
      // Products and unary minus: only operands and unary operators are stops.
      {"(PLUS a (TIMES b c))", "c|", "LLLLL", "|c b| |b a| |a"},
      {"(PLUS a (UMINUS - b))", "b|", "LLLR", "|b |UMINUS a| |UMINUS"},
      {"(FACTORIAL n)", "|n", "RRR", "n| FACTORIAL| FACTORIAL|!"},
      // Fractions: numerator, then denominator; Right leaves the denominator to the fraction's
      // end before it leaves the region.
      {"(DIVIDE a b)", "|a", "RRRRR", "a| |b b| DIVIDE| DIVIDE|!"},
      {"(PLUS (DIVIDE a (PLUS b c)) d)", "c|", "RR", "DIVIDE| |d"},
      {"(DIVIDE a b)", "b|", "RL", "DIVIDE| b|"},
      // A function application: the argument's parentheses are passed; from its end the
      // cursor lands after the whole application.
      {"(PLUS (PAIR f (PARENS - x)) y)", "y|", "LLLLLLL", "|y PAIR| x| |x f| |f |f!"},
      {"(PLUS (PAIR f (PARENS - x)) y)", "|f", "RRRRR", "f| |x x| PAIR| |y"},
      // Ordinary parentheses are stops of their own.
      {"(TIMES (PARENS - (PLUS a b)) c)", "|c", "LLL", "PARENS| b| |b"},
      // Matrix elements column by column.
      {"(MATRIX 2 2 a b c d)", "|a", "RRRRR", "a| |b b| |c c|"},
      // Integral: limits, integrand, variable.
      {"(INTEGRAL (BIND 0 1) (BIND t u))", "|0", "RRRRRR", "0| |1 1| |u u| |t"},
  };
  for (const MoveRow& row : table) check(row);
}

TEST_F(CursorMoveTable, JumpsGoToTheEndsOfNames) {
  const MoveRow table[] = {
      {"(PLUS ab cd)", "a|b", "<", "|ab"},
      {"(PLUS ab cd)", "|cd", ">", "cd|"},
      {"(PLUS ab cd)", "c|d", "<", "|cd"},
      // On other nodes the logical move is taken and the node left is turned to that side.
      {"(PLUS (PARENS - a) b)", "PARENS|", "<", "a|"},
      // A placeholder is passed at once.
      {"(PLUS a (PLUS _ b))", "_1|", "<", "a|"},
  };
  for (const MoveRow& row : table) check(row);
}

TEST_F(CursorMoveTable, TabCyclesThroughPlaceholders) {
  const MoveRow table[] = {
      {"(PLUS _ _)", "|_1", "TTT", "|_2 |_1 |_2"},
      {"(PLUS _ _)", "|_1", "BB", "_2| _1|"},
      {"(PLUS (TIMES _ a) (DIVIDE b _))", "a|", "TTB", "|_2 |_1 _2|"},
  };
  for (const MoveRow& row : table) check(row);
}

TEST_F(CursorMoves, TabWithoutPlaceholdersLeavesTheRegion) {
  make("(PLUS a b)");
  at("a|");
  EXPECT_EQ(press("T"), "a|");
  EXPECT_EQ(press("B"), "a|");
  EXPECT_EQ(env.left, (std::vector<int>{1, 0}));
}

TEST_F(CursorMoveTable, HomeEndAndInsert) {
  const MoveRow table[] = {
      {"(PLUS (TIMES a b) c)", "b|", "HE", "|a c|"},
      {"(PLUS (PAIR f (PARENS - x)) y)", "y|", "H", "|f"},
      {"(DIVIDE a b)", "|a", "E", "b|"},
      {"(PLUS a b)", "|a", "III", "a| |a a|"},
      {"(PLUS ab c)", "a|b", "I", "ab|"},
      {"(PLUS a b)", "PLUS|", "I", "|PLUS"},
  };
  for (const MoveRow& row : table) check(row);
}

TEST_F(CursorMoves, UpAndDownFollowTheBoxes) {
  make("(PLUS (DIVIDE a b) c)");
  at("b|");
  EXPECT_EQ(press("U"), "a|");
  EXPECT_EQ(press("D"), "b|");
  EXPECT_EQ(press("D"), "b|!");
  EXPECT_EQ(env.left, std::vector<int>{3});
  at("a|");
  EXPECT_EQ(press("U"), "a|!");
}

TEST_F(CursorMoveTable, UpAndDownInMatricesAndFromTheTop) {
  const MoveRow table[] = {
      // Rows of a matrix: up and down stay in the column.
      {"(MATRIX 2 2 a b c d)", "b|", "U", "a|"},
      {"(MATRIX 2 2 a b c d)", "|c", "DU", "|d |c"},
      // From the whole expression up: its highest stop, the numerator.
      {"(DIVIDE a b)", "DIVIDE|", "U", "a|"},
  };
  for (const MoveRow& row : table) check(row);
}

TEST_F(CursorMoves, TheEnvironmentMayTakeAMove) {
  make("(PLUS a b)");
  at("b|");
  env.take = 0;  // a graph's trace cursor takes Left
  EXPECT_EQ(press("L"), "b|");
  env.take = -1;
  EXPECT_EQ(press("HE"), "|a b|");
  EXPECT_EQ(env.offered, (std::vector<int>{0, 4, 5}));
}

TEST_F(CursorMoves, AnEmptyStopListIsRebuiltBeforeStepping) {
  make("(PLUS a b)");
  at("|b");
  region->cursor_stream().clear();
  region->cursor_stream().set_current_index(-1);
  EXPECT_EQ(press("L"), "a|");
}

TEST_F(CursorMoves, MovesClearTheSelectionAndMarkTheOperatorSticky) {
  make("(PLUS (DIVIDE a b) c)");
  at("b|");
  region->mark() = {find("a"), find("b"), eqMarkRecord::MARKED};
  region->set_delete_state(1);
  const int before = region->invalidations;
  EXPECT_EQ(press("R"), "DIVIDE|");
  EXPECT_FALSE(region->mark().complete());
  EXPECT_EQ(region->delete_state(), 0);
  EXPECT_GT(region->invalidations, before);
  EXPECT_EQ(region->get_expand_mode(), 1);
  EXPECT_EQ(press("R"), "|c");
  // Stepping out of the fraction and back into its denominator made the fraction sticky.
  EXPECT_EQ(press("L"), "b|");
  EXPECT_EQ(find("DIVIDE")->type & STICKY_MASK, STICKY_CLOSED);
}

}  // namespace

namespace {

// Random motion keys over every construct: the cursor stays on a node of the tree, the stream
// on the cursor's node, and the selection's ends inside the tree.
TEST_F(CursorMoves, RandomMotionKeysKeepTheCursorInTheTree) {
  const char* trees[] = {
      "(PLUS a (TIMES b c))",
      "(DEFINE (PAIR f (PARENS - x)) (PLUS (DIVIDE x\\ay 2) (UMINUS - (FACTORIAL n))))",
      "(COMPUTE (INTEGRAL (BIND 0 1) (BIND t (POWER u 2))) _)",
      "(PLUS (MATRIX 2 2 a _ (SQRT - c) d) (LIMIT e (BIND x 0)))",
      "(PLUS (PLUS (PLUS a b) c) (SUBSCRIPT v i))",
  };
  const std::string keys = "LRUDTBHEI<> {}";
  unsigned state = 12345;
  for (const char* text : trees) {
    make(text);
    at("|" + label(region->cursor_stream().stop(1)));
    for (int i = 0; i < 1500; ++i) {
      state = state * 1103515245u + 12345u;
      const char k = keys[(state >> 16) % keys.size()];
      press(std::string(1, k));
      tree* current = region->getCurrentNode();
      ASSERT_NE(current, nullptr) << text << " after key " << i;
      ASSERT_TRUE(tree_contains_node(current, region->get_eqn())) << text << " after key " << i << " " << k;
      const eqMarkRecord& m = region->mark();
      for (const tree* end : {m.first, m.last})
        ASSERT_TRUE(end == nullptr || tree_contains_node(end, region->get_eqn())) << text << " after key " << i;
    }
  }
}

}  // namespace
