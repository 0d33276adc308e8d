// Small helpers of the shape, stacking, look-up, sub-matrix and extreme-element built-ins:
// argument tests, number and error results, planes from the allocator and element reads in
// which an absent plane reads as zeros.
#pragma once

#include <cstdint>
#include <cstring>

#include "matrixkernels/matrix_values.h"
#include "values/allocator.h"
#include "values/errors.h"
#include "values/views.h"
#include "valuehelpers/value_casts.h"

namespace shape_values {

using matrixlib_detail::is_kind;

inline bool is_matrix(const Anyval* v) { return is_kind(v, Mat); }
inline bool is_number(const Anyval* v) { return is_kind(v, Num); }
inline bool is_string(const Anyval* v) { return is_kind(v, Str); }

// A new number (re, im); raises the allocation failure when no record is given.
Anyval* number(ItsAllocator* gc, double re, double im = 0.0);

// The real part of an implicit number argument (TOL, ORIGIN); 0 when it is not a number.
inline double real_part(const Anyval* v) {
  return is_number(v) ? as<aComplex>(v)->data.rp : 0.0;
}

// rows x cols as an element count for one plane; throws "size too large" when the plane's
// byte size would not fit the 32-bit size field.
int64_t plane_elements(int64_t rows, int64_t cols);

// A zeroed plane of n doubles from the allocator (so embedded values in it are traced); null
// when the allocator answers without a block. Throws "size too large" past the array limit.
double* new_plane(ItsAllocator* gc, int64_t n);
inline void free_plane(ItsAllocator* gc, double* p) {
  if (p != nullptr) gc->gcFree(reinterpret_cast<unsigned char*>(p));
}

// The planes of a result under construction: released again unless handed to a matrix.
class Planes {
 public:
  explicit Planes(ItsAllocator* gc) : gc_(gc) {}
  Planes(const Planes&) = delete;
  Planes& operator=(const Planes&) = delete;
  ~Planes() {
    free_plane(gc_, re);
    free_plane(gc_, im);
  }
  // Makes the planes asked for (n doubles each); false, with none kept, when one is refused.
  bool make(int64_t n, bool real, bool imag);
  // The matrix over the planes (aMatrix::mk, with the given stride when above 0); the
  // planes belong to it afterwards.
  aMatrix* adopt(int rows, int cols, int stride, uint32_t size);
  // A plane of n doubles for each plane the source has, filled by fill(source plane, new
  // plane); false when the allocator answers without a block (a failed call raises the
  // allocation failure).
  template <class Fill>
  bool fill_like(const aMatrix* source, int64_t n, Fill fill) {
    const double* from[2] = {source->data.rvp, source->data.ivp};
    double** to[2] = {&re, &im};
    for (int p = 0; p < 2; ++p) {
      if (from[p] == nullptr) continue;
      if (FAILED(gc_->mkDblVec(to[p], static_cast<int32_t>(n)))) throw_gc_alloc_failure();
      if (*to[p] == nullptr) return false;
      fill(from[p], *to[p]);
    }
    return true;
  }

  double* re = nullptr;
  double* im = nullptr;

 private:
  ItsAllocator* gc_;
};

// Element (i, j) of a plane with the given stride; 0 for an absent plane.
inline double element(const double* plane, int64_t stride, int64_t i, int64_t j) {
  return plane != nullptr ? plane[i + j * stride] : 0.0;
}

// Copies n element words (numbers and embedded values alike).
inline void copy_words(double* to, const double* from, int64_t n) {
  if (n > 0) std::memcpy(to, from, static_cast<size_t>(n) * sizeof(double));
}

}  // namespace shape_values
