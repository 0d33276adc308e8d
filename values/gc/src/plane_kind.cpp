// Collector planes: an object kind whose mark procedure traces embedded value references.
#include <gc/gc.h>
#include <gc/gc_inline.h>
#include <gc/gc_mark.h>

#include <atomic>

#include "gc_roots.h"
#include "gcext/ts_gc.h"
#include "values/embedded.h"

namespace {

// Blocks from one page up are allocated off-page-ignoring: they are only ever referenced
// through their start.
constexpr size_t PAGE_BYTES = 4096;

std::atomic<int> plane_kind{-1};

// May run on parallel marker threads and on cleared free-list objects (whose first word is
// a free-list link, never a tagged element): reads only.
GC_ms_entry* mark_plane(GC_word* addr, GC_ms_entry* msp, GC_ms_entry* limit, GC_word) {
  const double* elements = reinterpret_cast<const double*>(addr);
  const size_t count = GC_size(addr) / sizeof(double);
  for (size_t i = 0; i < count; ++i) {
    sAnyval* value = embedded_value(elements[i]);
    if (value)
      msp = GC_MARK_AND_PUSH(value, msp, limit,
                             reinterpret_cast<void**>(const_cast<double*>(elements + i)));
  }
  return msp;
}

}  // namespace

namespace tsgc {

void init_plane_kind() {
  void** free_list = GC_new_free_list();
  const unsigned proc = GC_new_proc(mark_plane);
  plane_kind.store(static_cast<int>(GC_new_kind(free_list, GC_MAKE_PROC(proc, 0), 0, 1)),
                   std::memory_order_release);
}

}  // namespace tsgc

extern "C" double* ts_malloc_plane(size_t n) {
  int kind = plane_kind.load(std::memory_order_acquire);
  if (kind < 0) {
    ts_gc_init();
    kind = plane_kind.load(std::memory_order_acquire);
  }
  if (n > SIZE_MAX / sizeof(double)) return nullptr;
  const size_t bytes = n * sizeof(double);
  ts_gc_before_allocation();
  if (ts_gc_refuse_allocation()) return nullptr;
  void* block = bytes < PAGE_BYTES ? GC_malloc_kind(bytes, kind)
                                   : GC_generic_malloc_ignore_off_page(bytes, kind);
  return static_cast<double*>(block);
}
