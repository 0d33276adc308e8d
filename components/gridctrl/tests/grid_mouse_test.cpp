// Hit testing, selection by mouse and keys, boundary drags, auto-scroll, copy and drag-out.
#include <gtest/gtest.h>

#include "grid_fixture.h"
#include "gridctrl/grid_host.h"

namespace {

// 40 x 20 cells under labels 30 wide and 20 high, 4 rows and 3 columns shown.
class GridMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(factory.Init());
    host = &reset_memory_grid_host();
  }
  void Lay(int32_t rows, int32_t columns) {
    CLWDataValue v;
    make_sized(factory, v, rows, columns);
    Lay(v);
  }
  void Lay(CLWDataValue& v) {
    grid->DoVerb(LWVERB_HIDE);
    grid->Show(v);
    grid->SetCells(40, 20);
    grid->SetView(4, 3);
    grid->SetShowIndexLabels(true);
    grid->SetLabelWidth(30);
    grid->SetLabelHeight(20);
    grid->SetObjectRect({0, 0, grid->natural_width(), grid->natural_height()});
    grid->Activate();
  }
  // The container point of a cell's middle (shown rows and columns).
  static int32_t X(int32_t column) { return 30 + 40 * column + 20; }
  static int32_t Y(int32_t row) { return 20 + 20 * row + 10; }

  CLWDataFactory factory;
  GridHolder grid;
  MemoryGridHost* host = nullptr;
};

TEST_F(GridMouse, HitCodesOfThePartsOfTheTable) {
  Lay(3, 2);
  struct Case {
    int32_t x, y;
    uint32_t hit;
    int32_t row, column;
  };
  const Case cases[] = {
      {-1, 5, HIT_LEFT, -1, -1},           {5, -1, HIT_ABOVE, -1, -1},
      {10, 10, HIT_CORNER, -1, -1},         {50, 30, HIT_CELL, 0, 0},
      {70, 70, HIT_CELL, 2, 1},             {110, 90, HIT_BEYOND_DATA, 3, 2},
      {155, 30, HIT_RIGHT, -1, -1},         {50, 101, HIT_BELOW, -1, -1},
      {10, 50, HIT_ROW_LABEL, 1, 0},        {10, 90, HIT_BEYOND_DATA, 3, 0},
      {10, 41, HIT_ROW_BOUNDARY, 1, 0},     {10, 58, HIT_ROW_BOUNDARY, 2, 0},
      {80, 10, HIT_COL_LABEL, 0, 1},        {71, 10, HIT_COL_BOUNDARY, 0, 1},
      {108, 10, HIT_COL_BOUNDARY, 0, 2},    {130, 10, HIT_BEYOND_DATA, 0, 2},
  };
  for (const Case& c : cases) {
    int32_t row = -9, column = -9;
    EXPECT_EQ(grid->HitTest(c.x, c.y, row, column), c.hit) << c.x << "," << c.y;
    if (c.row >= 0) {
      EXPECT_EQ(row, c.row) << c.x << "," << c.y;
      EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    }
  }
}

TEST_F(GridMouse, ShiftClickOnARowLabelSelectsWholeRowsFromTheAnchor) {
  Lay(10, 5);
  grid->Click(X(1), Y(1));
  EXPECT_TRUE(grid->selection().present);
  EXPECT_EQ(grid->selection().block.left, 1);
  grid->Click(10, Y(3), MK_LBUTTON | MK_SHIFT);
  const LWRect& b = grid->selection().block;
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.right, 4);  // every data column
  EXPECT_EQ(b.top, 1);
  EXPECT_EQ(b.bottom, 3);
  // The border is the block's rectangle on screen.
  EXPECT_EQ(grid->selection().border.top, 40);
}

TEST_F(GridMouse, DraggingExtendsTheBlockAndAutoScrollStopsAtTheTop) {
  Lay(10, 5);
  grid->Press(X(1), Y(1));
  grid->Move(X(2), Y(3));
  EXPECT_EQ(grid->selection().block.right, 2);
  EXPECT_EQ(grid->selection().block.bottom, 3);
  grid->Move(X(1), -5);
  EXPECT_TRUE(grid->auto_scroll_running());
  EXPECT_EQ(CGridCtrl::auto_scroll_target(), grid.grid);
  for (int i = 0; i < 4; ++i) grid->OnAutoScrollTimer();
  EXPECT_EQ(grid->selection().block.top, 0);
  EXPECT_EQ(grid->first_row(), 0);
  grid->Lift(X(1), -5);
  EXPECT_FALSE(grid->auto_scroll_running());
  EXPECT_EQ(CGridCtrl::auto_scroll_target(), nullptr);
  // Below the shown rows the view scrolls down and the block follows.
  grid->Press(X(0), Y(0));
  grid->Move(X(0), 200);
  grid->OnAutoScrollTimer();
  EXPECT_EQ(grid->first_row(), 1);
  EXPECT_EQ(grid->selection().block.bottom, 1);
  grid->Lift(X(0), 200);
}

TEST_F(GridMouse, BoundaryDragsResizeRowsOrTheLabelBand) {
  Lay(10, 5);
  // The boundary three rows below the first shown one, 30 pixels down: every row 10 taller.
  grid->Press(10, 81);
  EXPECT_TRUE(grid->resizing_rows());
  grid->Lift(10, 111);
  EXPECT_EQ(grid->cell_height(), 30);
  EXPECT_TRUE(grid->cell_size_changed());
  EXPECT_EQ(grid->column_label_height(), 20);
  // The label band's own edge changes only the label height.
  grid->Press(10, 21);
  grid->Lift(10, 26);
  EXPECT_EQ(grid->column_label_height(), 25);
  EXPECT_EQ(grid->cell_height(), 30);
  EXPECT_TRUE(grid->label_size_changed());
  // Far up: never below 5.
  grid->Press(10, 25 + 30 + 1);
  grid->Lift(10, -200);
  EXPECT_EQ(grid->cell_height(), 5);
  EXPECT_EQ(grid->text_offset(), 0);
  // Columns likewise.
  grid->Press(30 + 40 + 1, 10);
  EXPECT_TRUE(grid->resizing_columns());
  grid->Lift(30 + 40 + 11, 10);
  EXPECT_EQ(grid->cell_width(), 50);
}

TEST_F(GridMouse, ArrowsMoveTheBlockAndScrollShiftArrowsExtendIt) {
  Lay(10, 5);
  grid->Click(X(2), Y(0));
  grid->Key(VK_RIGHT);
  EXPECT_EQ(grid->first_column(), 1);
  EXPECT_EQ(grid->selection().block.left, 3);
  EXPECT_EQ(grid->selection().block.right, 3);
  grid->Key(VK_DOWN, kGridShift);
  grid->Key(VK_DOWN, kGridShift);
  EXPECT_EQ(grid->selection().block.top, 0);
  EXPECT_EQ(grid->selection().block.bottom, 2);
  grid->Key(VK_UP, kGridShift);
  EXPECT_EQ(grid->selection().block.bottom, 1);
  grid->Key(VK_LEFT);
  EXPECT_EQ(grid->selection().block.left, 2);
  EXPECT_EQ(grid->selection().block.top, 0);
  // At the left edge nothing moves.
  grid->Key(VK_LEFT);
  grid->Key(VK_LEFT);
  grid->Key(VK_LEFT);
  EXPECT_EQ(grid->selection().block.left, 0);
  EXPECT_EQ(grid->first_column(), 0);
}

TEST_F(GridMouse, CopyGivesEditTextsByRowsAndClipsToTheData) {
  CLWDataValue v;
  make_matrix(factory, v, {{1, 2.5, 3}, {4, 5, 6}});
  Lay(v);
  grid->Key(VK_C, kGridCtrl);  // no selection: the whole value
  ASSERT_TRUE(host->has_clipboard);
  EXPECT_EQ(host->clipboard.text, "1\t2.5\t3\n4\t5\t6");
  EXPECT_EQ(host->clipboard.format, "Tessary Matrix Format");
  EXPECT_GT(host->clipboard.data.size(), 1u);
  // A block reaching beyond the data copies what lies inside.
  grid->Click(X(1), Y(0));
  grid->Click(X(2), Y(3), MK_LBUTTON | MK_SHIFT);
  ASSERT_TRUE(grid->CopySelection());
  EXPECT_EQ(host->clipboard.text, "2.5\t3\n5\t6");
  // The copied cells read back as a table of the same size.
  CLWDataValue back;
  ASSERT_TRUE(grid_load_value(host->clipboard.data.data(), host->clipboard.data.size(), factory, back));
  EXPECT_EQ(back.Rows(), 2);
  EXPECT_EQ(back.Columns(), 2);
  // Ctrl is needed.
  host->clipboard = GridDataSource{};
  grid->Key(VK_C);
  EXPECT_EQ(host->clipboard.text, "");
}

TEST_F(GridMouse, ALargeSelectionAsksBeforeCopying) {
  Lay(300, 300);
  grid->SelectAll();
  host->answer = false;
  EXPECT_FALSE(grid->CopySelection());
  EXPECT_EQ(host->asked.size(), 1u);
  EXPECT_FALSE(host->has_clipboard);
  host->answer = true;
  EXPECT_TRUE(grid->CopySelection());
  EXPECT_TRUE(host->has_clipboard);
}

TEST_F(GridMouse, NothingIsCopiedWithoutData) {
  grid->Activate();
  EXPECT_FALSE(grid->CopySelection());
  EXPECT_FALSE(host->has_clipboard);
}

TEST_F(GridMouse, PressingTheSelectionBorderDragsTheBlockOutUnlessItIsTooLarge) {
  for (int32_t rows : {129, 130}) {
    SCOPED_TRACE(rows);
    *host = MemoryGridHost{};
    Lay(rows, 129);
    grid->SelectAll();
    RecordingCanvas canvas;
    const LWRect r = grid->object_rect();
    grid->Draw(&canvas, &r);  // the border follows the shown block
    const LWRect border = grid->selection().border;
    grid->Press(border.left - 2, border.top + 5);
    grid->Lift(border.left - 2, border.top + 5);
    EXPECT_EQ(host->drags, rows == 129 ? 1 : 0);
    EXPECT_FALSE(grid->dragging_own_data());
    if (rows == 129) {
      EXPECT_EQ(host->dragged.format, "Tessary Matrix Format");
    }
    // The press did not start a new selection.
    EXPECT_EQ(grid->selection().block.right, 128);
  }
}

TEST_F(GridMouse, LeavingActivationHidesTheBars) {
  Lay(10, 5);
  EXPECT_TRUE(grid->scroll_bars_enabled());
  EXPECT_TRUE(grid->vertical_bar_shown());
  EXPECT_TRUE(grid->horizontal_bar_shown());
  grid->DoVerb(LWVERB_HIDE);
  EXPECT_FALSE(grid->scroll_bars_enabled());
  EXPECT_FALSE(grid->vertical_bar_shown());
  // Presses do nothing while inactive.
  grid->Click(X(0), Y(0));
  EXPECT_FALSE(grid->selection().present);
}

TEST_F(GridMouse, TheCursorShowsBoundariesAndTheSelectionBorder) {
  Lay(10, 5);
  EXPECT_EQ(grid->CursorAt(10, 41), GridCursor::row_boundary);
  EXPECT_EQ(grid->CursorAt(71, 10), GridCursor::column_boundary);
  EXPECT_EQ(grid->CursorAt(X(1), Y(1)), GridCursor::standard);
  grid->Click(X(1), Y(1));
  const LWRect border = grid->selection().border;
  EXPECT_EQ(grid->CursorAt(border.left - 2, border.top + 5), GridCursor::selection_border);
  EXPECT_EQ(grid->CursorAt(border.left + 5, border.top + 5), GridCursor::standard);
}

}  // namespace
