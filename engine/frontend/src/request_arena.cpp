#include "request_arena.h"

#include <gc/gc.h>

#include <cstring>
#include <new>

namespace {

constexpr size_t ALIGNMENT = alignof(std::max_align_t);

// Blocks of the usual size kept for the next request's tree: each request is walked with a
// fresh arena, and a block made and freed every time costs the collector a cleared
// large-object allocation that also counts towards the next collection.
constexpr size_t SPARE_SIZE = 4096;
constexpr size_t SPARE_LIMIT = 8;
struct Spares {
  void* blocks[SPARE_LIMIT] = {};
  size_t count = 0;
  ~Spares() {
    while (count > 0) GC_FREE(blocks[--count]);
  }
};
thread_local Spares spares;

void* new_block(size_t bytes) {
  if (bytes == SPARE_SIZE && spares.count > 0) return spares.blocks[--spares.count];
  void* block = GC_MALLOC_UNCOLLECTABLE(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// Cleared on the way back as far as it was used (the rest is clear already), so a kept block
// holds no value of the old tree.
void release_block(void* block, size_t bytes, size_t used) {
  if (bytes == SPARE_SIZE && spares.count < SPARE_LIMIT) {
    std::memset(block, 0, used);
    spares.blocks[spares.count++] = block;
    return;
  }
  GC_FREE(block);
}

}  // namespace

block_alloc::~block_alloc() {
  if (first_ != nullptr) release_block(first_, block_size_, blocks_.empty() ? used_ : block_size_);
  for (size_t k = 0; k < blocks_.size(); ++k)
    release_block(blocks_[k], block_size_, k + 1 == blocks_.size() ? used_ : block_size_);
  for (void* block : large_) GC_FREE(block);
}

void* block_alloc::allocate(size_t n) {
  n = (n + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
  if (n > block_size_) {
    // Kept apart: the current block stays the one that serves small requests.
    large_.reserve(large_.size() + 1);
    void* block = new_block(n);
    large_.push_back(block);
    return block;
  }
  if (used_ + n > block_size_) {
    if (first_ == nullptr) {
      first_ = new_block(block_size_);
    } else {
      blocks_.reserve(blocks_.size() + 1);
      blocks_.push_back(new_block(block_size_));
    }
    used_ = 0;
  }
  void* current = blocks_.empty() ? first_ : blocks_.back();
  void* p = static_cast<char*>(current) + used_;
  used_ += n;
  return p;
}
