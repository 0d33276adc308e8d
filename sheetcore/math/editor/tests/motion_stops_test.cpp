// The cursor's stops: their order over every construct, closing stops, and the stream's
// look-ups used by deletion and Home/End.
#include <gtest/gtest.h>

#include "motion_fixture.h"

namespace {

using CursorStops = MotionTest;

TEST_F(CursorStops, OpeningAndClosingStopsAroundOperands) {
  const struct {
    const char* tree;
    const char* stops;
  } table[] = {
      {"(PLUS a b)", "PLUS a b PLUS"},
      {"(PLUS (TIMES a b) c)", "PLUS TIMES a b TIMES c PLUS"},
      {"(PLUS a (TIMES b c))", "PLUS a TIMES b c TIMES PLUS"},
      {"(PLUS a (UMINUS - b))", "PLUS a UMINUS b UMINUS PLUS"},
      {"(DIVIDE a b)", "DIVIDE a b DIVIDE"},
      {"(FACTORIAL n)", "FACTORIAL n FACTORIAL"},
      // A function application: the name, then its argument in parentheses.
      {"(PLUS (PAIR f (PARENS - x)) y)", "PLUS PAIR f PARENS x PARENS PAIR y PLUS"},
      // Integral: limits, integrand, then the variable; the closing stop moves to the end.
      {"(INTEGRAL (BIND 0 1) (BIND t (POWER u 2)))", "INTEGRAL 0 1 POWER u 2 POWER t INTEGRAL"},
      // Limit: the variable's approach, the expression, then the point.
      {"(LIMIT e (BIND x 0))", "LIMIT x e 0 LIMIT"},
      // Matrix elements column by column; the element links take no stops.
      {"(MATRIX 2 2 a b c d)", "PARENS a b c d PARENS"},
      {"(DEFINE x _)", "DEFINE x _1 DEFINE"},
  };
  for (const auto& row : table) {
    make(row.tree);
    EXPECT_EQ(stops(), row.stops) << row.tree;
  }
}

TEST_F(CursorStops, WrappersBindingsAndHiddenControlsTakeNoStops) {
  make("(PLUS a (TIMES b c))");
  tree* times = find("TIMES");
  times->setAttr(nattr::HIDDEN);
  region->cursor_stream().rebuild(region->get_eqn(), nullptr);
  EXPECT_EQ(stops(), "PLUS a b c PLUS");
}

TEST_F(CursorStops, LookUpsFindOpeningClosingAndOnlyStops) {
  make("(PLUS a (TIMES b _))");
  const eqCursorStream& s = region->cursor_stream();
  // PLUS a TIMES b _ TIMES PLUS
  EXPECT_EQ(s.index_of(find("PLUS")), 0);
  EXPECT_EQ(s.closing_index(find("PLUS")), 6);
  EXPECT_EQ(s.closing_index(find("TIMES")), 5);
  EXPECT_EQ(s.closing_index(find("b")), 3);
  EXPECT_EQ(s.closing_index(find("_")), 4);
  EXPECT_EQ(s.index_of(find("EROOT")), -1);
  EXPECT_EQ(s.last_leaf_stop(), find("_"));

  // The current stop follows the side: opening stop on the left, closing on the right.
  tree* times = find("TIMES");
  times->position = POS_LEFT_END;
  EXPECT_EQ(region->cursor_stream().set_current(times), 1);
  EXPECT_EQ(s.current_index(), 2);
  times->position = POS_RIGHT_END;
  region->cursor_stream().set_current(times);
  EXPECT_EQ(s.current_index(), 5);
  EXPECT_EQ(s.first_leaf_before_current(), find("_"));
  EXPECT_EQ(region->cursor_stream().set_current(find("EROOT")), 0);
  EXPECT_EQ(s.current_index(), -1);
}

TEST_F(CursorStops, OperandsBeforeAndAfterTheCursorAreWholeSubtrees) {
  make("(PLUS (TIMES a b) (DIVIDE c d))");
  const struct {
    const char* at;
    const char* previous;
    const char* next;
  } table[] = {
      {"|c", "TIMES", "d"},  // the product before the fraction's numerator ...
      {"b|", "a", "DIVIDE"},
      {"TIMES|", "b", "DIVIDE"},
      {"|a", "null", "b"},
  };
  for (const auto& row : table) {
    at(row.at);
    EXPECT_EQ(label(region->cursor_stream().previous_operand()), row.previous) << row.at;
    EXPECT_EQ(label(region->cursor_stream().next_operand()), row.next) << row.at;
  }
}

TEST_F(CursorStops, AClickOnAnOperatorLandsOnTheNearestOperand) {
  make("(PLUS abc xyz)");
  tree* plus = find("PLUS");
  tree* xyz = find("xyz");
  eqCursorStream& s = region->cursor_stream();
  // Right of the whole sum: the nearer name, on its right side.
  EXPECT_EQ(s.nearest_stop(plus, xyz->box.bottom() + 1, xyz->box.right() + 5, 0), xyz);
  EXPECT_EQ(xyz->position, POS_RIGHT_END);
  // Left of the first name: its left side.
  tree* abc = find("abc");
  EXPECT_EQ(s.nearest_stop(plus, abc->box.top(), abc->box.left() - 3, 0), abc);
  EXPECT_EQ(abc->position, POS_LEFT_END);
  // Exactly on a corner: the node under the mouse itself.
  EXPECT_EQ(s.nearest_stop(plus, abc->box.top(), abc->box.left(), 0), plus);
  // Names are their own targets.
  EXPECT_EQ(s.nearest_stop(abc, 0, 0, 0), abc);
}

}  // namespace
