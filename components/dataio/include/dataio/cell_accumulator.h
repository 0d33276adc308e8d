// Accumulation of successive matrices into fixed-size blocks: the elements of each arriving
// matrix, taken row by row, fill the block row by row (or column by column); a full block is
// handed out and the next matrix starts a new one. Elements beyond the block are dropped.
#pragma once

#include <cstdint>
#include <optional>

#include "dataio/cell_matrix.h"

namespace dataio {

class CellAccumulator {
 public:
  bool row_first = true;
  int32_t rows = 2;
  int32_t columns = 2;

  // Places the matrix's elements; the block when it is full now, else none. A block size below
  // 1 accumulates nothing. A block begun before a size change keeps its size.
  std::optional<CellMatrix> add(const CellMatrix& m);
  int64_t filled() const { return filled_; }
  bool filling() const { return block_.has_value(); }

 private:
  std::optional<CellMatrix> block_;
  int64_t filled_ = 0;
};

}  // namespace dataio
