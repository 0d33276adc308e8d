#include "records/block_pool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

#if defined(__SANITIZE_ADDRESS__)
#define TS_POOL_HEAP_DEFAULT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TS_POOL_HEAP_DEFAULT 1
#endif
#endif
#ifndef TS_POOL_HEAP_DEFAULT
#define TS_POOL_HEAP_DEFAULT 0
#endif

namespace {

constexpr int kMaxClasses = 40;

void* map_pages(size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

int compute_largest_class() {
  long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) page = 4096;
  int n = 0;
  while ((size_t{1} << n) < static_cast<size_t>(page) && n < kMaxClasses - 1) ++n;
  return n;
}

struct FreeBlock {
  FreeBlock* next;
};

struct PoolState {
  std::array<FreeBlock*, kMaxClasses> free_lists{};
  void* reserve = nullptr;
  bool reserve_used = false;
  bool out_of_memory_seen = false;
  void (*low_memory_hook)() = nullptr;
  PoolSystemAllocator system = map_pages;
  PoolRouting routing = TS_POOL_HEAP_DEFAULT ? PoolRouting::heap : PoolRouting::pooled;
  std::unordered_map<void*, size_t>* heap_blocks = nullptr;  // heap routing: block -> size
};

PoolState& pool() {
  static PoolState state;
  return state;
}

int largest_class() {
  static const int l = compute_largest_class();
  return l;
}

[[noreturn]] void pool_abort(const char* what, void* block, size_t size, size_t allocated) {
  std::fprintf(stderr, "block pool: %s (block %p, size %zu, allocated %zu)\n", what, block, size,
               allocated);
  std::abort();
}

std::unordered_map<void*, size_t>& heap_blocks() {
  PoolState& s = pool();
  if (!s.heap_blocks) s.heap_blocks = new std::unordered_map<void*, size_t>();
  return *s.heap_blocks;
}

void* heap_alloc(size_t size) {
  void* p = ::operator new(size, std::nothrow);
  if (p) heap_blocks()[p] = size;
  return p;
}

void heap_free(void* block, size_t size) {
  auto& blocks = heap_blocks();
  const auto it = blocks.find(block);
  if (it == blocks.end()) pool_abort("free of a block the pool does not hold", block, size, 0);
  if (it->second != size) pool_abort("free with a size other than the allocated one", block, size, it->second);
  blocks.erase(it);
  ::operator delete(block);
}

void note_failure(size_t size) {
  PoolState& s = pool();
  if (size >= 4096 || s.out_of_memory_seen) return;
  s.out_of_memory_seen = true;
  if (s.low_memory_hook) s.low_memory_hook();
}

}  // namespace

int pool_largest_class() { return largest_class(); }

int pool_size_class(size_t size) {
  int n = 3;  // a free block holds its list link
  static_assert(sizeof(void*) <= 8);
  while ((size_t{1} << n) < size) ++n;
  return n;
}

void* pool_take_block(int n) {
  PoolState& s = pool();
  if (n < 0 || n > largest_class()) return nullptr;
  if (FreeBlock* head = s.free_lists[n]) {
    s.free_lists[n] = head->next;
    return head;
  }
  if (n < largest_class()) {
    auto* larger = static_cast<unsigned char*>(pool_take_block(n + 1));
    if (!larger) return nullptr;
    auto* upper = reinterpret_cast<FreeBlock*>(larger + (size_t{1} << n));
    upper->next = s.free_lists[n];
    s.free_lists[n] = upper;
    return larger;
  }
  if (void* fresh = s.system(size_t{1} << n)) return fresh;
  if (s.reserve && !s.reserve_used) {
    s.reserve_used = true;
    void* r = s.reserve;
    s.reserve = nullptr;
    return r;
  }
  return nullptr;
}

void* pool_alloc(size_t size) {
  if (size == 0) return nullptr;
  void* p = nullptr;
  if (pool().routing == PoolRouting::heap)
    p = heap_alloc(size);
  else if (size > (size_t{1} << largest_class()))
    p = ::operator new(size, std::nothrow);
  else
    p = pool_take_block(pool_size_class(size));
  if (!p) note_failure(size);
  return p;
}

void* pool_alloc_zeroed(size_t size) {
  void* p = pool_alloc(size);
  if (p) std::memset(p, 0, size);
  return p;
}

void pool_free(void* block, size_t size) {
  if (!block) return;
  PoolState& s = pool();
  if (s.routing == PoolRouting::heap) {
    heap_free(block, size);
    return;
  }
  if (size > (size_t{1} << largest_class())) {
    ::operator delete(block);
    return;
  }
  const int n = pool_size_class(size);
  auto* f = static_cast<FreeBlock*>(block);
  f->next = s.free_lists[n];
  s.free_lists[n] = f;
}

bool pool_memory_low() { return pool().reserve == nullptr; }

void pool_reserve_acquire() {
  PoolState& s = pool();
  if (s.reserve) return;
  const size_t bytes = size_t{1} << largest_class();
  s.reserve = pool_alloc_zeroed(bytes);
  s.reserve_used = false;
}

void pool_reserve_release() {
  PoolState& s = pool();
  if (!s.reserve) return;
  pool_free(s.reserve, size_t{1} << largest_class());
  s.reserve = nullptr;
}

bool pool_out_of_memory_seen() { return pool().out_of_memory_seen; }

void pool_set_low_memory_hook(void (*hook)()) { pool().low_memory_hook = hook; }

void pool_set_system_allocator(PoolSystemAllocator allocator) {
  pool().system = allocator ? allocator : map_pages;
}

PoolRouting pool_routing() { return pool().routing; }

void pool_reset(PoolRouting routing) {
  PoolState& s = pool();
  delete s.heap_blocks;  // blocks still out stay allocated: tests abandon them
  s = PoolState{};
  s.routing = routing;
}

void pool_reset() { pool_reset(TS_POOL_HEAP_DEFAULT ? PoolRouting::heap : PoolRouting::pooled); }

char* pool_strdup(const char* s) {
  const size_t n = std::strlen(s) + 1;
  void* p = pool_alloc(n);
  if (!p) p = pool_alloc(n);
  if (!p) return nullptr;
  std::memcpy(p, s, n);
  return static_cast<char*>(p);
}

char* pool_strdup_len(const char* s, int* size) {
  if (size) *size = static_cast<int>(std::strlen(s) + 1);
  return pool_strdup(s);
}

char* pool_strdup_padded(const char* s, int size) {
  const size_t n = std::strlen(s) + 1;
  if (size <= 0 || static_cast<size_t>(size) < n) return nullptr;
  auto* p = static_cast<char*>(pool_alloc(static_cast<size_t>(size)));
  if (!p) return nullptr;
  std::memcpy(p, s, n);
  std::memset(p + n, 0, static_cast<size_t>(size) - n);
  return p;
}
