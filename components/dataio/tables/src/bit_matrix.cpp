#include "datatables/bit_matrix.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

int32_t bit_matrix_row_bytes(int32_t columns) { return columns > 0 ? (columns + 7) / 8 : 0; }

}  // namespace

BitMatrix::BitMatrix(int32_t columns, int32_t rows)
    : columns_(columns), rows_(rows), bytes_per_row_(bit_matrix_row_bytes(columns)) {
  Allocate();
}

int BitMatrix::Allocate() {
  Free();
  if (rows_ <= 0 || columns_ < 0) return 0;
  try {
    block_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(bytes_per_row_), 0);
    pointers_.resize(static_cast<size_t>(rows_));
  } catch (const std::bad_alloc&) {
    Free();
    return 0;
  } catch (const std::length_error&) {
    Free();
    return 0;
  }
  for (int32_t r = 0; r < rows_; ++r) pointers_[static_cast<size_t>(r)] = block_.data() + static_cast<size_t>(r) * bytes_per_row_;
  return 1;
}

bool BitMatrix::Resize(int32_t columns, int32_t rows) {
  std::vector<uint8_t> old_block;
  old_block.swap(block_);
  pointers_.clear();
  const int32_t old_rows = rows_;
  const int32_t old_bytes = bytes_per_row_;
  columns_ = columns;
  rows_ = rows;
  bytes_per_row_ = bit_matrix_row_bytes(columns);
  if (Allocate() == 0) return false;
  const int32_t keep_rows = std::min(old_rows, rows_);
  const int32_t keep_bytes = std::min(old_bytes, bytes_per_row_);
  if (!old_block.empty() && keep_bytes > 0)
    for (int32_t r = 0; r < keep_rows; ++r)
      std::memcpy(pointers_[static_cast<size_t>(r)], old_block.data() + static_cast<size_t>(r) * old_bytes,
                  static_cast<size_t>(keep_bytes));
  return true;
}

void BitMatrix::Free() {
  std::vector<uint8_t>().swap(block_);
  std::vector<uint8_t*>().swap(pointers_);
}

bool BitMatrix::test(int32_t row, int32_t column) const {
  if (pointers_.empty() || row < 0 || row >= rows_ || column < 0 || column >= columns_) return false;
  return (pointers_[static_cast<size_t>(row)][column / 8] >> (column % 8) & 1) != 0;
}

void BitMatrix::set(int32_t row, int32_t column, bool on) {
  if (pointers_.empty() || row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  uint8_t& byte = pointers_[static_cast<size_t>(row)][column / 8];
  const auto mask = static_cast<uint8_t>(1u << (column % 8));
  byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}
