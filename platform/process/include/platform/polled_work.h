// Work that may wait long (a network transfer) done on a thread of its own while the calling
// thread keeps polling: the caller's window stays answered, and a poll that asks to stop sets
// the flag the work watches.
#pragma once

#include <atomic>
#include <functional>

namespace ts {

// Runs `work` on a new thread and returns once it has ended. Meanwhile `poll` runs on the
// calling thread every `interval_ms`; when it answers true the flag handed to `work` is set
// (the work should end soon after) and polling stops. A null poll only waits.
void run_polled(const std::function<void(const std::atomic<bool>& stop)>& work, const std::function<bool()>& poll,
                int interval_ms = 20);

}  // namespace ts
