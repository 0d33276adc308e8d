#include "datatables/cell_format_info.h"

#include <algorithm>

void CellFormatInfoImpl::Plane::set(int32_t row, int32_t column, bool on) {
  if (row < 0 || column < 0 || row >= (1 << 20) || column >= (1 << 20)) return;
  if (row >= rows_ || column >= columns_) {
    const int32_t nr = std::max(rows_, row + 1), nc = std::max(columns_, column + 1);
    std::vector<bool> grown(static_cast<size_t>(nr) * static_cast<size_t>(nc), false);
    for (int32_t c = 0; c < columns_; ++c)
      for (int32_t r = 0; r < rows_; ++r)
        grown[static_cast<size_t>(c) * nr + r] = bits_[static_cast<size_t>(c) * rows_ + r];
    bits_ = std::move(grown);
    rows_ = nr;
    columns_ = nc;
  }
  bits_[static_cast<size_t>(column) * rows_ + row] = on;
}

bool CellFormatInfoImpl::Plane::get(int32_t row, int32_t column) const {
  if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return false;
  return bits_[static_cast<size_t>(column) * rows_ + row];
}
