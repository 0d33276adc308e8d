#include "stack_headroom.h"

#include <pthread.h>

#include <cstdint>

namespace {

struct Bounds {
  uintptr_t low = 0;
  size_t size = 0;
};

const Bounds& thread_bounds() {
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

}  // namespace

bool stack_headroom_below(size_t margin) {
  const char here = 0;
  const Bounds& b = thread_bounds();
  const auto at = reinterpret_cast<uintptr_t>(&here);
  if (b.size == 0 || at < b.low) return false;
  if (b.size / 2 < margin) margin = b.size / 2;
  return at - b.low < margin;
}
