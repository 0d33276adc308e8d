// Stress mode: a full collection every N allocations, so that a value kept only where the
// collector does not look is reclaimed at once instead of by chance.
#include <gc/gc.h>

#include <atomic>
#include <cstdlib>

#include "gc_roots.h"
#include "gcext/ts_gc.h"

namespace {

std::atomic<unsigned> every{0};  // 0: off
std::atomic<unsigned long> counted{0};

}  // namespace

namespace tsgc {

void read_stress_setting() {
  const char* text = std::getenv("TESSARY_GC_STRESS");
  if (!text || !*text) return;
  char* end = nullptr;
  const unsigned long n = std::strtoul(text, &end, 10);
  if (*end != '\0' || n > 1000000000UL) return;  // not a count: stress stays off
  every.store(static_cast<unsigned>(n), std::memory_order_relaxed);
}

}  // namespace tsgc

extern "C" {

void ts_gc_before_allocation(void) {
  const unsigned n = every.load(std::memory_order_relaxed);
  if (n == 0) return;
  if (counted.fetch_add(1, std::memory_order_relaxed) % n == n - 1) GC_gcollect();
}

unsigned ts_gc_stress(void) { return every.load(std::memory_order_relaxed); }

void ts_gc_set_stress(unsigned n) {
  counted.store(0, std::memory_order_relaxed);
  every.store(n, std::memory_order_relaxed);
}

}  // extern "C"
