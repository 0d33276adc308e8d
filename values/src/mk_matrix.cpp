// Array constructors and the allocator pass-throughs of aMatrix.
#include <cstdint>

#include "record_alloc.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "values/views.h"

namespace values_detail {

double* new_plane(ItsAllocator* gc, int32_t n) {
  double* plane = nullptr;
  const HRESULT hr = gc->mkDblVec(&plane, n);
  if (FAILED(hr) || (plane == nullptr && n > 0)) throw_gc_alloc_failure();
  return plane;
}

uint32_t plane_bytes(int64_t rows, int64_t cols) {
  if (rows < 0 || cols < 0) throw keys::SIZE_TOO_LARGE;
  // Checked before multiplying: rows and cols are at most 2^32 each here.
  if (cols != 0 && rows > INT32_MAX / 8 / cols) throw keys::SIZE_TOO_LARGE;
  return static_cast<uint32_t>(rows * cols * 8);
}

}  // namespace values_detail

using values_detail::new_plane;
using values_detail::new_record;
using values_detail::plane_bytes;

namespace {

// A matrix record over the planes (adopted as they are, null allowed).
aMatrix* matrix_over(ItsAllocator* gc, int rows, int cols, double* re, double* im,
                     uint32_t size) {
  sMatrix* m = new_record(gc, &ItsAllocator::mkMatrix, re, im, int32_t{rows}, int32_t{cols},
                          static_cast<int32_t>(size));
  return static_cast<aMatrix*>(m);
}

// As matrix_over, with a real plane of size / 8 doubles made when none is given.
aMatrix* matrix_with_real(ItsAllocator* gc, int rows, int cols, double* re, double* im,
                          uint32_t size) {
  if (re == nullptr) re = new_plane(gc, static_cast<int32_t>(size / 8));
  return matrix_over(gc, rows, cols, re, im, size);
}

aUnitedMatrix* as_united(aMatrix* m) {
  m->type = UMat;
  return static_cast<aUnitedMatrix*>(m);
}


}  // namespace

aMatrix* aMatrix::mk(ItsAllocator* gc, int rows, int cols, double* re, double* im,
                     unsigned size) {
  if (size == 0) size = plane_bytes(rows, cols);
  return matrix_with_real(gc, rows, cols, re, im, size);
}

aMatrix* aMatrix::mk(ItsAllocator* gc, int rows, int cols, int stride, double* re, double* im,
                     unsigned size) {
  if (size == 0) size = plane_bytes(stride, cols);
  aMatrix* m = matrix_with_real(gc, rows, cols, re, im, size);
  m->_anr = stride;
  return m;
}

aMatrix* aMatrix::mk(ItsAllocator* gc, int i, int j, aComplex* value) {
  if (i < 0 || j < 0) throw keys::INDEX_OUT_OF_BOUNDS;
  const uint32_t size = plane_bytes(int64_t{i} + 1, int64_t{j} + 1);
  const double re = value != nullptr ? value->data.rp : 0.0;
  const double im = value != nullptr ? value->data.ip : 0.0;
  const int32_t n = static_cast<int32_t>(size / 8);
  double* real_plane = (re != 0 || im == 0) ? new_plane(gc, n) : nullptr;
  double* imag_plane = im != 0 ? new_plane(gc, n) : nullptr;
  aMatrix* m = matrix_over(gc, i + 1, j + 1, real_plane, imag_plane, size);
  const int64_t at = i + static_cast<int64_t>(j) * m->_anr;
  if (real_plane != nullptr) real_plane[at] = re;
  if (imag_plane != nullptr) imag_plane[at] = im;
  return m;
}

aUnitedMatrix* aUnitedMatrix::mk(ItsAllocator* gc, int rows, int cols, double* re, double* im,
                                 unsigned size) {
  return as_united(aMatrix::mk(gc, rows, cols, re, im, size));
}

aUnitedMatrix* aUnitedMatrix::mk(ItsAllocator* gc, int rows, int cols, int stride, double* re,
                                 double* im, unsigned size) {
  return as_united(aMatrix::mk(gc, rows, cols, stride, re, im, size));
}

aUnitedMatrix* aUnitedMatrix::mk(ItsAllocator* gc, aMatrix* values, aList* units) {
  if (values == nullptr || values->cols() != 1) return nullptr;
  const int n = values->rows();
  aUnitedMatrix* result = mk(gc, n, 1, nullptr, nullptr);
  const sCons* unit = units != nullptr ? units->_list : nullptr;
  for (int k = 0; k < n; ++k) {
    Anyval* stored = values->select(gc, k, false);
    if (unit != nullptr) {
      stored = values_detail::to_value(
          aUnitedValue::mk(gc, static_cast<Anyval*>(unit->_hd), stored));
      unit = unit->_tl;
    }
    embed_element(result, k, stored);
  }
  return result;
}

double* aMatrix::mkDbl(ItsAllocator* gc, int n) { return new_plane(gc, n); }

void* aMatrix::mkObj(ItsAllocator* gc, int bytes) {
  unsigned char* block = nullptr;
  const HRESULT hr = gc->gcAlloc(&block, bytes);
  if (FAILED(hr) || (block == nullptr && bytes > 0)) throw_gc_alloc_failure();
  return block;
}

void aMatrix::delObj(ItsAllocator* gc, void* block) {
  gc->gcFree(static_cast<unsigned char*>(block));
}

namespace {

using CopyMethod = HRESULT (ItsAllocator::*)(sAnyval*, sAnyval**, int32_t);

// A copy made by the allocator; null when it declines (not an array).
aMatrix* copy_with(ItsAllocator* gc, CopyMethod method, aMatrix* m, bool compact) {
  sAnyval* out = nullptr;
  const HRESULT hr = (gc->*method)(values_detail::to_value(m), &out, compact ? 1 : 0);
  if (FAILED(hr)) throw_gc_alloc_failure();
  return reinterpret_cast<aMatrix*>(out);
}

}  // namespace

aMatrix* aMatrix::cp(ItsAllocator* gc, aMatrix* m, bool compact) {
  return copy_with(gc, &ItsAllocator::cp, m, compact);
}

aMatrix* aMatrix::deep_cp(ItsAllocator* gc, aMatrix* m, bool compact) {
  return copy_with(gc, &ItsAllocator::deep_cp, m, compact);
}
