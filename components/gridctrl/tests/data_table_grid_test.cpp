// The port grid: rows grown, appended and removed keep their cells and headers; choices split at
// tabs; cells outside the grid are refused.
#include "gridctrl/data_table_grid.h"

#include <gtest/gtest.h>

namespace {

TEST(DataTableGrid, RowsKeepTheirCellsWhenTheCountChanges) {
  DataTableGrid grid;
  grid.SetRowCount(2);
  ASSERT_TRUE(grid.SetCell(1, 0, "width"));
  grid.SetRowHeader(1, "1");
  EXPECT_EQ(grid.AppendRow("angle"), 2);
  EXPECT_EQ(grid.ColumnValues(0), (std::vector<std::string>{"", "width", "angle"}));
  grid.RemoveRow(0);
  EXPECT_EQ(grid.ColumnValues(0), (std::vector<std::string>{"width", "angle"}));
  EXPECT_EQ(grid.RowHeader(0), "1");
  grid.SetRowCount(1);
  EXPECT_EQ(grid.ColumnValues(0), (std::vector<std::string>{"width"}));
  grid.SetRowCount(-3);
  EXPECT_EQ(grid.RowCount(), 0);
  grid.RemoveRow(0);  // nothing there
  EXPECT_EQ(grid.RowCount(), 0);
}

TEST(DataTableGrid, CellsOutsideTheGridAreRefused) {
  DataTableGrid grid;
  grid.SetRowCount(1);
  EXPECT_FALSE(grid.SetCell(1, 0, "x"));
  EXPECT_FALSE(grid.SetCell(0, 1, "x"));
  EXPECT_FALSE(grid.SetCell(-1, 0, "x"));
  EXPECT_EQ(grid.Cell(5, 5), "");
  EXPECT_TRUE(grid.ColumnValues(3).empty());
}

TEST(DataTableGrid, ChoicesSplitAtTabs) {
  struct Case {
    const char* text;
    std::vector<std::string> choices;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"d1\td2\tv1", {"d1", "d2", "v1"}},
      {"a\t\tb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    DataTableGrid grid;
    grid.SetColumnChoices(0, c.text);
    EXPECT_EQ(grid.ColumnChoices(0), c.choices) << c.text;
  }
}

}  // namespace
