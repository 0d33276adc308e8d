// Deep nesting in the archive is refused by comparing stack addresses, never by a fault.
#pragma once

#include <cstddef>

// True when less than `margin` bytes of the calling thread's stack are left below the caller.
bool stack_headroom_below(size_t margin);
