#include "compiler/compile_arena.h"

#include <gc/gc.h>

#include "values/message_keys.h"

namespace {

struct BlockHeader {
  BlockHeader* previous;
  char* top;  // allocation moves down from the block's end
};
static_assert(sizeof(BlockHeader) == ARENA_BLOCK_HEADER);

BlockHeader* current = nullptr;
int32_t depth = 0;

char* block_start(BlockHeader* b) { return reinterpret_cast<char*>(b) + ARENA_BLOCK_HEADER; }

}  // namespace

void arena_push_block() {
  auto* block = static_cast<BlockHeader*>(GC_MALLOC_UNCOLLECTABLE(ARENA_BLOCK_SIZE));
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
  GC_FREE(old);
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
}
