// Start-up of the collector and the blocks that need no kind of their own.
#include <gc/gc.h>
#include <gc/gc_mark.h>

#include <cstddef>
#include <cstdlib>
#include <mutex>

#include "gc_roots.h"
#include "gcext/ts_gc.h"

namespace {

// The heap the collector starts with: large enough that short runs see few collections,
// small enough that they do not fault in pages they never use. Beyond it the heap grows by
// use (and with each outside plane, whose reading is part of every collection).
constexpr size_t INITIAL_HEAP_BYTES = size_t{8} << 20;

// A collection once a quarter of the heap was allocated since the last (the collector's own
// default is a third): a large live heap then grows less between collections. The collector's
// environment variable GC_FREE_SPACE_DIVISOR still decides when it is set.
constexpr GC_word FREE_SPACE_DIVISOR = 4;

GC_push_other_roots_proc previous_push_other_roots = nullptr;

void GC_CALLBACK push_engine_roots() {
  if (previous_push_other_roots) previous_push_other_roots();
  tsgc::push_value_stacks();
  tsgc::push_outside_planes();
}

std::once_flag init_once;

void init() {
  GC_INIT();
  if (std::getenv("GC_FREE_SPACE_DIVISOR") == nullptr) GC_set_free_space_divisor(FREE_SPACE_DIVISOR);
  GC_expand_hp(INITIAL_HEAP_BYTES);  // a refusal only leaves the heap to grow by itself
  tsgc::init_plane_kind();
  tsgc::read_stress_setting();
  previous_push_other_roots = GC_get_push_other_roots();
  GC_set_push_other_roots(push_engine_roots);
}

__attribute__((constructor)) void init_on_load() { ts_gc_init(); }

}  // namespace

extern "C" {

void ts_gc_init(void) { std::call_once(init_once, init); }

int ts_ptr_in_heap(const void* p) { return p && GC_is_heap_ptr(p) ? 1 : 0; }

// Conservatively scanned, so the record keeps its collector planes alive; the planes' own
// kind then keeps their embedded values alive.
sMatrix* ts_malloc_tessary_array(void) {
  ts_gc_before_allocation();
  if (ts_gc_refuse_allocation()) return nullptr;
  return static_cast<sMatrix*>(GC_MALLOC(sizeof(sMatrix)));
}

void ts_release_block(void* p) {
  if (!p) return;
  if (GC_is_heap_ptr(p)) {
    GC_free(p);
    return;
  }
  ts_free_outside_plane(static_cast<double*>(p));
}

}  // extern "C"
