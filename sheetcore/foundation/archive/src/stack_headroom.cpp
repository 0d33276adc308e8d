#include "stack_headroom.h"

#include "platform/thread_stack.h"

bool stack_headroom_below(size_t margin) {
  const char here = 0;
  const size_t size = thread_stack_size();
  if (size == 0) return false;
  if (size / 2 < margin) margin = size / 2;
  return thread_stack_headroom(&here) < margin;
}
