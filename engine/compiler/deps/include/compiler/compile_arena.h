// The compile arena: a process-wide stack of 16 KiB blocks of uncollectable collector memory
// (scanned, so values that compile-time nodes refer to stay alive). A compilation sets a mark,
// allocates every node from the arena and releases the mark on its way out, which frees all the
// blocks taken since in one sweep; nodes are never freed one by one. Unlocked: compilations run
// one at a time on the engine's thread.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t ARENA_BLOCK_SIZE = 0x4000;
// The header of a block (the previous block and the top).
inline constexpr size_t ARENA_BLOCK_HEADER = 2 * sizeof(void*);
// Allocations are rounded up to this, so every node is suitably aligned.
inline constexpr size_t ARENA_ALIGNMENT = alignof(std::max_align_t);

struct ArenaMark {
  void* block = nullptr;  // the block current when the mark was set
};

// Pushes a new block; throws the text "out of memory" when the collector has none.
void arena_push_block();
// Pops the current block; throws the text "memory botch" when there is none.
void arena_pop_block();
// Records the current block, then pushes a fresh one.
void arena_mark(ArenaMark& mark);
// Pops blocks until the recorded block is current ("memory botch" when it is not on the stack).
void arena_release(const ArenaMark& mark);
// n bytes (rounded up to ARENA_ALIGNMENT) from the current block, pushing a new block when the
// request does not fit; at most ARENA_BLOCK_SIZE - ARENA_BLOCK_HEADER bytes (larger requests
// throw "out of memory").
void* arena_alloc(size_t n);
// Releasing one object leaves its memory where it is, until its mark is released.
inline void arena_free(void*) {}

// Blocks on the stack.
int32_t arena_depth();
// Tests: frees every block.
void arena_reset();

// A mark set for a scope and released when it ends (also on a throw).
class ArenaScope {
 public:
  ArenaScope() { arena_mark(mark_); }
  ~ArenaScope() {
    try {
      arena_release(mark_);
    } catch (const char*) {  // a botched stack: nothing more can be freed here
    }
  }
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;

 private:
  ArenaMark mark_;
};
