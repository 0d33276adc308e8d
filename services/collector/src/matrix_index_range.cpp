// Index ranges of a matrix: rows r0..r1 and columns c0..c1, either way round.
#include <cstdint>
#include <cstdlib>

#include "matrix_wrapper.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace collector {
namespace {

Anyval* index_error(ItsAllocator* gc, const char* key, int argno) {
  return reinterpret_cast<Anyval*>(mkError(gc, key, argno, 0));
}

// The range of one plane into a packed target, element words copied as they are.
void copy_range(const double* from, int64_t stride, int r0, int sr, int c0, int sc, int64_t rows,
                int64_t cols, double* to) {
  for (int64_t k = 0; k < cols; ++k) {
    const double* column = from + (c0 + k * sc) * stride;
    double* target = to + k * rows;
    for (int64_t l = 0; l < rows; ++l) target[l] = column[r0 + l * sr];
  }
}

}  // namespace

Anyval* matrix_index_range(aMatrix* s, ItsAllocator* gc, int r0, int r1, int c0, int c1) {
  if (r0 < 0 || c0 < 0) return index_error(gc, keys::INVALID_INDEX, r0 < 0 ? 2 : 4);
  if (r1 < 0 || c1 < 0) return index_error(gc, keys::INVALID_INDEX, r1 < 0 ? 3 : 5);
  if (r1 >= s->rows() || c1 >= s->cols())
    return index_error(gc, keys::UPPER_INDEX_OUT_OF_BOUNDS, r1 >= s->rows() ? 3 : 5);
  if (r0 >= s->rows() || c0 >= s->cols())
    return index_error(gc, keys::UPPER_INDEX_OUT_OF_BOUNDS, r0 >= s->rows() ? 2 : 4);

  const int64_t rows = std::abs(int64_t{r1} - r0) + 1;
  const int64_t cols = std::abs(int64_t{c1} - c0) + 1;
  const int sr = r1 >= r0 ? 1 : -1;
  const int sc = c1 >= c0 ? 1 : -1;
  const int64_t n = rows * cols;  // within s, so within the plane size limits
  const double* from[2] = {s->data.rvp, s->data.ivp};
  double* to[2] = {nullptr, nullptr};
  for (int p = 0; p < 2; ++p) {
    if (from[p] == nullptr) continue;
    if (FAILED(gc->mkDblVec(&to[p], static_cast<int32_t>(n)))) throw_gc_alloc_failure();
    if (to[p] == nullptr) {
      if (to[0] != nullptr) gc->gcFree(reinterpret_cast<unsigned char*>(to[0]));
      return reinterpret_cast<Anyval*>(sError_OutOfMemory);
    }
    copy_range(from[p], s->_anr, r0, sr, c0, sc, rows, cols, to[p]);
  }
  sMatrix* result = nullptr;
  if (FAILED(gc->mkMatrix(&result, to[0], to[1], static_cast<int32_t>(rows),
                          static_cast<int32_t>(cols), static_cast<int32_t>(n * 8))) ||
      result == nullptr) {
    for (double* p : to)
      if (p != nullptr) gc->gcFree(reinterpret_cast<unsigned char*>(p));
    return reinterpret_cast<Anyval*>(sError_OutOfMemory);
  }
  if ((s->_flags & MATRIX_HAS_EMBEDDED) != 0 && to[0] != nullptr) {
    for (int64_t k = 0; k < n; ++k) {
      if (is_embedded(to[0][k])) {
        result->_flags |= MATRIX_HAS_EMBEDDED;
        break;
      }
    }
  }
  return reinterpret_cast<Anyval*>(result);
}

}  // namespace collector
