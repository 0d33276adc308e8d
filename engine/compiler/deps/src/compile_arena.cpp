#include "compiler/compile_arena.h"

#include <gc/gc.h>

#include <cstring>

#include "values/message_keys.h"

namespace {

struct BlockHeader {
  BlockHeader* previous;
  char* top;  // allocation moves down from the block's end
};
static_assert(sizeof(BlockHeader) == ARENA_BLOCK_HEADER);

BlockHeader* current = nullptr;
int32_t depth = 0;

// Popped blocks kept for the next marks: every compilation sets a mark, and a block made and
// freed each time costs the collector a large-object allocation (cleared, and counted
// towards the next collection) for a few hundred bytes of nodes.
constexpr int32_t SPARE_LIMIT = 16;
BlockHeader* spare = nullptr;
int32_t spare_count = 0;

char* block_start(BlockHeader* b) { return reinterpret_cast<char*>(b) + ARENA_BLOCK_HEADER; }
char* block_end(BlockHeader* b) { return reinterpret_cast<char*>(b) + ARENA_BLOCK_SIZE; }

void free_spares() {
  while (spare != nullptr) {
    BlockHeader* old = spare;
    spare = old->previous;
    GC_FREE(old);
  }
  spare_count = 0;
}

}  // namespace

void arena_push_block() {
  BlockHeader* block = spare;
  if (block != nullptr) {
    spare = block->previous;
    --spare_count;
  } else {
    block = static_cast<BlockHeader*>(GC_MALLOC_UNCOLLECTABLE(ARENA_BLOCK_SIZE));
  }
  if (block == nullptr) throw keys::OUT_OF_MEMORY;
  block->previous = current;
  block->top = reinterpret_cast<char*>(block) + ARENA_BLOCK_SIZE;
  current = block;
  ++depth;
}

void arena_pop_block() {
  --depth;
  if (current == nullptr || depth < 0) {
    if (depth < 0) depth = 0;
    throw keys::MEMORY_BOTCH;
  }
  BlockHeader* old = current;
  current = old->previous;
  if (spare_count >= SPARE_LIMIT) {
    GC_FREE(old);
    return;
  }
  // Cleared as far as it was used, so the scanned block keeps no old node's values alive.
  std::memset(old->top, 0, static_cast<size_t>(block_end(old) - old->top));
  old->previous = spare;
  spare = old;
  ++spare_count;
}

void arena_mark(ArenaMark& mark) {
  mark.block = current;
  arena_push_block();
}

void arena_release(const ArenaMark& mark) {
  while (current != mark.block) arena_pop_block();
}

void* arena_alloc(size_t n) {
  n = (n + ARENA_ALIGNMENT - 1) & ~(ARENA_ALIGNMENT - 1);
  if (n > ARENA_BLOCK_SIZE - ARENA_BLOCK_HEADER) throw keys::OUT_OF_MEMORY;
  if (current == nullptr || static_cast<size_t>(current->top - block_start(current)) < n)
    arena_push_block();
  current->top -= n;
  return current->top;
}

int32_t arena_depth() { return depth; }

void arena_reset() {
  while (current != nullptr) {
    BlockHeader* old = current;
    current = old->previous;
    GC_FREE(old);
  }
  depth = 0;
  free_spares();
}
