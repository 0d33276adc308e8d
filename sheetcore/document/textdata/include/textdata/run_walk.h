// Walks a run map's runs alongside increasing positions (writers that go through a text once).
#pragma once

#include <cstdint>

#include "textdata/range_map.h"

class RunWalk {
 public:
  explicit RunWalk(RangeMap& map) : map_(map) { ok_ = map_.first(&start_, &length_, &data_); }
  // The data of the run holding the position; null past the last run. Positions never go back.
  RangeData* at(int32_t position) {
    while (ok_ && position >= start_ + length_) ok_ = map_.next(&start_, &length_, &data_);
    return ok_ ? data_ : nullptr;
  }
  // Where the run holding the position ends (the position itself when none does).
  int32_t end_at(int32_t position) {
    return at(position) != nullptr || (ok_ && position < start_ + length_) ? start_ + length_ : position;
  }

 private:
  RangeMap& map_;
  int32_t start_ = 0, length_ = 0;
  RangeData* data_ = nullptr;
  int ok_ = 0;
};
