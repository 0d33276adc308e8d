#include "shape_values.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"
#include "valuehelpers/engine_values.h"

namespace shape_values {

Anyval* number(ItsAllocator* gc, double re, double im) {
  sComplex* z = make_number(gc, re, im);
  return value_of(z);
}

int64_t plane_elements(int64_t rows, int64_t cols) {
  if (rows < 0 || cols < 0) throw keys::SIZE_TOO_LARGE;
  if (cols != 0 && rows > INT32_MAX / 8 / cols) throw keys::SIZE_TOO_LARGE;
  return rows * cols;
}

double* new_plane(ItsAllocator* gc, int64_t n) {
  double* plane = nullptr;
  if (FAILED(gc->mkDblVec(&plane, static_cast<int32_t>(n)))) return nullptr;
  return plane;
}

bool Planes::make(int64_t n, bool real, bool imag) {
  if (real && (re = new_plane(gc_, n)) == nullptr) return false;
  if (imag && (im = new_plane(gc_, n)) == nullptr) {
    free_plane(gc_, re);
    re = nullptr;
    return false;
  }
  return true;
}

aMatrix* Planes::adopt(int rows, int cols, int stride, uint32_t size) {
  aMatrix* m = stride > 0 ? aMatrix::mk(gc_, rows, cols, stride, re, im, size)
                          : aMatrix::mk(gc_, rows, cols, re, im, size);
  if (m != nullptr) re = im = nullptr;
  return m;
}

}  // namespace shape_values
