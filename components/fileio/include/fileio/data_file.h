// Reading a whole data file into memory with its size checked, and the conversions between
// cell matrices and data values.
#pragma once

#include <string>

#include "compbase/data_value.h"
#include "fileio/cell_matrix.h"

namespace fileio {

// The largest data file read (1 GiB).
inline constexpr long long kMaxDataFileBytes = 1ll << 30;

// The bytes of a regular file; false with the reason otherwise.
bool read_file_bytes(const std::string& path, std::string& bytes, std::string& problem);

// A new matrix of the cells in the empty `value` (complex when the cells are); false when
// the data objects cannot be made.
bool cells_to_value(const CellMatrix& cells, CLWDataValue& value);
// The cells of rows [first_row, last_row) and columns [first_column, last_column) of a value.
bool value_to_cells(CLWDataValue& value, int32_t first_row, int32_t last_row, int32_t first_column,
                    int32_t last_column, CellMatrix& cells);
// The same cut of a cell matrix.
CellMatrix cut_cells(const CellMatrix& cells, int32_t first_row, int32_t last_row, int32_t first_column,
                     int32_t last_column);

}  // namespace fileio
