#include "mathml/block_alloc.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace mathml {
namespace {

constexpr size_t ALIGNMENT = alignof(std::max_align_t);

alloc* g_current = nullptr;

void* new_block(size_t bytes) {
  void* block = std::malloc(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

char* alloc::copy_text(std::string_view text) {
  auto* copy = static_cast<char*>(allocate(text.size() + 1));
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

block_alloc::block_alloc(size_t block_size)
    : block_size_(block_size < ALIGNMENT ? ALIGNMENT : block_size), used_(block_size_) {}

block_alloc::~block_alloc() {
  for (void* block : blocks_) std::free(block);
}

void* block_alloc::allocate(size_t n) {
  if (n > SIZE_MAX - ALIGNMENT) throw std::bad_alloc();
  n = n == 0 ? ALIGNMENT : (n + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
  blocks_.reserve(blocks_.size() + 1);
  if (n > block_size_) {
    // Kept before the current block, which goes on serving small requests.
    void* block = new_block(n);
    blocks_.insert(blocks_.end() - (blocks_.empty() ? 0 : 1), block);
    reserved_ += n;
    return block;
  }
  if (used_ + n > block_size_) {
    blocks_.push_back(new_block(block_size_));
    reserved_ += block_size_;
    used_ = 0;
  }
  void* p = static_cast<char*>(blocks_.back()) + used_;
  used_ += n;
  return p;
}

alloc* current_allocator() { return g_current; }

alloc* set_current_allocator(alloc* a) {
  alloc* previous = g_current;
  g_current = a;
  return previous;
}

void reset_current_allocator() { g_current = nullptr; }

}  // namespace mathml
