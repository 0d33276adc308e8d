// An evaluation's answer as the worksheet shows it, for people: numbers in the region's result
// format ("6 × 10³" at the default threshold of 3, three decimals), a matrix as rows of numbers
// with its columns aligned and its unit after the last row: in brackets when the worksheet shows
// it as a matrix, between the bars of cells in the table's own number format when it shows it as
// a table ("| 4.5·10³ |"). Values of other kinds (strings, symbolic answers, functions) in the text
// form tsrycalc prints.
#pragma once

#include <optional>
#include <string>

#include "display/numerical_format.h"
#include "gridctrl/num_format.h"
#include "result_text.h"

namespace tsrysheet {

struct ShownForm {
  NumericalFormat format;  // the region's result format
  // Numbers as tsrycalc prints them (the shortest exact text, or Printing::digits significant
  // digits) instead of in the result format.
  bool plain_numbers = false;
  // The format of the table a matrix answer is shown in; none when it shows as a matrix.
  std::optional<GridNumFormat> table;
};

// A number as the result format shows it: "6 × 10³", "0.586", "1 + 2i".
std::string shown_number(double re, double im, const NumericalFormat& format);
// A cell's number as a table of that format shows it: "4500", "1.2346·10⁶", "3+2i" (`complex`:
// the table's matrix has imaginary parts).
std::string table_cell_number(double re, double im, bool complex, const GridNumFormat& format);

// The answer; a matrix takes one line a row, each line after the first starting with
// `printing.indent` spaces.
std::string shown_value(const sAnyval* value, const ShownForm& form, const tsrycalc::Printing& printing);

}  // namespace tsrysheet
