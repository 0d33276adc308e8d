// Private parts of the collector library shared between its sources.
#pragma once

#include <cstddef>

namespace tsgc {

// Creates the plane kind (run once by ts_gc_init, before any plane is made).
void init_plane_kind();

// Reads TESSARY_GC_STRESS and TESSARY_GC_STRESS_PHASE (run once by ts_gc_init).
void read_stress_setting();

// Root pushers, called from the collector's push-other-roots hook with the world stopped and
// the allocation lock held: no allocation, no locks.
void push_outside_planes();
void push_value_stacks();

// A released outside plane of at least n doubles (and not much more), its capacity set; null
// when none is kept. Its elements are as its last user left them.
double* take_spare_plane(size_t n, size_t& capacity);
// Keeps a released outside plane of `capacity` doubles for reuse while the spares stay small
// beside the live planes' bytes, else frees it.
void keep_or_free_plane(double* block, size_t capacity, size_t live_bytes);

}  // namespace tsgc
