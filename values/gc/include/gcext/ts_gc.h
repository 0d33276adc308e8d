// The collector library: Boehm-Demers-Weiser with the services the engine adds to it.
//
// Number planes of matrices are scanned by a mark procedure that decodes embedded value
// references, so values held only through a plane stay alive.
#pragma once

#include <cstddef>

#include "values/records.h"

extern "C" {

// Starts the collector (idempotent; also run when the library loads).
void ts_gc_init(void);

// Registers a value stack: every collection treats as roots the value pointers between the
// addresses that *base and *limit hold when it runs. `limit` identifies the registration.
void ts_set_stack_root(sAnyval*** limit, sAnyval*** base);
// Ends the registration made under `limit` (unknown limits are ignored).
void ts_delete_stack(sAnyval*** limit);

// Non-zero when p points into the collector's heap.
int ts_ptr_in_heap(const void* p);

// One fresh, cleared sMatrix record, reclaimed when unreachable; finalisers may be registered.
sMatrix* ts_malloc_tessary_array(void);

// A zeroed collector plane of n doubles whose embedded references are traced.
double* ts_malloc_plane(size_t n);

// A zeroed ordinary-heap plane of n doubles (null when the heap refuses) whose embedded
// references are traced until ts_free_outside_plane releases it.
double* ts_malloc_outside_plane(size_t n);
void ts_free_outside_plane(double* p);
// Declares a live outside plane to hold numbers only (an imaginary plane, say): collections no
// longer read its elements, so a reference stored in it afterwards keeps nothing alive.
void ts_set_outside_plane_numeric(const double* p);
// The bytes of all live planes made by ts_malloc_outside_plane (released ones not counted).
size_t ts_outside_plane_bytes(void);
// Released outside planes are kept a while for new planes of about their size (their pages
// stay mapped): the bytes kept, and dropping them all (for tests).
size_t ts_spare_plane_bytes(void);
void ts_drop_spare_planes(void);
// Non-zero when p is a live plane made by ts_malloc_outside_plane.
int ts_is_outside_plane(const double* p);

// Releases a block wherever it lives: collector heap (GC_free), outside plane, or ordinary heap.
void ts_release_block(void* p);

// Stress mode. Every allocation of a value or of its storage calls this first; with stress on
// (TESSARY_GC_STRESS=N in the environment, read once when the collector starts) every N-th
// call runs a full collection.
void ts_gc_before_allocation(void);
// The current N (0: off); tests may change it.
unsigned ts_gc_stress(void);
void ts_gc_set_stress(unsigned n);
// Which of each N allocations is collected before (0 .. N - 1): TESSARY_GC_STRESS_PHASE modulo
// N, else N - 1, as ts_gc_set_stress leaves it.
unsigned ts_gc_stress_phase(void);
void ts_gc_set_stress_phase(unsigned phase);

// Fault injection. Every allocation of a value or of its storage asks this after
// ts_gc_before_allocation; non-zero refuses it (the allocator answers null, as when the heap
// is exhausted). With TESSARY_GC_FAIL_AT=N in the environment (or after ts_gc_set_fail_at(N))
// the N-th allocation counted from then is refused, once; N = 0 turns the count off.
int ts_gc_refuse_allocation(void);
void ts_gc_set_fail_at(unsigned long n);
// The allocations counted since the count was last set (0 while it is off).
unsigned long ts_gc_allocations_counted(void);

}  // extern "C"
