// DataTableGrid: the small grid the port pages show their port lists in. Rows have header texts;
// every column holds one text cell a row and may offer a list of choices for its cells. The
// members are those the pages call through the grid's dispatch interface, named for what they
// do; the dispatch id of each is noted beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataTableGrid {
 public:
  explicit DataTableGrid(int32_t columns = 1);

  // Rows (row collection, 4). A count below 0 is taken as 0; new rows are empty.
  int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }
  void SetRowCount(int32_t count);
  // Appends a row whose first cell holds `value` (511); answers its index.
  int32_t AppendRow(const std::string& value);
  // Removes row `row` (502); nothing for an index outside the rows.
  void RemoveRow(int32_t row);
  // The row's header text (509, then the row's 6); nothing for an index outside the rows.
  void SetRowHeader(int32_t row, const std::string& text);
  std::string RowHeader(int32_t row) const;
  // The flags the pages set while preparing and reading a grid (3 on the collections, 8 on a
  // row): accepted and kept, nothing more.
  void SetEditable(bool on) { editable_ = on; }
  bool Editable() const { return editable_; }

  // Columns (column collection, 2).
  int32_t ColumnCount() const { return static_cast<int32_t>(choices_.size()); }
  // The choices of a column's cells, separated by tab characters (column's 12).
  void SetColumnChoices(int32_t column, const std::string& tab_separated);
  std::vector<std::string> ColumnChoices(int32_t column) const;
  // One element a row (column's 19); empty for a column outside the grid.
  std::vector<std::string> ColumnValues(int32_t column) const;

  // Cells (cell collection 500, then the cell's 7); false for a cell outside the grid.
  bool SetCell(int32_t row, int32_t column, const std::string& value);
  std::string Cell(int32_t row, int32_t column) const;

 private:
  struct Row {
    std::string header;
    std::vector<std::string> cells;
  };
  bool has_cell(int32_t row, int32_t column) const;
  std::vector<Row> rows_;
  std::vector<std::string> choices_;
  bool editable_ = true;
};
