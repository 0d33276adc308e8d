#include "platform/thread_stack.h"

#include <pthread.h>

#include <cstdint>
#include <limits>

namespace {

struct Bounds {
  uintptr_t low = 0;
  size_t size = 0;
};

const Bounds& own_bounds() {
  thread_local const Bounds bounds = [] {
    Bounds b;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return b;
    void* start = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &start, &size) == 0) {
      b.low = reinterpret_cast<uintptr_t>(start);
      b.size = size;
    }
    pthread_attr_destroy(&attr);
    return b;
  }();
  return bounds;
}

thread_local Bounds made;  // the stack of a ScopedThreadStack (size 0: none)

const Bounds& thread_bounds() { return made.size != 0 ? made : own_bounds(); }

}  // namespace

size_t thread_stack_headroom(const void* address) {
  const Bounds& b = thread_bounds();
  const auto here = reinterpret_cast<uintptr_t>(address);
  if (b.size == 0 || here < b.low) return std::numeric_limits<size_t>::max();
  return here - b.low;
}

size_t thread_stack_size() { return thread_bounds().size; }

ScopedThreadStack::ScopedThreadStack(void* low, size_t size)
    : saved_low_(reinterpret_cast<void*>(made.low)), saved_size_(made.size) {
  made = {reinterpret_cast<uintptr_t>(low), size};
}

ScopedThreadStack::~ScopedThreadStack() {
  made = {reinterpret_cast<uintptr_t>(saved_low_), saved_size_};
}
