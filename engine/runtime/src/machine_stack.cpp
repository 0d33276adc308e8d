#include "machine_stack.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/thread_stack.h"

namespace {

constexpr size_t MARGIN = 256 * 1024;

// The lowest address of the stack the calling thread runs on that work may start at: the low
// end plus the margin; 0 when the bounds are unknown.
uintptr_t low_water_mark() {
  const char here = 0;
  const size_t headroom = thread_stack_headroom(&here);
  if (headroom == std::numeric_limits<size_t>::max() || thread_stack_size() == 0) return 0;
  return reinterpret_cast<uintptr_t>(&here) - headroom + machine_stack_margin();
}

}  // namespace

size_t machine_stack_headroom(const void* address) { return thread_stack_headroom(address); }

size_t machine_stack_margin() {
  const size_t size = thread_stack_size();
  return size != 0 && size / 2 < MARGIN ? size / 2 : MARGIN;
}

uintptr_t machine_stack_mark() { return low_water_mark(); }

bool machine_stack_short(const void* address, size_t bytes) {
  return machine_stack_short_of(low_water_mark(), address, bytes);
}

namespace {
thread_local uintptr_t deepest = UINTPTR_MAX;
}  // namespace

bool machine_stack_low() {
  const char here = 0;
  deepest = std::min(deepest, reinterpret_cast<uintptr_t>(&here));
  return machine_stack_short(&here, 0);
}

uintptr_t take_deepest_stack_point() { return std::exchange(deepest, UINTPTR_MAX); }
