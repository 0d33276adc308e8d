// Process-wide state of the allocator, shared by every collector object of the process.
#pragma once

#include <cstdint>

namespace collector {

class AllocatorState {
 public:
  static AllocatorState& instance();

  // Elements a plane may hold: "MaxArraySize" (units of 2^20, default 16) of the
  // "Preferences" section, read on the first call of the process and kept. A stored value
  // below 1 (0, or ffffffff read as -1) gives the default, with a report.
  int64_t array_limit();

  // Adds outside-data bytes; true when the count passed 4 MiB or, if more, the outside data
  // live after the last collection that the count started (it restarts at 0 then, and the
  // caller runs a full collection and reports what stayed live by collected()). So a worksheet
  // with large live arrays is collected once its new outside data match them, not every 4 MiB.
  bool count_outside_bytes(int64_t bytes);
  void collected(int64_t live_outside_bytes) { live_after_collection_ = live_outside_bytes; }
  int32_t outside_bytes() const { return outside_bytes_; }

  // Forgets the limit and the count (for tests).
  void reset();

  static constexpr int32_t OUTSIDE_DATA_TRIGGER = 0x400000;
  static constexpr int kDefaultUnits = 16;

 private:
  bool limit_read_ = false;
  int64_t limit_ = 0;
  int32_t outside_bytes_ = 0;
  int64_t live_after_collection_ = 0;
};

}  // namespace collector
