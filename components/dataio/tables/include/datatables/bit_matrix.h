// BitMatrix: a growable two-dimensional array of bits, one per cell. The bit of (row r, column c)
// is bit c mod 8 (lowest bit first) of byte c div 8 of row r; rows lie one after another in one
// block and are reached through row pointers.
#pragma once

#include <cstdint>
#include <vector>

class BitMatrix {
 public:
  // Every bit clear; without memory (or for a negative size) the matrix holds no bits.
  BitMatrix(int32_t columns, int32_t rows);

  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }
  int32_t bytes_per_row() const { return bytes_per_row_; }
  // The row pointers; null when there is no storage.
  uint8_t** row_pointers() { return storage() ? pointers_.data() : nullptr; }
  bool storage() const { return !pointers_.empty(); }

  // Allocates cleared storage for the recorded sizes; 0 (and no storage) when that fails.
  int Allocate();
  // New sizes: bits of cells inside both sizes keep their values, new cells are clear; false
  // (and no bits) when the new storage cannot be had.
  bool Resize(int32_t columns, int32_t rows);
  void Free();

  // Bits by cell; outside the matrix a test answers false and a set does nothing.
  bool test(int32_t row, int32_t column) const;
  void set(int32_t row, int32_t column, bool on);

 private:
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  int32_t bytes_per_row_ = 0;
  std::vector<uint8_t> block_;
  std::vector<uint8_t*> pointers_;
};
