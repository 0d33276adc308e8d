// Delimited text files: rows of cells separated by tabs, commas, semicolons or blanks. Every
// cell is read as a real, complex, fractional or mixed number when it is one, else as a text
// (one pair of surrounding double quotes removed); a missing cell is 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fileio/cell_matrix.h"

namespace fileio {

struct TextReadOptions {
  bool decimal_comma = false;  // "," is the decimal point and ";" separates values
  // The range to deliver (1-based; -1 or 0 at an end: to the last row or column).
  int32_t start_row = 1;
  int32_t end_row = -1;
  int32_t start_column = 1;
  int32_t end_column = -1;
};

enum class TextReadStatus { ok, no_data, damaged, too_large };

// Reads the rows of `bytes` that the range selects; blank lines are not rows. `problem` tells
// what is wrong on failure (with the line number).
TextReadStatus read_delimited_text(std::string_view bytes, const TextReadOptions& options, CellMatrix& out,
                                   std::string& problem);

// A cell's text as a real, complex, fractional or mixed number; false when it is none.
bool number_of_cell_text(std::string_view text, bool decimal_comma, double& re, double& im);

// The matrix as lines of cells separated by `separator`: numbers with 15 significant digits
// (complex numbers as 1+2i, 2i, 1-2i), texts quoted when they hold the separator, a quote or a
// line break. With `decimal_comma` numbers are written with a decimal comma.
std::string write_delimited_text(const CellMatrix& m, char separator, bool decimal_comma);

}  // namespace fileio
