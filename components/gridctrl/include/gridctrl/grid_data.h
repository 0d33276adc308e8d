// Cells of a table's data value: reading and writing one cell (number, complex number, text or
// nested array), growing the value, copying a block, and the value's stored bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compbase/data_value.h"

struct GridCell {
  double re = 0, im = 0;
  bool is_string = false;
  std::string text;
  // A nested array's size (rows > 0 when the cell holds one).
  int32_t nested_rows = 0, nested_columns = 0;
};

// Reads many cells of one value: its planes locked once, its interfaces asked once.
class GridCellReader {
 public:
  explicit GridCellReader(const CLWDataValue& value);
  ~GridCellReader();
  GridCellReader(const GridCellReader&) = delete;
  GridCellReader& operator=(const GridCellReader&) = delete;
  // False outside the value or when its planes could not be read.
  bool get(int32_t row, int32_t column, GridCell& cell) const;

 private:
  CLWDataValue& value_;
  int32_t rows_ = 0, columns_ = 0;
  const double* re_ = nullptr;
  const double* im_ = nullptr;
  ts::ComPtr<ILWStringData> strings_;
  ts::ComPtr<ILWDataConv> conv_;
};

// False outside the value or when its planes cannot be read.
bool grid_get_cell(const CLWDataValue& value, int32_t row, int32_t column, GridCell& cell);
// Writes a number (and the imaginary part of a complex value) or a text; false when refused.
bool grid_set_cell(CLWDataValue& value, int32_t row, int32_t column, const GridCell& cell);
// The nested array of a cell as a new reference, or null.
ILWDataType* grid_nested_array(const CLWDataValue& value, int32_t row, int32_t column);

// A new value of rows x columns (complex when asked), every cell of the old value in its
// place, the others 0; replaces `value` only when it could be made.
bool grid_grow(CLWDataValue& value, CLWDataFactory& factory, int32_t rows, int32_t columns, bool complex);
// The cells [first_row..last_row] x [first_column..last_column] (clipped to the value) as a new
// value in `out` (empty); false when nothing is left or it cannot be made.
bool grid_copy_block(const CLWDataValue& value, CLWDataFactory& factory, int32_t first_row,
                     int32_t first_column, int32_t last_row, int32_t last_column, CLWDataValue& out);

// The value's stored form: a kind byte (0 none, 1 real, 2 complex) and the object's stream.
std::vector<uint8_t> grid_save_value(const CLWDataValue& value);
// Reads what grid_save_value wrote into the empty `value`; false for damaged bytes.
bool grid_load_value(const uint8_t* bytes, size_t size, CLWDataFactory& factory, CLWDataValue& value);
