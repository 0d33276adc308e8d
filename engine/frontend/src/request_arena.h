// The arena of one request's tree: blocks of a fixed size handed out front to back and freed
// together when the arena goes. Blocks are uncollectable collector memory, so the values the
// tree refers to are seen by the collector while the walk runs.
#pragma once

#include <cstddef>
#include <vector>

class block_alloc {
 public:
  explicit block_alloc(size_t block_size = 4096) : block_size_(block_size), used_(block_size + 1) {}
  ~block_alloc();
  block_alloc(const block_alloc&) = delete;
  block_alloc& operator=(const block_alloc&) = delete;

  // n bytes aligned for any object; a request larger than a block gets a block of its own.
  void* allocate(size_t n);

 private:
  size_t block_size_;
  size_t used_;
  void* first_ = nullptr;      // the first block of block_size_ bytes (most trees need one)
  std::vector<void*> blocks_;  // the further ones, the last one current
  std::vector<void*> large_;   // requests larger than a block
};
