// Stress mode: a full collection every N allocations, so that a value kept only where the
// collector does not look is reclaimed at once instead of by chance.
#include <gc/gc.h>

#include <atomic>
#include <cstdlib>

#include "gc_roots.h"
#include "gcext/ts_gc.h"

namespace {

std::atomic<unsigned> every{0};  // 0: off
std::atomic<unsigned> phase{0};  // collects when the count modulo `every` equals it
std::atomic<unsigned long> counted{0};

// A count given in full by `text`, up to `limit`; false for anything else.
bool read_count(const char* text, unsigned long limit, unsigned long& n) {
  if (!text || !*text) return false;
  char* end = nullptr;
  n = std::strtoul(text, &end, 10);
  return *end == '\0' && n <= limit;
}

}  // namespace

namespace tsgc {

// With N > 1 the allocations collected before are those whose count modulo N is the phase:
// TESSARY_GC_STRESS_PHASE modulo N (the test runs draw it and print it), else the N-th.
void read_stress_setting() {
  unsigned long n = 0;
  if (!read_count(std::getenv("TESSARY_GC_STRESS"), 1000000000UL, n)) return;  // stress off
  unsigned long p = n == 0 ? 0 : n - 1;
  unsigned long asked = 0;
  if (n > 1 && read_count(std::getenv("TESSARY_GC_STRESS_PHASE"), 1000000000UL, asked))
    p = asked % n;
  phase.store(static_cast<unsigned>(p), std::memory_order_relaxed);
  every.store(static_cast<unsigned>(n), std::memory_order_relaxed);
}

}  // namespace tsgc

extern "C" {

void ts_gc_before_allocation(void) {
  const unsigned n = every.load(std::memory_order_relaxed);
  if (n == 0) return;
  if (counted.fetch_add(1, std::memory_order_relaxed) % n == phase.load(std::memory_order_relaxed))
    GC_gcollect();
}

unsigned ts_gc_stress(void) { return every.load(std::memory_order_relaxed); }

void ts_gc_set_stress(unsigned n) {
  counted.store(0, std::memory_order_relaxed);
  phase.store(n == 0 ? 0 : n - 1, std::memory_order_relaxed);
  every.store(n, std::memory_order_relaxed);
}

unsigned ts_gc_stress_phase(void) { return phase.load(std::memory_order_relaxed); }

void ts_gc_set_stress_phase(unsigned p) {
  const unsigned n = every.load(std::memory_order_relaxed);
  phase.store(n == 0 ? 0 : p % n, std::memory_order_relaxed);
}

}  // extern "C"
