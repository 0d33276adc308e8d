// CellMatrix: a table's matrix as plain cells: real or complex, each cell a number or a text,
// stored column after column. It reads and writes the tables' tab-separated text and the
// constant's stored form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dataio {

struct Cell {
  double re = 0;
  double im = 0;
  bool is_text = false;
  std::string text;
  bool operator==(const Cell&) const = default;
};

// Typed text as one cell: a real, complex, fraction or mixed number, else a text (quotes at
// both ends are taken off). `complex` tells a complex number.
Cell cell_from_text(const std::string& text, bool& complex);

class CellMatrix {
 public:
  CellMatrix() : CellMatrix(1, 1) {}  // the real scalar 0
  CellMatrix(int32_t rows, int32_t columns, bool complex = false);

  int32_t rows() const { return rows_; }
  int32_t columns() const { return columns_; }
  bool is_complex() const { return complex_; }
  void set_complex(bool complex) { complex_ = complex; }
  const Cell& at(int32_t row, int32_t column) const { return cells_[index(row, column)]; }
  Cell& at(int32_t row, int32_t column) { return cells_[index(row, column)]; }
  bool operator==(const CellMatrix&) const = default;

  // Tab-separated rows of cell texts (complex cells as a+bi).
  std::string to_tab_text() const;
  // A matrix read from tab-separated text; none when the text is blank or too large.
  static std::optional<CellMatrix> from_tab_text(const std::string& text);

  // The stored form; `decode` refuses damaged or oversized text.
  std::string encode() const;
  static std::optional<CellMatrix> decode(const std::string& stored);

  // Cells beyond this count are refused wherever a size comes from outside.
  static constexpr int64_t kMaxCells = int64_t{1} << 24;

 private:
  size_t index(int32_t row, int32_t column) const {
    return static_cast<size_t>(column) * static_cast<size_t>(rows_) + static_cast<size_t>(row);
  }

  int32_t rows_ = 1;
  int32_t columns_ = 1;
  bool complex_ = false;
  std::vector<Cell> cells_;
};

// A cell as the table shows it: a number in the shortest form that reads back the same, a
// complex number as a+bi, a text as it is.
std::string cell_display_text(const Cell& cell, bool complex);

}  // namespace dataio
