// Headroom of the calling thread's machine stack, from bounds read once per thread
// (pthread_getattr_np): deep nesting is refused by comparing addresses, never by a fault.
#pragma once

#include <cstddef>

// True when less than `margin` bytes of the calling thread's stack are left below the caller.
bool stack_headroom_below(size_t margin);
