// Classification, result planes and the shared pieces of the element-wise engine.
#include "vectorize_engine.h"

#include "record_alloc.h"
#include "values/constants.h"
#include "values/message_keys.h"

namespace vectorize_detail {

const char* nested_key(int position) {
  static const char* const keys[] = {keys::MAY_NOT_BE_NESTED_ARG[1], keys::MAY_NOT_BE_NESTED_ARG[2],
                                     keys::MAY_NOT_BE_NESTED_ARG[3], keys::MAY_NOT_BE_NESTED_ARG[4]};
  return keys[position >= 1 && position <= 4 ? position - 1 : 0];
}

Cls classify(const sMatrix* m, bool vector) {
  if (m->type != Mat || (vector && m->data.dims[1] != 1)) return Cls::Cplx;
  const int64_t cols = vector ? 1 : m->data.dims[1];
  if (plane_is_zero(m->data.ivp, m->_anr, m->data.dims[0], cols)) return Cls::Real;
  return m->data.rvp ? Cls::Cplx : Cls::Imag;
}

aMatrix* out_of_memory() { return reinterpret_cast<aMatrix*>(sError_OutOfMemory); }

namespace {

// A zeroed plane of n doubles; null when the allocator has none (a failed call raises).
double* try_plane(ItsAllocator* gc, int32_t n) {
  double* plane = nullptr;
  if (FAILED(gc->mkDblVec(&plane, n))) throw_gc_alloc_failure();
  return plane;
}

void release(ItsAllocator* gc, double* plane) {
  if (plane) gc->gcFree(reinterpret_cast<unsigned char*>(plane));
}

}  // namespace

template <Keep K>
Result<K>::Result(XfnCallContext* ctx, int64_t rows, int64_t cols) : gc_(ctx->gc) {
  const uint32_t bytes = values_detail::plane_bytes(rows, cols);
  const auto n = static_cast<int32_t>(bytes / 8);
  re_ = try_plane(gc_, n);
  if (!re_ && n > 0) return;
  if constexpr (K != Keep::RealOnly) {
    im_ = try_plane(gc_, n);
    if (!im_ && n > 0) {
      release(gc_, re_);
      return;
    }
  }
  // The record owns the planes from here on.
  matrix_ = aMatrix::mk(gc_, static_cast<int>(rows), static_cast<int>(cols), re_, im_, bytes);
  re_ = matrix_->data.rvp;
}

template <Keep K>
aMatrix* Result<K>::finish() {
  if constexpr (K == Keep::ImagIfNonzero) {
    if (!nonzero_ && matrix_->data.ivp) {
      matrix_->data.ivp = nullptr;
      release(gc_, im_);
    }
  }
  return matrix_;
}

template class Result<Keep::RealOnly>;
template class Result<Keep::Both>;
template class Result<Keep::ImagIfNonzero>;

}  // namespace vectorize_detail
