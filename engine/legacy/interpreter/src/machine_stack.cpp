#include "machine_stack.h"

#include <pthread.h>

#include <cstdint>

namespace legacy {

namespace {

constexpr uintptr_t MARGIN = 256 * 1024;  // headroom left for built-ins and the collector

uintptr_t stack_low_bound() {
  thread_local uintptr_t low = [] {
    pthread_attr_t attr;
    uintptr_t bound = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
      void* base = nullptr;
      size_t size = 0;
      if (pthread_attr_getstack(&attr, &base, &size) == 0) bound = reinterpret_cast<uintptr_t>(base);
      pthread_attr_destroy(&attr);
    }
    return bound;
  }();
  return low;
}

}  // namespace

bool machine_stack_low() {
  const uintptr_t low = stack_low_bound();
  if (low == 0) return false;
  char here = 0;
  const auto address = reinterpret_cast<uintptr_t>(&here);
  return address < low + MARGIN;
}

}  // namespace legacy
