#include "valueops/plane_store.h"

#include <cassert>
#include <cstdint>

#include "values/views.h"

namespace {

int64_t plane_index(int column, int row, int stride) {
  return static_cast<int64_t>(column) * stride + row;
}

}  // namespace

void plane_store(double* plane, int column, int row, int stride, double value) {
  if (plane != nullptr) plane[plane_index(column, row, stride)] = value;
}

void plane_store_lazy(ItsAllocator* gc, double*& plane, int column, int row, int stride,
                      uint32_t size, double value) {
  const int64_t at = plane_index(column, row, stride);
  assert(at >= 0 && at < int64_t{size / 8});
  if (plane == nullptr) {
    if (value == 0) return;
    // The plane comes from the allocator, not the C heap: the matrix that adopts it is the
    // collector's, which traces embedded values in its planes and frees them with it. A
    // malloc block would be neither traced nor ever released.
    plane = aMatrix::mkDbl(gc, static_cast<int32_t>(size / 8));
  }
  plane[at] = value;
}
