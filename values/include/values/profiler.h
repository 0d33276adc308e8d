// A wall-clock profiler for one thread: named timers that nest, accumulate, and are written
// to a text report. An overall timer runs alongside every named one.
#pragma once

#include <cstdint>

namespace profiler {

// Starts timing under name (made when new); a timer already running only nests deeper.
void start(const char* name);
// Ends one level of nesting of the overall timer and of name's timer; the interval counts
// when the level reaches 0. A stop without its start drives the level below 0.
void stop(const char* name);
// Writes "Timing report:", then per timer in byte-wise name order its milliseconds and its
// share of the overall total. Afterwards the named timers are gone and the overall total is
// 0, so timing begins afresh (a running overall interval keeps running). A file that cannot
// be opened gives no output and changes nothing.
void report(const char* path);

// Tests: forgets every timer, the overall one included, and puts back the steady clock.
void reset();
// Tests: the counter read in place of the steady clock, in its ticks (nanoseconds).
void set_counter(int64_t (*counter)());

}  // namespace profiler
