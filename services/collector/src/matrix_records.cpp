#include "matrix_records.h"

#include <gc/gc.h>

#include "allocator_state.h"
#include "gcext/ts_gc.h"

namespace collector {
namespace {

void GC_CALLBACK release_planes(void* record, void*) {
  auto* m = static_cast<sMatrix*>(record);
  if (m->data.rvp) gcFree(m->data.rvp);
  if (m->data.ivp) gcFree(m->data.ivp);
  m->data.rvp = nullptr;
  m->data.ivp = nullptr;
}

bool inside_heap(const double* plane) { return !plane || ts_ptr_in_heap(plane); }

}  // namespace

void apply_outside_data_rule(sMatrix* m) {
  // Imaginary planes hold numbers only: collections need not read a large one.
  if (m->data.ivp && !ts_ptr_in_heap(m->data.ivp)) ts_set_outside_plane_numeric(m->data.ivp);
  if (m->_flags & MATRIX_FINALIZED) return;
  const uint32_t size = m->data.allocSize;
  if (size <= COLLECTOR_PLANE_BYTES && inside_heap(m->data.rvp) && inside_heap(m->data.ivp))
    return;
  const int64_t counted = int64_t{size} * (m->data.rvp && m->data.ivp ? 2 : 1);
  AllocatorState& state = AllocatorState::instance();
  if (state.count_outside_bytes(counted)) {
    GC_gcollect();
    state.collected(static_cast<int64_t>(ts_outside_plane_bytes()));
  }
  GC_register_finalizer(m, release_planes, nullptr, nullptr, nullptr);
  m->_flags |= MATRIX_FINALIZED;
}

sMatrix* make_matrix_record(double* re, double* im, int32_t rows, int32_t cols,
                            uint32_t alloc_size, int32_t stride, int32_t flags) {
  sMatrix* m = ts_malloc_tessary_array();
  if (!m) return nullptr;
  if (cols == 0) cols = 1;
  m->type = Mat;
  m->data.dims[0] = rows;
  m->data.dims[1] = cols;
  m->data.allocSize = alloc_size;
  m->data.rvp = re;
  m->data.ivp = im;
  // 64-bit divisor: 8 x columns never wraps to 0.
  m->_anr = stride > 0 ? stride
                       : static_cast<int32_t>(alloc_size / (uint64_t{8} * static_cast<uint32_t>(cols)));
  m->_copy_on_write_info = 0;
  m->_flags = flags & 7;
  apply_outside_data_rule(m);
  return m;
}

PlaneGuard::~PlaneGuard() {
  for (double* p : planes)
    if (p) gcFree(p);
}

}  // namespace collector

extern "C" int32_t gcFree(void* p) {
  ts_release_block(p);
  return 0;
}
