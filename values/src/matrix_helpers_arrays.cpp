// Result arrays and on-demand planes of the matrix helpers.
#include "gcext/ts_gc.h"
#include "matrix_helpers_internal.h"
#include "record_alloc.h"

namespace matrix_helpers_detail {
namespace {

// A zeroed plane of n doubles; null when the allocator has none.
double* try_plane(ItsAllocator* gc, int32_t n) {
  double* plane = nullptr;
  if (FAILED(gc->mkDblVec(&plane, n))) throw_gc_alloc_failure();
  return plane;
}

}  // namespace

aMatrix* new_array(XfnCallContext* ctx, int64_t rows, int64_t cols, bool with_imag) {
  ItsAllocator* gc = ctx->gc;
  const uint32_t bytes = values_detail::plane_bytes(rows, cols);
  const auto n = static_cast<int32_t>(bytes / 8);
  double* re = try_plane(gc, n);
  if (!re && n > 0) return nullptr;
  double* im = nullptr;
  if (with_imag) {
    im = try_plane(gc, n);
    if (!im && n > 0) {
      gc->gcFree(reinterpret_cast<unsigned char*>(re));
      return nullptr;
    }
  }
  return aMatrix::mk(gc, static_cast<int>(rows), static_cast<int>(cols), re, im, bytes);
}

double* real_plane_on_demand(sMatrix* m) {
  if (!m->data.rvp) {
    // A collector plane: traced, and reclaimed together with its array.
    m->data.rvp = ts_malloc_plane(m->data.allocSize / 8);
    if (!m->data.rvp) throw_gc_alloc_failure();
  }
  return m->data.rvp;
}

void store_real_lazily(sMatrix* m, int64_t at, double element) {
  if (!m->data.rvp) {
    if (element == 0.0) return;
    real_plane_on_demand(m);
  }
  put_real(m, at, element);
}

}  // namespace matrix_helpers_detail
