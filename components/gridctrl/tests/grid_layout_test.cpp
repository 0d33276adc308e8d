// Layout of the table: label widths, fitting to data, text offsets, zoom and the property
// handlers.
#include <gtest/gtest.h>

#include "grid_fixture.h"

namespace {

class GridLayout : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(factory.Init()); }
  CLWDataFactory factory;
  GridHolder grid;
};

TEST_F(GridLayout, RowLabelsAreWideEnoughForTheLargestRowNumber) {
  const int32_t two = fixed_pitch_measure().extent(grid->main_font(), " 00 ").cx;
  const int32_t three = fixed_pitch_measure().extent(grid->main_font(), " 000 ").cx;
  for (int32_t rows : {1, 9, 10, 99, 100}) {
    CLWDataValue v;
    make_sized(factory, v, rows, 1);
    grid->Show(v);
    grid->UpdateRowLabelWidth();
    EXPECT_EQ(grid->row_label_width(), rows < 100 ? two : three) << rows;
  }
}

TEST_F(GridLayout, FittingToDataLimitsTheShownRowsAndColumns) {
  CLWDataValue v;
  make_sized(factory, v, 20, 3);
  grid->Show(v);
  EXPECT_EQ(grid->visible_rows(), std::min(16, 400 / grid->cell_height()));
  EXPECT_EQ(grid->visible_columns(), 3);
  EXPECT_EQ(grid->natural_width(), 3 * grid->cell_width());
  // Tall cells leave room for fewer rows.
  grid->SetCells(grid->cell_width(), 40);
  CLWDataValue again;
  make_sized(factory, again, 20, 3);
  grid->Show(again);
  EXPECT_EQ(grid->visible_rows(), 10);
  // Many columns: at most ten, and no more than 500 pixels of them.
  CLWDataValue wide;
  make_sized(factory, wide, 2, 40);
  grid->Show(wide);
  EXPECT_EQ(grid->visible_columns(), std::min(10, 500 / grid->cell_width()));
}

TEST_F(GridLayout, AUserSizedControlKeepsItsCounts) {
  grid->SetView(3, 2);
  CLWDataValue v;
  make_sized(factory, v, 20, 20);
  grid->Show(v);
  EXPECT_EQ(grid->visible_rows(), 3);
  EXPECT_EQ(grid->visible_columns(), 2);
}

TEST_F(GridLayout, TextOffsetCentresTheTextAndIsAtLeastOne) {
  const int32_t text = fixed_pitch_measure().extent(grid->main_font(), "0").cy;
  EXPECT_EQ(grid->TextOffsetForHeight(text + 10), 5);
  EXPECT_EQ(grid->TextOffsetForHeight(text - 6), 1);
}

TEST_F(GridLayout, LabelsAddToTheNaturalSize) {
  grid->SetCells(40, 20);
  grid->SetView(3, 2);
  const int32_t w = grid->natural_width(), h = grid->natural_height();
  EXPECT_EQ(w, 80);
  EXPECT_EQ(h, 60);
  grid->SetShowIndexLabels(true);
  EXPECT_EQ(grid->natural_width(), 80 + grid->row_label_width());
  EXPECT_EQ(grid->natural_height(), 60 + grid->column_label_height());
}

TEST_F(GridLayout, CellSizePropertiesFollowTheZoom) {
  grid->SetCells(40, 20);
  grid->SetView(2, 2);
  // Shown at twice the natural size.
  grid->SetObjectRect({0, 0, 160, 80});
  EXPECT_EQ(grid->GetCellWidth(), 80);
  EXPECT_EQ(grid->GetCellHeight(), 40);
  ASSERT_EQ(grid->SetProperty("CellWidth", "100"), S_OK);
  EXPECT_EQ(grid->cell_width(), 50);
  EXPECT_TRUE(grid->cell_size_changed());
  EXPECT_EQ(grid->SetProperty("CellWidth", "wide"), DISP_E_TYPEMISMATCH);
  std::string shown;
  ASSERT_EQ(grid->GetProperty("Height", &shown), S_OK);
  EXPECT_EQ(shown, "2");
}

TEST_F(GridLayout, HugeCountsAndSizesAreBounded) {
  ASSERT_EQ(grid->SetProperty("Width", "1000000"), S_OK);
  ASSERT_EQ(grid->SetProperty("CellWidth", "1000000"), S_OK);
  EXPECT_EQ(grid->visible_columns(), CGridCtrl::kMaxShown);
  EXPECT_EQ(grid->cell_width(), CGridCtrl::kMaxPixels);
  EXPECT_EQ(grid->natural_width(), CGridCtrl::kMaxShown * CGridCtrl::kMaxPixels);
  const CGridCtrl::Fit f = grid->FittingCounts(INT32_MAX, INT32_MAX);
  EXPECT_LE(f.rows, CGridCtrl::kMaxShown);
}

}  // namespace
