// ItsAllocator: number planes and matrix records.
#include <algorithm>
#include <cstring>

#include "allocator_state.h"
#include "garbage_collector.h"
#include "gcext/ts_gc.h"
#include "matrix_records.h"
#include "values/message_keys.h"

namespace collector {

HRESULT CGarbageCollector::mkDblVec(double** out, int32_t n) {
  if (n < 0 || n > AllocatorState::instance().array_limit()) throw keys::SIZE_TOO_LARGE;
  const size_t count = static_cast<size_t>(n);
  double* plane = nullptr;
  if (count * sizeof(double) > COLLECTOR_PLANE_BYTES) {
    plane = ts_malloc_outside_plane(count);
    if (!plane) throw keys::SIZE_TOO_LARGE;
  } else {
    plane = ts_malloc_plane(count);  // the plane kind comes cleared
  }
  *out = plane;
  return plane ? S_OK : E_OUTOFMEMORY;
}

HRESULT CGarbageCollector::mkMatrix(sMatrix** out, double* r, double* i, int32_t rows,
                                    int32_t cols, int32_t allocSize) {
  *out = make_matrix_record(r, i, rows, cols, static_cast<uint32_t>(allocSize), 0, 0);
  return *out ? S_OK : E_OUTOFMEMORY;
}

namespace {

// Copies the old columns into the new plane: rows elements from j x stride to j x new_stride,
// never reading past the old plane's size nor writing into the next column.
void copy_columns(double* to, const double* from, int64_t rows, int64_t cols, int64_t stride,
                  int64_t new_stride, uint32_t size) {
  const int64_t available = size / 8;
  const int64_t count = std::min(rows, new_stride);
  for (int64_t j = 0; j < cols; ++j) {
    const int64_t offset = j * stride;
    const int64_t n = std::min(count, available - offset);
    if (n > 0) std::memcpy(to + j * new_stride, from + offset, static_cast<size_t>(n) * 8);
  }
}

}  // namespace

HRESULT CGarbageCollector::gcResizeMatrix(sMatrix** out, sMatrix* in, int32_t r, int32_t c,
                                          int32_t need_rvp, int32_t need_ivp) {
  if (!in) return E_POINTER;
  const int64_t rows = in->data.dims[0];
  const int64_t cols = in->data.dims[1];
  const int64_t stride = in->_anr;
  const uint32_t size = in->data.allocSize;
  double* const old[2] = {in->data.rvp, in->data.ivp};
  const bool need[2] = {need_rvp != 0, need_ivp != 0};
  // A stride of 0 (possible when allocSize < 8 x columns) gives no column capacity: rebuilt.
  const int64_t capacity = size == 0 || stride <= 0 ? 0 : size / (stride * 8);

  if (!out && (!need[0] || old[0]) && (!need[1] || old[1]) && r < stride && c < capacity) {
    if (r >= rows) in->data.dims[0] = r + 1;
    if (c >= cols) in->data.dims[1] = c + 1;
    return S_OK;
  }

  const int64_t new_rows = std::max(int64_t{r} + 1, rows);
  const int64_t new_cols = std::max(int64_t{c} + 1, cols);
  int64_t new_stride = stride;
  if (new_rows > rows) new_stride = std::max({stride, new_rows, rows * 3 / 2});
  new_stride = std::max({new_stride, new_rows, int64_t{5}});
  const int64_t n = new_stride * new_cols;
  // The plane size must fit allocSize (32 bits) and mkDblVec's count.
  if (n > int64_t{UINT32_MAX} / 8) throw keys::SIZE_TOO_LARGE;

  PlaneGuard made;
  for (int k = 0; k < 2; ++k) {
    if (!old[k] && !need[k]) continue;
    if (FAILED(mkDblVec(&made.planes[k], static_cast<int32_t>(n))) || !made.planes[k])
      return S_FALSE;
    if (old[k]) copy_columns(made.planes[k], old[k], rows, cols, stride, new_stride, size);
  }

  const auto new_size = static_cast<uint32_t>(n * 8);
  if (out) {
    *out = make_matrix_record(made.planes[0], made.planes[1], static_cast<int32_t>(new_rows),
                              static_cast<int32_t>(new_cols), new_size,
                              static_cast<int32_t>(new_stride), in->_flags);
    if (!*out) return E_OUTOFMEMORY;
    made.keep();
    return S_OK;
  }

  for (double* p : old)
    if (p) ::gcFree(p);
  in->type = Mat;
  in->data.dims[0] = static_cast<int32_t>(new_rows);
  in->data.dims[1] = new_cols == 0 ? 1 : static_cast<int32_t>(new_cols);
  in->data.allocSize = new_size;
  in->data.rvp = made.planes[0];
  in->data.ivp = made.planes[1];
  in->_anr = static_cast<int32_t>(new_stride);
  in->_copy_on_write_info = 0;
  made.keep();
  apply_outside_data_rule(in);
  return S_OK;
}

}  // namespace collector
