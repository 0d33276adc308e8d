// Resizing the whole table: whole cells only, labels and needed bars included.
#include <gtest/gtest.h>

#include "grid_fixture.h"

namespace {

class GridResize : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(factory.Init());
    CLWDataValue v;
    make_sized(factory, v, 4, 4);
    grid->Show(v);
    grid->SetCells(40, 20);
    grid->SetView(2, 2);
    grid->SetObjectRect({0, 0, grid->natural_width(), grid->natural_height()});
  }
  CLWDataFactory factory;
  GridHolder grid;
};

TEST_F(GridResize, DraggingAnEdgeSnapsToWholeCells) {
  // Right edge to a width of 130: three columns and the extra pixel.
  const LWRect r = grid->AdjustRect(5, {10, 10, 140, 50});
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right, 10 + 121);
  EXPECT_EQ(r.bottom, 50);  // edges the handle does not drag stay
  EXPECT_EQ(r.top, 10);
  // The top-left handle moves the left and top edges.
  const LWRect tl = grid->AdjustRect(0, {0, 0, 130, 50});
  EXPECT_EQ(tl.right, 130);
  EXPECT_EQ(tl.left, 130 - 121);
  EXPECT_EQ(tl.top, 50 - 41);
  const CGridCtrl::Fit f = grid->FittingCounts(130, 50);
  EXPECT_EQ(f.columns, 3);
  EXPECT_EQ(f.rows, 2);
  EXPECT_EQ(f.width, 120);
}

TEST_F(GridResize, TooSmallKeepsOneRowAndOneColumn) {
  const CGridCtrl::Fit f = grid->FittingCounts(3, 3);
  EXPECT_EQ(f.rows, 1);
  EXPECT_EQ(f.columns, 1);
  const LWRect r = grid->AdjustRect(2, {0, 0, 3, 3});
  EXPECT_EQ(r.right, 41);
  EXPECT_EQ(r.bottom, 21);
}

TEST_F(GridResize, ShownBarsAndLabelsAreLeftRoomFor) {
  grid->SetShowIndexLabels(true);
  const CGridCtrl::Fit f = grid->FittingCounts(grid->row_label_width() + 80, grid->column_label_height() + 60);
  EXPECT_EQ(f.columns, 2);
  EXPECT_EQ(f.rows, 3);
  grid->SetShowIndexLabels(false);
  grid->DoVerb(LWVERB_UIACTIVATE);  // 2 of 4 rows shown: the vertical bar is needed
  ASSERT_TRUE(grid->vertical_bar_shown());
  const LWRect r = grid->AdjustRect(5, {0, 0, 150, 41});
  EXPECT_EQ((r.width() - 1 - CGridCtrl::kBarThickness) % 40, 0);
  EXPECT_EQ(r.width(), 3 * 40 + CGridCtrl::kBarThickness + 1);
}

TEST_F(GridResize, FittingToARectangleSetsTheShownCounts) {
  grid->FitToRect({0, 0, 125, 65});
  EXPECT_EQ(grid->visible_columns(), 3);
  EXPECT_EQ(grid->visible_rows(), 3);
  EXPECT_TRUE(grid->ctrl_size_changed());
  EXPECT_EQ(grid->natural_width(), 120);
  EXPECT_EQ(grid->IsDirty(), S_OK);
}

TEST_F(GridResize, AHandleDragFollowsTheMouseInWholeCells) {
  const LWRect start{10, 10, 90, 50};  // 2 x 2 cells of 40 x 20
  // The bottom-right handle to (157, 95): three columns and four rows.
  const LWRect r = grid->TrackHandle(2, start, 157, 95);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, 10 + 120);
  EXPECT_EQ(r.bottom, 10 + 80);
  // The left handle moves only the left edge, back to whole cells.
  const LWRect l = grid->TrackHandle(7, start, -35, 0);
  EXPECT_EQ(l.right, 90);
  EXPECT_EQ(l.left, 90 - 120);
  EXPECT_EQ(l.top, 10);
  EXPECT_EQ(l.bottom, 50);
  grid->FitToRect(r);
  EXPECT_EQ(grid->visible_columns(), 3);
  EXPECT_EQ(grid->visible_rows(), 4);
}

}  // namespace
