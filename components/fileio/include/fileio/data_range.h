// The data-range notation of a file filter: [sheet!]start[separator end], cells written as
// optional column letters (A = 1, Z = 26, AA = 27) and optional row digits. -1 stands for
// "to the last row or column".
#pragma once

#include <cstdint>
#include <string>

namespace fileio {

struct DataRange {
  std::string sheet;  // empty when none was named
  int32_t start_row = 1;
  int32_t end_row = -1;
  int32_t start_column = 1;
  int32_t end_column = -1;
};

// Parses `text` into `range` (sheet left as it was unless one is named). False when a
// separator ends the text; the values read so far stay. Numbers too large for 32 bits stop at
// the largest value.
bool ParseDataRange(const std::string& text, DataRange& range);
// Start cell, then ":" and the end cell when either end is not negative. No sheet name.
std::string FormatDataRange(int32_t start_row, int32_t end_row, int32_t start_column, int32_t end_column);
// Column letters of a column number (1 = A); empty below 1.
std::string ColumnLetters(int32_t column);

}  // namespace fileio
