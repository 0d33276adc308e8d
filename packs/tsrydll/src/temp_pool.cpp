#include "temp_pool.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "host_link.h"

namespace tsrydll {
namespace {

struct Block {
  void* block;
  bool collector;  // from the engine allocator (else the process allocator)
};

std::vector<Block>& blocks() {
  static auto* list = new std::vector<Block>;
  return *list;
}

void release(const Block& b) {
  if (b.collector) {
    if (ItsAllocator* gc = engine_allocator()) gc->gcFree(static_cast<unsigned char*>(b.block));
  } else {
    std::free(b.block);
  }
}

}  // namespace

void* pool_allocate(size_t bytes) {
  if (bytes == 0 || bytes > 0x7FFFFFF0u) return nullptr;
  Block b{nullptr, false};
  if (ItsAllocator* gc = engine_allocator()) {
    unsigned char* p = nullptr;
    if (FAILED(gc->gcAllocUncollectable(&p, static_cast<int32_t>(bytes))) || !p) return nullptr;
    std::memset(p, 0, bytes);
    b = Block{p, true};
  } else {
    b = Block{std::calloc(1, bytes), false};
    if (!b.block) return nullptr;
  }
  try {
    blocks().push_back(b);
  } catch (...) {
    release(b);
    return nullptr;
  }
  return b.block;
}

size_t pool_mark() { return blocks().size(); }

void pool_release_to(size_t mark) {
  auto& list = blocks();
  while (list.size() > mark) {
    release(list.back());
    list.pop_back();
  }
}

void pool_release_all() { pool_release_to(0); }
size_t pool_blocks() { return blocks().size(); }

}  // namespace tsrydll
