#include "allocator_state.h"

#include <algorithm>
#include <cstdint>

#include "valuehelpers/registry_dword.h"

namespace collector {

AllocatorState& AllocatorState::instance() {
  static AllocatorState state;
  return state;
}

int64_t AllocatorState::array_limit() {
  if (!limit_read_) {
    const int units = read_registry_dword_in_range("Preferences", "MaxArraySize", kDefaultUnits, 1,
                                                   INT32_MAX);
    limit_ = int64_t{units} * (int64_t{1} << 20);
    limit_read_ = true;
  }
  return limit_;
}

bool AllocatorState::count_outside_bytes(int64_t bytes) {
  const int64_t count = outside_bytes_ + bytes;
  // Capped, so that the count kept stays within 32 bits.
  const int64_t trigger = std::clamp<int64_t>(live_after_collection_, OUTSIDE_DATA_TRIGGER, int64_t{1} << 30);
  if (count > trigger) {
    outside_bytes_ = 0;
    return true;
  }
  outside_bytes_ = static_cast<int32_t>(count);
  return false;
}

void AllocatorState::reset() { *this = AllocatorState(); }

}  // namespace collector
