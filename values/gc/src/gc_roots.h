// Private parts of the collector library shared between its sources.
#pragma once

namespace tsgc {

// Creates the plane kind (run once by ts_gc_init, before any plane is made).
void init_plane_kind();

// Reads TESSARY_GC_STRESS and TESSARY_GC_STRESS_PHASE (run once by ts_gc_init).
void read_stress_setting();

// Root pushers, called from the collector's push-other-roots hook with the world stopped and
// the allocation lock held: no allocation, no locks.
void push_outside_planes();
void push_value_stacks();

}  // namespace tsgc
