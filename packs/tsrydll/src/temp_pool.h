// The temporary pool of a call: copies and column tables of argument records. Blocks are
// zero-filled memory the collector scans but never reclaims on its own (they may point into
// engine storage); they are released back to a call's mark when the call ends.
#pragma once

#include <cstddef>

namespace tsrydll {

// Null for 0 bytes or when memory is exhausted.
void* pool_allocate(size_t bytes);
size_t pool_mark();
void pool_release_to(size_t mark);
void pool_release_all();
size_t pool_blocks();

}  // namespace tsrydll
