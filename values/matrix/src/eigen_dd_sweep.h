// Column-major double-double planes held as two planes of doubles (higher and lower parts),
// so that loops over rows run on vectors of doubles, and the double-shift QR step on them.
#pragma once

#include <cstdint>

#include "double_double.h"

namespace eigen_detail {

// One element of a DDPlane.
class DDRef {
 public:
  DDRef(double* hi, double* lo) : hi_(hi), lo_(lo) {}
  DDRef(const DDRef&) = default;
  operator DD() const { return DD(*hi_, *lo_); }  // NOLINT: reads like a DD&
  DDRef& operator=(const DD& v) {
    *hi_ = v.hi;
    *lo_ = v.lo;
    return *this;
  }
  DDRef& operator=(const DDRef& v) { return *this = static_cast<DD>(v); }
  DDRef& operator-=(const DD& v) { return *this = static_cast<DD>(*this) - v; }
  DDRef& operator+=(const DD& v) { return *this = static_cast<DD>(*this) + v; }

 private:
  double* hi_;
  double* lo_;
};

struct DDPlane {
  double* hi;
  double* lo;
  int64_t ld;
  DDRef operator()(int i, int j) const {
    const int64_t at = i + j * ld;
    return DDRef(hi + at, lo + at);
  }
};

// The double-shift QR step of the windowed sweep (see double_qr_step) on double-double planes;
// the bulk of each window runs on the widest vectors simd_level() allows. Every level gives the
// same bits as the scalar DD operations applied reflector by reflector.
template <bool Vectors>
void dd_qr_step(DDPlane h, int n, int l, int m, int en, int low, int igh, DD p, DD q, DD r,
                DDPlane z);

}  // namespace eigen_detail
