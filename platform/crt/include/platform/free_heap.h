// The C heap's free pages handed back to the system. The allocator keeps what a program frees
// for its later allocations; after a long-running program let go of much at once (the window's
// pictures of a worksheet paged through), handing the pages back lowers its resident memory.
#pragma once

// Hands the heap's free pages back; true when any went. It walks the whole heap: call it once
// when the program has gone idle, never in a loop.
bool give_back_free_heap();
