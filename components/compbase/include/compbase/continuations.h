// Work a component posts to itself, run later by the host's message pump (the adapter's wait
// for a step, or a test). One queue for the process, first in first out.
#pragma once

#include <functional>

namespace compbase {

void post_continuation(std::function<void()> work);
// Runs what is queued now (work posted meanwhile waits for the next call); answers how many ran.
int run_posted_continuations();
// Drops everything queued (tests).
void reset_posted_continuations();

}  // namespace compbase
