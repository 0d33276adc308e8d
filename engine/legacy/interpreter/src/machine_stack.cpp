#include "machine_stack.h"

#include <cstddef>

#include "platform/thread_stack.h"

namespace legacy {

namespace {

constexpr size_t MARGIN = 256 * 1024;  // headroom left for built-ins and the collector

}  // namespace

bool machine_stack_low() {
  const char here = 0;
  return thread_stack_headroom(&here) < MARGIN;
}

}  // namespace legacy
