// Fault injection: with TESSARY_GC_FAIL_AT=N in the environment the N-th allocation of a value
// or of its storage (counted from the start of the process, or from the last
// ts_gc_set_fail_at) is refused as an exhausted heap refuses it. Sweeping N over a calculation
// shows that every failed allocation ends in an error, never in a crash or a wrong value.
#include <atomic>
#include <climits>
#include <cstdlib>
#include <mutex>

#include "gcext/ts_gc.h"

namespace {

std::atomic<unsigned long> fail_at{0};  // 0: off
std::atomic<unsigned long> counted{0};
std::once_flag read_once;
std::atomic<bool> setting_read{false};  // spares every allocation the call_once

void read_setting_once() {
  if (setting_read.load(std::memory_order_acquire)) return;
  std::call_once(read_once, [] {
    const char* text = std::getenv("TESSARY_GC_FAIL_AT");
    if (text != nullptr && *text != '\0') {
      char* end = nullptr;
      const unsigned long n = std::strtoul(text, &end, 10);
      if (*end == '\0' && n != ULONG_MAX) fail_at.store(n, std::memory_order_relaxed);
    }
    setting_read.store(true, std::memory_order_release);
  });
}

}  // namespace

extern "C" {

int ts_gc_refuse_allocation(void) {
  read_setting_once();
  const unsigned long n = fail_at.load(std::memory_order_relaxed);
  if (n == 0) return 0;
  return counted.fetch_add(1, std::memory_order_relaxed) + 1 == n ? 1 : 0;
}

void ts_gc_set_fail_at(unsigned long n) {
  read_setting_once();
  fail_at.store(0, std::memory_order_relaxed);
  counted.store(0, std::memory_order_relaxed);
  fail_at.store(n, std::memory_order_relaxed);
}

unsigned long ts_gc_allocations_counted(void) {
  return counted.load(std::memory_order_relaxed);
}

}  // extern "C"
