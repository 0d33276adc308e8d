// The three kinds of collector memory the allocator hands out. Blocks below a page take the
// collector's thread-local fast path; larger ones are allocated off-page-ignoring (every block
// is referenced through its start).
#pragma once

#include <gc/gc.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "gcext/ts_gc.h"

namespace collector {

inline constexpr size_t PAGE_BYTES = 4096;

// Scanned for pointers, cleared by the collector.
inline void* alloc_collectable(size_t bytes) {
  ts_gc_before_allocation();
  if (ts_gc_refuse_allocation()) return nullptr;
  return bytes < PAGE_BYTES ? GC_malloc(bytes) : GC_malloc_ignore_off_page(bytes);
}

// Never scanned; only the first 8 bytes are cleared.
inline void* alloc_atomic(size_t bytes) {
  ts_gc_before_allocation();
  if (ts_gc_refuse_allocation()) return nullptr;
  void* p = bytes < PAGE_BYTES ? GC_malloc_atomic(bytes) : GC_malloc_atomic_ignore_off_page(bytes);
  if (p) std::memset(p, 0, std::min<size_t>(bytes, 8));
  return p;
}

// Scanned and cleared, for the many small records: those of 16 and 48 bytes share blocks of
// four. The collector adds a byte to every block (so that a pointer just past one keeps it)
// and does not scan a block's last word, which would give a lone 16-byte record 32 bytes and a
// 48-byte one 64; it recognises pointers into a block, so any record of a block keeps the
// block. Never given to GC_free.
void* alloc_collectable_small(size_t bytes);

// Scanned and cleared, reclaimed only by GC_free.
inline void* alloc_uncollectable(size_t bytes) {
  ts_gc_before_allocation();
  if (ts_gc_refuse_allocation()) return nullptr;
  return GC_malloc_uncollectable(bytes);
}

}  // namespace collector
