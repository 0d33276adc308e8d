#include "testsupport/counting_allocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TS_COUNTING_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TS_COUNTING_ALLOCATOR 0
#endif
#endif
#ifndef TS_COUNTING_ALLOCATOR
#define TS_COUNTING_ALLOCATOR 1
#endif

namespace {

std::atomic<size_t> g_in_use{0};
std::atomic<size_t> g_peak{0};

[[maybe_unused]] void* counted(size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  const size_t now = g_in_use += malloc_usable_size(block);
  for (size_t peak = g_peak; now > peak && !g_peak.compare_exchange_weak(peak, now);) {
  }
  return block;
}

[[maybe_unused]] void release(void* block) {
  if (!block) return;
  g_in_use -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

#if TS_COUNTING_ALLOCATOR
void* operator new(size_t size) { return counted(size); }
void* operator new[](size_t size) { return counted(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, size_t) noexcept { release(block); }
void operator delete[](void* block, size_t) noexcept { release(block); }
#endif

namespace ts::testing {

bool allocations_counted() { return TS_COUNTING_ALLOCATOR != 0; }

size_t allocation_peak_of(const std::function<void()>& work) {
  const size_t before = g_in_use;
  g_peak = before;
  work();
  return g_peak - before;
}

}  // namespace ts::testing
