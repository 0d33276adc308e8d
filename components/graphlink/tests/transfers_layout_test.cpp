// How the transfers lay a graph's data out: the text of a block, the data sheet's columns and
// cell ranges, and the columns each plot names, by plot type.
#include "transfers.h"

#include <gtest/gtest.h>

namespace {

using namespace graphlink;

DataBlock block_of(int32_t rows, int32_t columns, double start = 1) {
  DataBlock b;
  b.rows = rows;
  b.columns = columns;
  for (int32_t c = 0; c < columns; ++c) {
    b.column_data.emplace_back();
    for (int32_t r = 0; r < rows; ++r) b.column_data.back().push_back(start + c * rows + r);
  }
  return b;
}

TEST(DataSheetText, RowsOfTabSeparatedNumbers) {
  DataBlock b;
  b.rows = 2;
  b.columns = 3;
  b.column_data = {{1, 4}, {2, 5}, {3, 6}};
  EXPECT_EQ(array_text(b, 0, 0), "1\t2\t3\n4\t5\t6\n");
  EXPECT_EQ(array_text(b, 1, 0), "1\n4\n");
  EXPECT_EQ(array_text(b, 5, 1), "1\t2\t3\n");
  DataBlock third;
  third.rows = third.columns = 1;
  third.column_data = {{0.1 / 3}};
  EXPECT_EQ(array_text(third, 0, 0), "0.0333333\n");
  EXPECT_EQ(array_text(DataBlock{}, 0, 0), "");
  EXPECT_EQ(cell_item(1, 2, 5, 4), "R1C2:R5C4");
}

TEST(DataSheetText, HolesBecomeMissingValues) {
  DataSheet sheet;
  EXPECT_EQ(sheet.put(3, block_of(2, 1), 0), "R1C3:R2C3");
  EXPECT_EQ(sheet.put(4, block_of(1, 1, 9), 0), "R1C4:R1C4");
  // Columns 1 and 2 were never filled; column 4 ends after one row.
  EXPECT_EQ(sheet.datablock_text("_TSRY1"), "$_TSRY1 << EOD\n0\t0\t1\t9\n0\t0\t2\tNaN\nEOD");
}

struct LayoutCase {
  int32_t plot_type;
  std::vector<std::pair<int32_t, int32_t>> shapes;  // rows, columns of each input
  std::vector<std::string> items;
  std::vector<std::string> columns;  // each plot's column texts
};

class TransferLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TransferLayoutTest, ItemsAndPlotColumns) {
  const LayoutCase& c = GetParam();
  std::vector<DataBlock> blocks;
  for (auto [rows, columns] : c.shapes) blocks.push_back(block_of(rows, columns));
  std::vector<const DataBlock*> inputs;
  for (const auto& b : blocks) inputs.push_back(&b);
  TransferLayout layout;
  ASSERT_TRUE(lay_out_transfer(c.plot_type, inputs, "_TSRY2", "/tmp/g/_TSRY2.png", layout));
  EXPECT_EQ(layout.items, c.items);
  EXPECT_EQ(layout.column_texts, c.columns);
  EXPECT_NE(layout.batch.find("set output '/tmp/g/_TSRY2.png'"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    ByPlotType, TransferLayoutTest,
    ::testing::Values(
        // One line plot per Y column.
        LayoutCase{2, {{5, 1}, {5, 3}}, {"R1C1:R5C1", "R1C2:R5C4"}, {"1, 2", "1, 3", "1, 4"}},
        // One bar plot over the Y columns.
        LayoutCase{7, {{5, 1}, {5, 3}}, {"R1C1:R5C1", "R1C2:R5C4"}, {"1, 2..4"}},
        LayoutCase{11, {{4, 1}, {4, 1}, {4, 2}}, {"R1C1:R4C1", "R1C2:R4C2", "R1C3:R4C4"},
                   {"1, 2, 3..4"}},
        LayoutCase{10, {{3, 1}, {3, 1}, {3, 1}, {3, 1}},
                   {"R1C1:R3C1", "R1C2:R3C2", "R1C3:R3C3", "R1C4:R3C4"}, {"1, 2, 3, 4"}},
        LayoutCase{29, {{10, 4}}, {"R1C3:R10C6"}, {"3..6"}},
        LayoutCase{29, {{10, 1}}, {"R1C3:R10C3"}, {"3"}},
        // One histogram per X column.
        LayoutCase{36, {{3, 3}}, {"R1C1:R3C3"}, {"1", "2", "3"}},
        // Only the first column of X goes over.
        LayoutCase{41, {{5, 2}, {5, 1}, {5, 1}}, {"R1C1:R5C1", "R1C2:R5C2", "R1C3:R5C3"},
                   {"1, 2, 3"}},
        LayoutCase{40, {{5, 1}, {5, 1}, {5, 2}}, {"R1C1:R5C1", "R1C2:R5C2", "R1C3:R5C4"},
                   {"1, 2, 3..4"}}));

TEST(TransferLayout, PlotCommandsFollowTheTransfer) {
  const DataBlock x = block_of(5, 1), y = block_of(5, 3), z = block_of(5, 2);
  TransferLayout layout;
  ASSERT_TRUE(lay_out_transfer(2, {&x, &y}, "_TSRY2", "/g.png", layout));
  EXPECT_NE(layout.batch.find("plot $_TSRY2 using 1:2 with linespoints, $_TSRY2 using 1:3 "
                              "with linespoints, $_TSRY2 using 1:4 with linespoints\n"),
            std::string::npos)
      << layout.batch;
  ASSERT_TRUE(lay_out_transfer(8, {&x, &y}, "_TSRY2", "/g.png", layout));
  EXPECT_NE(layout.batch.find("for [c=2:4] $_TSRY2 using c:xtic(1)"), std::string::npos);
  // The 3-D transfers make a 3-D graph and reset three axis titles.
  ASSERT_TRUE(lay_out_transfer(55, {&x, &x, &z}, "_TSRY2", "/g.png", layout));
  EXPECT_NE(layout.batch.find("set view 60,30\n"), std::string::npos);
  EXPECT_NE(layout.batch.find("splot $_TSRY2 using 1:2:3 with lines\n"), std::string::npos);
  EXPECT_NE(layout.batch.find("set zlabel ''"), std::string::npos);
  // No transfer above plot type 72, and none without the inputs it takes.
  EXPECT_FALSE(lay_out_transfer(73, {&x, &y}, "_TSRY2", "/g.png", layout));
  EXPECT_FALSE(lay_out_transfer(11, {&x, &y}, "_TSRY2", "/g.png", layout));
}

}  // namespace
