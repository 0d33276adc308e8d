#include "request_arena.h"

#include <gc/gc.h>

#include <new>

namespace {

constexpr size_t ALIGNMENT = alignof(std::max_align_t);

void* new_block(size_t bytes) {
  void* block = GC_MALLOC_UNCOLLECTABLE(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

block_alloc::~block_alloc() {
  for (void* block : blocks_) GC_FREE(block);
}

void* block_alloc::allocate(size_t n) {
  n = (n + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
  if (n > block_size_) {
    // Kept before the current block, which stays the one that serves small requests.
    void* block = new_block(n);
    blocks_.insert(blocks_.end() - (blocks_.empty() ? 0 : 1), block);
    return block;
  }
  if (used_ + n > block_size_) {
    blocks_.push_back(new_block(block_size_));
    used_ = 0;
  }
  void* p = static_cast<char*>(blocks_.back()) + used_;
  used_ += n;
  return p;
}
