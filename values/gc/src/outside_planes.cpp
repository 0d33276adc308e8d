// Outside planes: ordinary-heap planes whose embedded references are roots while they live.
#include <gc/gc.h>
#include <gc/gc_mark.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

#include "gc_roots.h"
#include "gcext/ts_gc.h"
#include "values/embedded.h"

namespace {

struct PlaneEntry {
  size_t count;
  size_t capacity;    // doubles of the block, count or more
  bool holds_values;  // false: numbers only, never decoded
};

// Live outside planes. Changed and read only under the collector's allocation lock, so the
// root pusher never races a change. Never destroyed: collections at exit still read it.
std::unordered_map<const double*, PlaneEntry>& live_planes() {
  static auto* planes = new std::unordered_map<const double*, PlaneEntry>;
  return *planes;
}
// The bytes of the live outside planes, changed with live_planes().
size_t live_plane_bytes = 0;

struct PlaneChange {
  double* plane;
  size_t count;
  bool ok;
  size_t capacity = 0;
  size_t live_after = 0;  // after a removal
};

void* GC_CALLBACK add_plane(void* arg) {
  auto* change = static_cast<PlaneChange*>(arg);
  try {
    live_planes().emplace(change->plane, PlaneEntry{change->count, change->capacity, true});
    live_plane_bytes += change->count * sizeof(double);
    change->ok = true;
  } catch (const std::bad_alloc&) {
    change->ok = false;
  }
  return nullptr;
}

void* GC_CALLBACK remove_plane(void* arg) {
  auto* change = static_cast<PlaneChange*>(arg);
  const auto it = live_planes().find(change->plane);
  change->ok = it != live_planes().end();
  if (!change->ok) return nullptr;
  live_plane_bytes -= it->second.count * sizeof(double);
  change->capacity = it->second.capacity;
  change->live_after = live_plane_bytes;
  live_planes().erase(it);
  return nullptr;
}

void* GC_CALLBACK set_numeric(void* arg) {
  auto* change = static_cast<PlaneChange*>(arg);
  auto it = live_planes().find(change->plane);
  change->ok = it != live_planes().end();
  if (change->ok) it->second.holds_values = false;
  return nullptr;
}

void* GC_CALLBACK read_live_bytes(void* arg) {
  *static_cast<size_t*>(arg) = live_plane_bytes;
  return nullptr;
}

void* GC_CALLBACK find_plane(void* arg) {
  auto* change = static_cast<PlaneChange*>(arg);
  change->ok = live_planes().count(change->plane) != 0;
  return nullptr;
}

// Decoded references go through this buffer in chunks; only the collecting thread uses it.
constexpr size_t SCRATCH_SLOTS = 1024;
sAnyval* scratch[SCRATCH_SLOTS];

// Marks the buffered references now, then clears the buffer: it lies in scanned static data
// and must not keep the last chunk alive into the next collection.
void flush_scratch(size_t& used) {
  if (!used) return;
  GC_push_all_eager(scratch, scratch + used);
  std::memset(scratch, 0, used * sizeof scratch[0]);
  used = 0;
}

// Planes of many megabytes ask for huge pages (where the system gives them on request only):
// far fewer page faults and TLB misses when they are filled and read through.
void advise_huge_pages(void* block, size_t bytes) {
  constexpr uintptr_t HUGE_PAGE = uintptr_t{2} << 20;
  if (bytes < 2 * HUGE_PAGE) return;
  const uintptr_t at = reinterpret_cast<uintptr_t>(block);
  const uintptr_t begin = (at + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
  const uintptr_t end = (at + bytes) & ~(HUGE_PAGE - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

namespace tsgc {

void push_outside_planes() {
  size_t used = 0;
  for (const auto& [plane, entry] : live_planes()) {
    if (!entry.holds_values) continue;
    for (size_t i = 0; i < entry.count; ++i) {
      sAnyval* value = embedded_value(plane[i]);
      if (!value) continue;
      scratch[used++] = value;
      if (used == SCRATCH_SLOTS) flush_scratch(used);
    }
  }
  flush_scratch(used);
}

}  // namespace tsgc

extern "C" {

double* ts_malloc_outside_plane(size_t n) {
  if (n > PTRDIFF_MAX / sizeof(double)) return nullptr;  // no such block can exist
  ts_gc_before_allocation();
  if (ts_gc_refuse_allocation()) return nullptr;
  size_t capacity = 0;
  double* plane = tsgc::take_spare_plane(n, capacity);
  if (plane) {
    std::memset(plane, 0, n * sizeof(double));
  } else {
    capacity = n ? n : 1;
    plane = static_cast<double*>(std::calloc(capacity, sizeof(double)));
    if (!plane) return nullptr;
    advise_huge_pages(plane, n * sizeof(double));
  }
  PlaneChange change{plane, n, false, capacity};
  GC_call_with_alloc_lock(add_plane, &change);
  if (!change.ok) {
    std::free(plane);
    return nullptr;
  }
  // Every collection reads the live planes through. The collector uses its whole heap before
  // it collects, so a heap with as much free space as the live planes hold lets collections
  // come no oftener than the time they take allows (the collector sizes its heap by what it
  // sees, and the planes it does not see). Only live planes count: a heap grown by every plane
  // ever made would make each collection's sweep slower without end. A refusal leaves the
  // heap as it is.
  GC_word free_bytes = 0, unmapped = 0;
  GC_get_heap_usage_safe(nullptr, &free_bytes, &unmapped, nullptr, nullptr);
  if (free_bytes + unmapped < ts_outside_plane_bytes()) GC_expand_hp(n * sizeof(double));
  return plane;
}

void ts_free_outside_plane(double* p) {
  if (!p) return;
  PlaneChange change{p, 0, false};
  GC_call_with_alloc_lock(remove_plane, &change);
  if (change.ok)
    tsgc::keep_or_free_plane(p, change.capacity, change.live_after);
  else
    std::free(p);
}

void ts_set_outside_plane_numeric(const double* p) {
  if (!p) return;
  PlaneChange change{const_cast<double*>(p), 0, false};
  GC_call_with_alloc_lock(set_numeric, &change);
}

size_t ts_outside_plane_bytes(void) {
  size_t bytes = 0;
  GC_call_with_alloc_lock(read_live_bytes, &bytes);
  return bytes;
}

int ts_is_outside_plane(const double* p) {
  if (!p) return 0;
  PlaneChange change{const_cast<double*>(p), 0, false};
  GC_call_with_alloc_lock(find_plane, &change);
  return change.ok ? 1 : 0;
}

}  // extern "C"
