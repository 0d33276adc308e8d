// Accumulation of successive matrices into a fixed-size block: the elements of each arrival,
// taken row by row, fill the block row by row or column by column; a full block is handed over
// and the next arrival starts a new one.
#pragma once

#include <cstdint>

#include "compbase/data_value.h"

struct AccumulateSettings {
  bool accumulate = false;
  bool row_first = true;
  int32_t rows = 2, columns = 2;
};

class GridAccumulator {
 public:
  // Places the elements of `m`; true when the block became full, its data then moved into the
  // empty `full`. A block size of 0 counts as 1. Elements beyond the block are dropped.
  bool Add(const CLWDataValue& m, const AccumulateSettings& settings, CLWDataFactory& factory, CLWDataValue& full);
  int32_t filled() const { return filled_; }
  bool holds_block() const { return block_.IsValid(); }
  const CLWDataValue& block() const { return block_; }

 private:
  CLWDataValue block_;
  int32_t filled_ = 0;
};

// A table that accumulates (the output table and the inspector): what its accumulate page edits.
class AccumulatingTable {
 public:
  virtual AccumulateSettings& accumulate_settings() = 0;

 protected:
  ~AccumulatingTable() = default;
};
