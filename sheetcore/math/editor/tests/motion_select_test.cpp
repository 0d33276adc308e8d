// Selection growth: Space steps to the enclosing operand or expression, Shift+arrows grow and
// take back selections of neighbouring operands, and drags do the same by their movement.
#include <gtest/gtest.h>

#include "motion_fixture.h"

namespace {

struct GrowRow {
  const char* tree;
  const char* start;
  const char* keys;
  const char* path;
};

class SelectionGrowth : public MotionTest {
 protected:
  void check(const GrowRow& row) {
    make(row.tree);
    at(row.start);
    EXPECT_EQ(press(row.keys), row.path) << row.tree << " from " << row.start << " keys '" << row.keys << "'";
  }
};

TEST_F(SelectionGrowth, SpaceCoversTheEnclosingExpressionThenReturns) {
  const GrowRow table[] = {
      // Siblings: the whole sum, then back to where the growth started.
      {"(PLUS a b)", "b|", "  ", "PLUS| b|"},
      {"(PLUS a b)", "|a", "  ", "|PLUS |a"},
      // Inside a name: first to its nearer end.
      {"(PLUS alpha b)", "alp|ha", " ", "alpha|"},
      {"(PLUS alpha b)", "a|lpha", " ", "|alpha"},
      // Nested: product, sum, back.
      {"(PLUS a (TIMES b c))", "c|", "   ", "TIMES| PLUS| c|"},
      // A sticky operator is taken whole at once.
      {"(PLUS a (DIVIDE b c))", "c|", "   ", "DIVIDE| PLUS| c|"},
      {"(PLUS a (SQRT - b))", "b|", "  ", "SQRT| PLUS|"},
      // Parentheses, then what holds them.
      {"(TIMES (PARENS - (PLUS a b)) c)", "b|", "   ", "PLUS| PARENS| TIMES|"},
      // A matrix element grows to the matrix.
      {"(PLUS (MATRIX 2 1 a b) c)", "a|", "  ", "PARENS| PLUS|"},
      // Across a definition: the whole equation.
      {"(DEFINE x (PLUS y z))", "z|", "  ", "PLUS| DEFINE|"},
      {"(DEFINE x (PLUS y z))", "y|", " ", "DEFINE|"},
  };
  for (const GrowRow& row : table) check(row);
}

TEST_F(SelectionGrowth, OperandsOfDifferentParentsMakeATwoEndSelection) {
  make("(PLUS (PLUS a b) c)");
  at("|b");
  EXPECT_EQ(press(" "), "|b");
  EXPECT_EQ(selection(), "b..c");
  EXPECT_EQ(region->mark().state, eqMarkRecord::MARKED);
  // The box spans both ends only.
  const shpBox box = region->selection_box();
  EXPECT_EQ(box.left(), find("b")->box.left());
  EXPECT_EQ(box.right(), find("c")->box.right());
  // The next step takes the smallest expression holding both that is more than the selection.
  EXPECT_EQ(press(" "), "|PLUS");
  EXPECT_EQ(selection(), "");
}

TEST_F(SelectionGrowth, ShiftExtensionsGrowAndAreTakenBackInReverse) {
  make("(PLUS (PLUS (PLUS a b) c) d)");
  at("b|");
  press("}");
  EXPECT_EQ(selection(), "b..c");
  press("}");
  EXPECT_EQ(selection(), "b..d");
  // Shift+Left once: the selection of the first Shift+Right again.
  press("{");
  EXPECT_EQ(selection(), "b..c");
  EXPECT_EQ(region->mark().state, eqMarkRecord::PENDING_DELETE);
}

TEST_F(SelectionGrowth, AnExtensionWithoutProgressChangesNothing) {
  make("(PLUS (PLUS a b) c)");
  at("b|");
  press("}");
  EXPECT_EQ(selection(), "b..c");
  // The next growth would cover a as well: not further right, so it is taken back.
  press("}");
  EXPECT_EQ(selection(), "b..c");
  EXPECT_EQ(where(), "|b");
}

TEST_F(SelectionGrowth, ASmallDragSelectsNothingAndAWideOneGrows) {
  make("(PLUS (PLUS (PLUS a b) c) d)");
  at("b|");
  tree* b = find("b");
  const shpPoint start = centre(b);
  region->DragSelection(&gc, InsideSelection::START, start.x, start.y);
  // Less than half a character across and a character down: nothing.
  region->DragSelection(&gc, InsideSelection::EXTEND, start.x + 3, start.y + 10);
  EXPECT_EQ(region->mark().state, eqMarkRecord::NONE);
  EXPECT_EQ(selection(), "");
  // Each step across extends like Shift+Right.
  region->DragSelection(&gc, InsideSelection::EXTEND, find("c")->box.right(), start.y);
  EXPECT_EQ(selection(), "b..c");
  region->DragSelection(&gc, InsideSelection::EXTEND, find("d")->box.right(), start.y);
  EXPECT_EQ(selection(), "b..d");
  region->DragSelection(&gc, InsideSelection::END, find("d")->box.right(), start.y);
  EXPECT_EQ(region->mark().drag_origin, shpPoint(0, 0));
  EXPECT_TRUE(region->mark().saved.empty());
}

TEST_F(SelectionGrowth, InsertSwapsTheEndsOfASelection) {
  make("(PLUS (PLUS a b) c)");
  at("|b");
  press(" ");
  ASSERT_EQ(selection(), "b..c");
  EXPECT_EQ(press("I"), "c|");
  EXPECT_EQ(selection(), "c..b");
}

}  // namespace
