#include "dataio/cell_accumulator.h"

#include <algorithm>
#include <utility>

namespace dataio {

std::optional<CellMatrix> CellAccumulator::add(const CellMatrix& m) {
  if (!block_) {
    if (rows < 1 || columns < 1 || int64_t{rows} * columns > CellMatrix::kMaxCells) return std::nullopt;
    block_.emplace(rows, columns, m.is_complex());
    filled_ = 0;
  } else if (m.is_complex()) {
    block_->set_complex(true);
  }
  CellMatrix& block = *block_;
  const int64_t capacity = int64_t{block.rows()} * block.columns();
  const int64_t n = std::min(int64_t{m.rows()} * m.columns(), capacity - filled_);
  for (int64_t k = 0; k < n; ++k) {
    const Cell& cell = m.at(static_cast<int32_t>(k / m.columns()), static_cast<int32_t>(k % m.columns()));
    const int64_t p = filled_ + k;
    Cell& target = row_first ? block.at(static_cast<int32_t>(p / block.columns()), static_cast<int32_t>(p % block.columns()))
                             : block.at(static_cast<int32_t>(p % block.rows()), static_cast<int32_t>(p / block.rows()));
    target = cell;
    if (!block.is_complex()) target.im = 0;
  }
  filled_ += n;
  if (filled_ < capacity) return std::nullopt;
  filled_ = 0;
  std::optional<CellMatrix> full = std::move(block_);
  block_.reset();
  return full;
}

}  // namespace dataio
