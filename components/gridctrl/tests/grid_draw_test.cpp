// Drawing: labels with their origin, cell texts with raised exponents, the zoom, the selection.
#include <gtest/gtest.h>

#include "grid_fixture.h"

namespace {

class GridDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(factory.Init());
    CLWDataValue v;
    make_matrix(factory, v, {{1, 123456}, {3, 4}, {5, 6}});
    grid->Show(v);
    grid->SetCells(60, 20);
    grid->SetView(2, 2);
  }
  RecordingCanvas Paint(const LWRect& r) {
    RecordingCanvas canvas;
    grid->Draw(&canvas, &r);
    return canvas;
  }
  LWRect Natural() const { return {0, 0, grid->natural_width(), grid->natural_height()}; }
  CLWDataFactory factory;
  GridHolder grid;
};

TEST_F(GridDraw, LabelsCountFromTheOrigin) {
  grid->SetShowIndexLabels(true);
  grid->set_origin(1);
  const RecordingCanvas c = Paint(Natural());
  EXPECT_NE(c.find("1"), nullptr);
  EXPECT_NE(c.find("2"), nullptr);
  EXPECT_EQ(c.find("0"), nullptr);
  grid->set_origin(0);
  EXPECT_NE(Paint(Natural()).find("0"), nullptr);
}

TEST_F(GridDraw, PowersAreDrawnRaisedAfterTheirBase) {
  const RecordingCanvas c = Paint(Natural());
  const DrawnText* mantissa = c.find("1.2346\xB7" "10  ");
  const DrawnText* power = c.find("5");
  ASSERT_NE(mantissa, nullptr);
  ASSERT_NE(power, nullptr);
  EXPECT_LT(power->y, mantissa->y);
  EXPECT_GT(power->x, mantissa->x);
  // Right alignment: the text ends 5 pixels before the cell's right edge.
  const DrawnText* one = c.find("1");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->x + fixed_pitch_measure().extent(grid->main_font(), "1").cx, 60 - 5);
}

TEST_F(GridDraw, TwiceTheSizeShowsTheSameCellsTwiceAsLarge) {
  const RecordingCanvas small = Paint(Natural());
  const LWRect big_rect{0, 0, 2 * grid->natural_width(), 2 * grid->natural_height()};
  const RecordingCanvas big = Paint(big_rect);
  ASSERT_NE(small.find("3"), nullptr);
  ASSERT_NE(big.find("3"), nullptr);
  EXPECT_EQ(big.find("3")->y, 2 * small.find("3")->y - 0);
  // The grid lines double their spacing.
  EXPECT_EQ(big.lines.size(), small.lines.size());
  EXPECT_EQ(big.lines[1].top, 2 * small.lines[1].top);
  // Only the shown cells are drawn.
  EXPECT_EQ(big.find("6"), nullptr);
}

TEST_F(GridDraw, TheSelectionIsHighlightedOnlyWhileShownAndActive) {
  grid->SetObjectRect(Natural());
  grid->DoVerb(LWVERB_UIACTIVATE);
  grid->SelectAll();
  LWRect r = grid->object_rect();
  const RecordingCanvas shown = Paint(r);
  EXPECT_EQ(shown.frames.size(), 1u);
  // Scrolled so that the block (row 0 only) is out of view.
  grid->Click(grid->object_rect().left + 5, 5);
  grid->Key(VK_DOWN);
  grid->Key(VK_DOWN);
  grid->Key(VK_DOWN);  // the block on row 2, the view scrolled to row 1
  ASSERT_EQ(grid->first_row(), 1);
  grid->Key(VK_UP, 0);
  grid->Key(VK_UP, 0);  // block on row 0: the view scrolls back with it
  EXPECT_EQ(grid->first_row(), 0);
  grid->ScrollByCode(1, SB_LINEDOWN, 0, nullptr);
  r = grid->object_rect();
  EXPECT_EQ(Paint(r).frames.size(), 0u);
  grid->DoVerb(LWVERB_HIDE);
  grid->SelectAll();
  r = grid->object_rect();
  EXPECT_EQ(Paint(r).frames.size(), 0u);
}

TEST_F(GridDraw, APresentationPictureHasTheCellsButNoSelection) {
  grid->SetObjectRect(Natural());
  grid->DoVerb(LWVERB_UIACTIVATE);
  grid->SelectAll();
  RecordingCanvas picture;
  const LWRect r{0, 0, 2 * grid->natural_width(), 2 * grid->natural_height()};
  grid->DrawMetafile(picture, r);
  EXPECT_TRUE(picture.frames.empty());
  ASSERT_NE(picture.find("3"), nullptr);
  // The cell boundaries scale with the picture.
  EXPECT_EQ(picture.lines[1].top, 2 * grid->cell_height());
}

}  // namespace
