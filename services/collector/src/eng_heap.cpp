#include "eng_heap.h"

#include <gc/gc.h>

#include <cstring>

#include "gcext/ts_gc.h"
#include "matrix_records.h"
#include "values/allocator.h"

namespace collector {
namespace {

// The plain copy: each present plane copied whole into a plane from mkDblVec.
HRESULT copy_whole(ItsAllocator* gc, const sMatrix* src, sAnyval** out) {
  const uint32_t size = src->data.allocSize;
  const double* from[2] = {src->data.rvp, src->data.ivp};
  PlaneGuard made;
  for (int k = 0; k < 2; ++k) {
    if (!from[k] || size == 0) continue;
    HRESULT hr = gc->mkDblVec(&made.planes[k], static_cast<int32_t>(size / 8));
    if (FAILED(hr) || !made.planes[k]) return E_OUTOFMEMORY;
    std::memcpy(made.planes[k], from[k], size);
  }
  sMatrix* m = make_matrix_record(made.planes[0], made.planes[1], src->data.dims[0],
                                  src->data.dims[1], size, src->_anr, src->_flags);
  if (!m) return E_OUTOFMEMORY;
  made.keep();
  *out = reinterpret_cast<sAnyval*>(m);
  return S_OK;
}

// The compacted copy: only the rows x cols elements, column after column, stride = rows.
// The planes are traced collector blocks, so embedded values stay reachable through them.
HRESULT copy_compacted(const sMatrix* src, sAnyval** out) {
  const int64_t rows = src->data.dims[0];
  const int64_t cols = src->data.dims[1];
  const int64_t stride = src->_anr;
  const uint64_t bytes = static_cast<uint64_t>(rows * cols * 8);
  // A record whose planes cannot hold its shape is not read past its end.
  if (rows < 0 || cols < 0 || rows > stride || bytes > UINT32_MAX ||
      (rows > 0 && cols > 0 && ((cols - 1) * stride + rows) * 8 > src->data.allocSize))
    return E_INVALIDARG;
  const double* from[2] = {src->data.rvp, src->data.ivp};
  PlaneGuard made;
  for (int k = 0; k < 2; ++k) {
    if (!from[k]) continue;
    made.planes[k] = ts_malloc_plane(static_cast<size_t>(rows * cols));
    if (!made.planes[k]) return E_OUTOFMEMORY;
    for (int64_t j = 0; j < cols; ++j)
      std::memcpy(made.planes[k] + j * rows, from[k] + j * stride, static_cast<size_t>(rows) * 8);
  }
  sMatrix* m = make_matrix_record(made.planes[0], made.planes[1], src->data.dims[0],
                                  src->data.dims[1], static_cast<uint32_t>(bytes),
                                  src->data.dims[0], src->_flags);
  if (!m) return E_OUTOFMEMORY;
  made.keep();
  *out = reinterpret_cast<sAnyval*>(m);
  return S_OK;
}

}  // namespace

int32_t CEngHeap::collect() {
  GC_gcollect();
  return 0;
}

int32_t CEngHeap::reserved(void*, void*, void*, void*) { return 0; }

HRESULT CEngHeap::cp(ItsAllocator* gc, sAnyval* value, sAnyval** out, int32_t should_compact) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!value || is_pseudo_pointer(value) || value->type != Mat) return S_FALSE;
  const auto* src = reinterpret_cast<const sMatrix*>(value);
  const int64_t packed = int64_t{src->data.dims[0]} * src->data.dims[1] * 8;
  if (!should_compact || packed == src->data.allocSize) return copy_whole(gc, src, out);
  return copy_compacted(src, out);
}

}  // namespace collector

