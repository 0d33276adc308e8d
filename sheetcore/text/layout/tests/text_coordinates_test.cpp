#include <vector>

#include "text_layout_fixture.h"

namespace {

// "aaaa bbbb " on the first line, "cccc" on the second.
class Coordinates : public TextLayoutTest {
 protected:
  void SetUp() override {
    TextLayoutTest::SetUp();
    t = region("aaaa bbbb cccc", 80);
    layout(t);
  }
  TextRegion* t = nullptr;
};

TEST_F(Coordinates, PositionsGiveTheCaretOfTheirLine) {
  struct Case {
    int32_t pos;
    int x, y;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0}, {4, 32, 0}, {9, 72, 0}, {10, 0, 16}, {12, 16, 16}, {14, 32, 16}}) {
    const InsertPoint ip = caret_at(t, c.pos);
    EXPECT_EQ(ip.x, c.x) << "position " << c.pos;
    EXPECT_EQ(ip.y, c.y) << "position " << c.pos;
    EXPECT_EQ(ip.height, kLine) << "position " << c.pos;
  }
}

TEST_F(Coordinates, PointsGiveTheNearestPosition) {
  struct Case {
    int x, y;
    int32_t pos;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0},
                                         {-5, 3, 0},
                                         {4, 0, 0},
                                         {5, 0, 1},
                                         {36, 5, 4},
                                         {37, 5, 5},
                                         // Past the end of a soft-broken line: before its blank.
                                         {300, 0, 9},
                                         // Past the end of the last line, and below every line.
                                         {300, 20, 14},
                                         {10, 200, 14}}) {
    EXPECT_EQ(position_at(t, c.x, c.y), c.pos) << "at (" << c.x << ", " << c.y << ")";
  }
}

TEST_F(Coordinates, PositionsAndPointsAgreeBothWays) {
  for (int32_t pos = 0; pos <= t->get_size(); ++pos) {
    const InsertPoint ip = caret_at(t, pos);
    EXPECT_EQ(position_at(t, ip.x, ip.y + 1), pos) << "position " << pos;
  }
}

TEST_F(Coordinates, SoftCoordinatesSnapToTheLine) {
  InsertPoint ip(0, 500, 20, 0);
  textlayout::find_soft_coordinates(*t, &ic, ip);
  EXPECT_EQ(ip.y, kLine);
  EXPECT_EQ(ip.height, kLine);
  EXPECT_EQ(ip.x, 32);
  InsertPoint below(0, 500, 300, 0);
  textlayout::find_soft_coordinates(*t, &ic, below);
  EXPECT_EQ(below.y, kLine);
  EXPECT_EQ(below.x, 0);
}

TEST_F(Coordinates, AStaleLayoutIsRewrappedBeforeAnswering) {
  t->insert_string(0, "xx", 2);
  EXPECT_EQ(t->needs_rewrap(), 1);
  EXPECT_EQ(caret_at(t, 14).y, kLine);
  EXPECT_EQ(t->needs_rewrap(), 0);
}

TEST_F(TextLayoutTest, TheSelectionFollowsItsTextAfterAWrap) {
  TextRegion* r = region("aaaa bbbb cccc", 80);
  r->selection().set(InsertPoint(2, 0, 0, 0), InsertPoint(12, 0, 0, 0), SelectRange::END_MOVES);
  layout(r);
  EXPECT_EQ(r->selection().start.x, 16);
  EXPECT_EQ(r->selection().end.x, 16);
  EXPECT_EQ(r->selection().end.y, kLine);
  EXPECT_EQ(r->selection().flags, SelectRange::END_MOVES);
}

}  // namespace
