#include "machine_stack.h"

#include <cstdint>
#include <limits>

#include "platform/thread_stack.h"

namespace {

constexpr size_t MARGIN = 256 * 1024;

// The lowest address of the calling thread's stack that work may start at: the low end plus
// the margin; 0 when the bounds are unknown. Read once per thread.
uintptr_t low_water_mark() {
  thread_local const uintptr_t mark = [] {
    const char here = 0;
    const size_t headroom = thread_stack_headroom(&here);
    if (headroom == std::numeric_limits<size_t>::max() || thread_stack_size() == 0)
      return uintptr_t{0};
    return reinterpret_cast<uintptr_t>(&here) - headroom + machine_stack_margin();
  }();
  return mark;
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

bool machine_stack_low() {
  const char here = 0;
  return machine_stack_short(&here, 0);
}
