// Insertion points and ranges, the region's selection, the arrows and the mouse.
#include "sheettext/text_commands.h"
#include "text_fixture.h"

namespace {

InsertPoint at(int32_t pos) { return InsertPoint(pos, pos * 10, 0, 16); }

SelectRange range(int32_t a, int32_t b) {
  SelectRange r;
  r.set(at(a), at(b), SelectRange::END_MOVES);
  return r;
}

std::pair<int32_t, int32_t> ends(const SelectRange& r) {
  if ((r.flags & SelectRange::COLLAPSED) != 0) return {r.start.pos, r.start.pos};
  return {r.start.pos, r.end.pos};
}

TEST(SelectRanges, ExtendingMovesTheMovingEndAroundTheAnchor) {
  SelectRange r;
  r.set(at(5), at(5), SelectRange::COLLAPSED);
  txt::extend_to(r, at(3));
  EXPECT_EQ(ends(r), std::make_pair(3, 5));
  EXPECT_EQ(r.flags, SelectRange::START_MOVES);
  txt::extend_to(r, at(8));
  EXPECT_EQ(ends(r), std::make_pair(5, 8));
  EXPECT_EQ(r.flags, SelectRange::END_MOVES);
  txt::extend_to(r, at(5));
  EXPECT_EQ(r.flags, SelectRange::COLLAPSED);
}

TEST(SelectRanges, PointsWithoutPositionsOrderByLineThenX) {
  EXPECT_TRUE(txt::less(InsertPoint(-1, 50, 0, 10), InsertPoint(-1, 0, 10, 10)));
  EXPECT_TRUE(txt::less(InsertPoint(-1, 5, 10, 10), InsertPoint(-1, 6, 10, 10)));
  EXPECT_TRUE(txt::less(InsertPoint(1, 500, 90, 10), InsertPoint(2, 0, 0, 10)));
}

TEST(SelectRanges, ChangedParts) {
  struct Case {
    SelectRange old_range, new_range;
    std::pair<int32_t, int32_t> out1, out2;
  };
  SelectRange caret;
  caret.set(at(4), at(4), SelectRange::COLLAPSED);
  const Case cases[] = {
      {range(2, 8), range(4, 6), {2, 4}, {6, 8}},   // the new lies inside the old
      {range(4, 6), range(2, 8), {2, 4}, {6, 8}},   // and the other way
      {range(2, 6), range(4, 9), {2, 4}, {6, 9}},   // partial overlap
      {range(1, 3), range(5, 7), {5, 7}, {1, 3}},   // disjoint
      {caret, range(2, 3), {2, 3}, {0, 0}},
      {range(2, 3), caret, {0, 0}, {2, 3}},
  };
  for (const Case& c : cases) {
    SelectRange o1, o2;
    txt::changed_parts(c.old_range, c.new_range, o1, o2);
    EXPECT_EQ(ends(o1), c.out1);
    EXPECT_EQ(ends(o2), c.out2);
  }
}

TEST(SelectRanges, ClippingALineToTheRange) {
  SelectRange r;
  r.set(InsertPoint(3, 30, 0, 10), InsertPoint(20, 40, 20, 10), SelectRange::END_MOVES);
  int32_t x = 0, w = 100;
  EXPECT_TRUE(txt::clip_to_line(r, x, w, 0));
  EXPECT_EQ(std::make_pair(x, w), std::make_pair(30, 70));
  x = 0, w = 100;
  EXPECT_TRUE(txt::clip_to_line(r, x, w, 10));
  EXPECT_EQ(w, 100);
  x = 0, w = 100;
  EXPECT_TRUE(txt::clip_to_line(r, x, w, 20));
  EXPECT_EQ(w, 40);
  x = 50, w = 10;
  EXPECT_TRUE(txt::clip_to_line(r, x, w, 20));
  EXPECT_EQ(w, 0);
  EXPECT_FALSE(txt::clip_to_line(r, x, w, 30));
}

TEST_F(TextEditing, SelectionReportsAndFlowPosition) {
  EXPECT_EQ(txt::get_text_flow_position(*region), 0);
  type("abcdef");
  EXPECT_EQ(txt::get_text_flow_position(*region), 2);
  txt::set_selection(*region, 4, 4, SelectRange::END_MOVES);
  int32_t s = 0, e = 0, f = 0;
  txt::get_selection(*region, s, e, f);
  EXPECT_EQ(std::make_tuple(s, e, f), std::make_tuple(4, 4, 1));
  EXPECT_EQ(txt::get_text_flow_position(*region), 1);
  txt::key(*region, txt::CMD_LEFT, "0 0 0");
  shpPoint leave;
  txt::handle_arrow(*region, txt::CMD_LEFT, "1 0 0", leave);
  txt::get_selection(*region, s, e, f);
  EXPECT_EQ(std::make_tuple(s, e, f), std::make_tuple(3, 4, 2));
  txt::handle_arrow(*region, txt::CMD_RIGHT, "1 0 0", leave);
  txt::handle_arrow(*region, txt::CMD_RIGHT, "1 0 0", leave);
  txt::get_selection(*region, s, e, f);
  EXPECT_EQ(std::make_tuple(s, e, f), std::make_tuple(4, 5, 4));
}

TEST_F(TextEditing, ArrowsLeaveTheRegionAtItsEdges) {
  type("ab");
  const shpBox b = region->getBox();
  shpPoint leave;
  EXPECT_TRUE(txt::handle_arrow(*region, txt::CMD_RIGHT, "0 0 0", leave));
  EXPECT_EQ(leave.x, b.right() - b.left() + 1);
  EXPECT_EQ(leave.y, b.alignPtY() - b.top());
  EXPECT_FALSE(txt::handle_arrow(*region, txt::CMD_RIGHT, "1 0 0", leave));
  EXPECT_EQ(region->selection().start.pos, 2);
  // Up on the first line goes to the start, a second Up leaves.
  EXPECT_FALSE(txt::handle_arrow(*region, txt::CMD_UP, "0 0 0", leave));
  EXPECT_EQ(region->selection().start.pos, 0);
  EXPECT_TRUE(txt::handle_arrow(*region, txt::CMD_UP, "0 0 0", leave));
  EXPECT_EQ(leave.y, -1);
  // Down on the last line goes to the end.
  EXPECT_FALSE(txt::handle_arrow(*region, txt::CMD_DOWN, "0 0 0", leave));
  EXPECT_EQ(region->selection().start.pos, 2);
}

TEST_F(TextEditing, CtrlArrowsJumpByWords) {
  type("alpha beta gamma");
  struct Case {
    int32_t from;
    int code;
    int32_t to;
  };
  const Case cases[] = {
      {2, txt::CMD_RIGHT, 5},  {5, txt::CMD_RIGHT, 10}, {6, txt::CMD_RIGHT, 10}, {8, txt::CMD_LEFT, 6},
      {6, txt::CMD_LEFT, 0},   {5, txt::CMD_LEFT, 0},   {11, txt::CMD_LEFT, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    caret(c.from);
    shpPoint leave;
    txt::handle_arrow(*region, c.code, "0 1 0", leave);
    EXPECT_EQ(region->selection().start.pos, c.to);
  }
}

TEST_F(TextEditing, HomeAndEndMoveAndExtend) {
  type("one\rtwo");
  caret(5);
  txt::key(*region, txt::CMD_END, "0 0 0");
  EXPECT_EQ(region->selection().start.pos, 7);
  txt::key(*region, txt::CMD_HOME, "1 0 0");
  EXPECT_EQ(ends(region->selection()), std::make_pair(4, 7));
  txt::key(*region, txt::CMD_HOME, "0 1 0");
  EXPECT_EQ(region->selection().start.pos, 0);
  EXPECT_EQ(region->attach_after, 1);
}

TEST_F(TextEditing, MouseDragSelectsAndReleaseEnds) {
  type("hello world");
  // Without a press, a drag does nothing.
  EXPECT_EQ(txt::handle_mouse_move(*region, nullptr, 40, 2), 0);
  const InsertPoint start = region->selection().start;
  txt::internal_select(*region, nullptr, 3, 0, 2);
  EXPECT_NE(start.pos, region->selection().start.pos);
  EXPECT_EQ(region->selection().start.pos, 0);
  const int32_t x5 = txt::caret_rect(region->selection().start).left() + 1000;
  txt::internal_select(*region, nullptr, 4, x5, 2);
  txt::internal_select(*region, nullptr, 5, x5, 2);
  EXPECT_EQ(ends(region->selection()), std::make_pair(0, 11));
  EXPECT_EQ(region->mouse_selecting, 0);
  EXPECT_EQ(txt::handle_mouse_up(*region, nullptr, 0, 0), 0);
}

TEST_F(TextEditing, PointsOnTheEdgeAreInsideAndEmbeddedRegionsAreNot) {
  type("abc");
  const shpBox b = region->getBox();
  EXPECT_EQ(txt::in_region(*region, {b.right() - b.left(), b.bottom() - b.top()}), 1);
  EXPECT_EQ(txt::in_region(*region, {b.right() - b.left() + 1, 0}), 0);
  auto* eq = RegionObj<docRegion>::create();
  eq->setBox(shpBox(0, 0, 20, 10, 0, 8));
  txt::insert_object(*region, eq, 1, 1, 0);
  // The layout places the equation at its placeholder.
  const shpBox e = eq->getBox(), r = region->getBox();
  EXPECT_EQ(txt::in_region(*region, {(e.left() + e.right()) / 2 - r.left(), (e.top() + e.bottom()) / 2 - r.top()}), 0);
  EXPECT_EQ(txt::in_region(*region, {1, 1}), 1);
}

TEST_F(TextEditing, LeavingEndsEditingAndEmptiesTheSelection) {
  type("abc");
  txt::leave(*region);
  EXPECT_EQ(region->edit.editing, 0);
  EXPECT_EQ(region->selection().start.pos, 0);
  select(1, 2);
  txt::handle_exit(*region);  // not editing: the selection stays
  EXPECT_EQ(ends(region->selection()), std::make_pair(1, 2));
}

TEST_F(TextEditing, SelectAllWordAndParagraph) {
  type("one two\rthree");
  txt::tsSELECT_ALL_CMD(*region);
  EXPECT_EQ(ends(region->selection()), std::make_pair(0, 13));
  caret(5);
  txt::key(*region, txt::CMD_WORDSELECT, "0 0 0");
  EXPECT_EQ(ends(region->selection()), std::make_pair(4, 7));
  caret(9);
  txt::tsSELECT_PARAGRAPH(*region);
  EXPECT_EQ(ends(region->selection()), std::make_pair(8, 13));
}

}  // namespace

namespace {

TEST_F(TextEditing, PaintingInvertsTheSelectionOverItsLines) {
  type("hello world\rsecond line");
  region->enter(0, 0, 0);  // through the hooks, as the document enters a region
  select(2, 15);
  RecordingContext rc;
  region->show(&rc);
  const std::vector<RecordedOp> inverted = rc.of("dspInvertRect");
  ASSERT_EQ(inverted.size(), 2u);
  EXPECT_EQ(inverted[0].args[0], 16);  // from the start's x on the first line
  EXPECT_EQ(inverted[1].args[1], 16);  // the second line's top
  EXPECT_EQ(inverted[1].args[2], 3 * 8);  // to the end's x on the second line
  // Not editing: nothing is inverted.
  region->leave();
  RecordingContext after;
  region->show(&after);
  EXPECT_TRUE(after.of("dspInvertRect").empty());
}

}  // namespace
