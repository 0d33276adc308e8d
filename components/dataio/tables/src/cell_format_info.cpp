#include "datatables/cell_format_info.h"

#include <algorithm>

void CellFormatInfoImpl::Plane::set(int32_t row, int32_t column, bool on) {
  if (row < 0 || column < 0 || row >= (1 << 20) || column >= (1 << 20)) return;
  // A cell outside grows the matrix to hold it; without memory for that the mark is not kept.
  if ((row >= bits_.rows() || column >= bits_.columns()) &&
      !bits_.Resize(std::max(bits_.columns(), column + 1), std::max(bits_.rows(), row + 1)))
    return;
  bits_.set(row, column, on);
}
