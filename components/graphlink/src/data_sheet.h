// The data of a graph as the link hands it to the graphing program: input blocks (one array
// of doubles per column), their text form, and a data sheet that collects blocks at columns
// and becomes one of the program's named data blocks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace graphlink {

struct DataBlock {
  int32_t rows = 0;
  int32_t columns = 0;
  // One array of `rows` doubles per column; none: the input has no real data.
  std::vector<std::vector<double>> column_data;
  bool has_real() const { return !column_data.empty(); }
};

struct InputDescriptor {
  bool absent = false;  // the input has no data: none is passed for it
  const DataBlock* block = nullptr;
};

// Rows of `block`, each value "%g", separated by tabs, each row ended by a line feed; a limit of
// 0, or one not below the block's count, takes all rows or columns. Empty without real data.
std::string array_text(const DataBlock& block, int32_t column_limit, int32_t row_limit);
// A cell range item: "R<first row>C<first column>:R<last row>C<last column>".
std::string cell_item(int32_t first_row, int32_t first_column, int32_t last_row,
                      int32_t last_column);

class DataSheet {
 public:
  // Puts the block's first `column_limit` columns (all for 0) at `first_column` (from 1), rows
  // from 1. Answers the item the block filled.
  std::string put(int32_t first_column, const DataBlock& block, int32_t column_limit);
  bool empty() const { return columns_.empty(); }
  // The program's data block "$<name>" holding the sheet: every row of every column, a cell
  // beyond a column's end "NaN", a column never filled 0.
  std::string datablock_text(const std::string& name) const;

 private:
  std::map<int32_t, std::vector<double>> columns_;
};

}  // namespace graphlink
