// A matrix of data-file cells between a file format and a data value: numbers, complex
// numbers and texts, column-major.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fileio {

struct CellMatrix {
  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<double> re;  // rows x columns, column-major
  std::vector<double> im;  // empty for real data
  // Text cells by index (column x rows + row), in increasing index order.
  std::vector<std::pair<size_t, std::string>> texts;

  bool is_complex() const { return !im.empty(); }
};

// The most cells a file may bring (2^27: about a gigabyte of real and imaginary planes).
inline constexpr int64_t kMaxFileCells = int64_t{1} << 27;

}  // namespace fileio
