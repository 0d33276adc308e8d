#include "values/profiler.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <locale>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

int64_t steady_counter() { return Clock::now().time_since_epoch().count(); }

constexpr int64_t TICKS_PER_SECOND = Clock::period::den / Clock::period::num;

struct Timer {
  int count = 0;
  int64_t start = 0;
  int64_t stop = 0;
  int64_t last = 0;
  int64_t accumulated = 0;
  int64_t ticks_per_ms = TICKS_PER_SECOND / 1000;
};

// Module-wide and unguarded: timing is meant for one thread.
struct Profiler {
  std::map<std::string, Timer> timers;  // std::string orders byte-wise (as unsigned char)
  Timer overall;
  int64_t (*counter)() = steady_counter;
};

Profiler& profiler_state() {
  static Profiler state;
  return state;
}

void begin(Timer& t, int64_t (*counter)()) {
  if (t.count == 0) t.start = counter();
  ++t.count;
}

void end(Timer& t, int64_t (*counter)()) {
  if (--t.count != 0) return;
  t.stop = counter();
  t.last = t.stop - t.start;
  t.accumulated += t.last;
}

Timer& named(Profiler& p, const char* name) { return p.timers[name != nullptr ? name : ""]; }

}  // namespace

namespace profiler {

void start(const char* name) {
  Profiler& p = profiler_state();
  begin(named(p, name), p.counter);
  begin(p.overall, p.counter);
}

void stop(const char* name) {
  Profiler& p = profiler_state();
  end(p.overall, p.counter);
  end(named(p, name), p.counter);
}

void report(const char* path) {
  Profiler& p = profiler_state();
  if (path == nullptr) return;
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) return;
  file.imbue(std::locale::classic());
  file << "Timing report:\n\n";
  const auto total = static_cast<uint64_t>(p.overall.accumulated / p.overall.ticks_per_ms);
  for (const auto& [name, timer] : p.timers) {
    const auto ms = static_cast<uint64_t>(timer.accumulated / timer.ticks_per_ms);
    // No total yet (nothing measured a whole millisecond): every share is 0, not 0 / 0.
    const double share =
        total != 0 ? 100.0 * static_cast<double>(ms) / static_cast<double>(total) : 0.0;
    file << name << ": " << ms << "  ( " << share << "% )\n";
  }
  p.timers.clear();
  p.overall.accumulated = 0;
}

void reset() {
  Profiler& p = profiler_state();
  p.timers.clear();
  p.overall = Timer{};
  p.counter = steady_counter;
}

void set_counter(int64_t (*counter)()) {
  profiler_state().counter = counter != nullptr ? counter : steady_counter;
}

}  // namespace profiler
