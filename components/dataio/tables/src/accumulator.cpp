#include "datatables/accumulator.h"

#include <algorithm>

#include "gridctrl/grid_data.h"

bool GridAccumulator::Add(const CLWDataValue& m, const AccumulateSettings& s, CLWDataFactory& factory,
                          CLWDataValue& full) {
  int32_t m_rows = 0, m_columns = 0;
  if (!m.GetRowCol(m_rows, m_columns)) return false;
  if (!block_.IsValid()) {
    const int32_t rows = std::max(s.rows, 1), columns = std::max(s.columns, 1);
    const bool made = m.IsComplex() ? factory.CreateComplexMatrix(&block_, rows, columns)
                                    : factory.CreateRealMatrix(&block_, rows, columns);
    if (!made) return false;  // the next arrival tries again
    filled_ = 0;
  } else if (!block_.IsComplex() && m.IsComplex()) {
    if (!grid_grow(block_, factory, block_.Rows(), block_.Columns(), true)) return false;
  }
  // The block keeps the size it was made with.
  const int32_t b_rows = block_.Rows(), b_columns = block_.Columns();
  const int64_t capacity = int64_t{b_rows} * b_columns;
  const int64_t n = std::min<int64_t>(int64_t{m_rows} * m_columns, capacity - filled_);
  for (int64_t k = 0; k < n; ++k) {
    GridCell cell;
    grid_get_cell(m, static_cast<int32_t>(k / m_columns), static_cast<int32_t>(k % m_columns), cell);
    const int64_t p = filled_ + k;
    const auto row = static_cast<int32_t>(s.row_first ? p / b_columns : p % b_rows);
    const auto column = static_cast<int32_t>(s.row_first ? p % b_columns : p / b_rows);
    grid_set_cell(block_, row, column, cell);
  }
  filled_ += static_cast<int32_t>(n);
  if (filled_ < capacity) return false;
  filled_ = 0;
  full.Destroy();
  full.Attach(block_.Get());
  block_.Destroy();
  return true;
}
