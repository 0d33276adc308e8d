#include "machine_stack.h"

#include "platform/thread_stack.h"

namespace {

constexpr size_t MARGIN = 256 * 1024;

}  // namespace

size_t machine_stack_headroom(const void* address) { return thread_stack_headroom(address); }

size_t machine_stack_margin() {
  const size_t size = thread_stack_size();
  return size != 0 && size / 2 < MARGIN ? size / 2 : MARGIN;
}

bool machine_stack_low() {
  const char here = 0;
  return machine_stack_headroom(&here) < machine_stack_margin();
}
