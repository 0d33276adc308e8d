// Small pieces shared by the eigenvalue cores: heap work arrays, the machine epsilon, the
// modulus and complex quotients of the classical routines, and the eigenvector scaling.
#pragma once

#include <cmath>
#include <cstddef>
#include <climits>
#include <cstdint>

#include "values/complex_division.h"
#include "values/message_keys.h"
#include "values/views.h"
#include "values/work_arrays.h"

namespace eigen_detail {

// Convergence and substitute tolerance of every core: 2^-52.
inline constexpr double EPS = 2.220446049250313e-16;


// A scratch array of n items; nothing for n <= 0.
template <class T>
class Work : public work_arrays::Scratch<T> {
 public:
  explicit Work(int64_t n) : work_arrays::Scratch<T>(n > 0 ? static_cast<uint64_t>(n) : 0) {}
};

// Keeps the matrix whose planes a core works on reachable until the core returns: the core's
// own allocations may collect, and a plane outside the collector's heap goes with its matrix.
class Reachable {
 public:
  explicit Reachable(const aMatrix* m) : m_(m) {}
  Reachable(const Reachable&) = delete;
  Reachable& operator=(const Reachable&) = delete;
  ~Reachable() { asm volatile("" : : "r"(m_) : "memory"); }

 private:
  const aMatrix* m_;
};

// A matrix plane to work on: the given one, or zeros in place of an absent one.
class PlaneOrZeros {
 public:
  PlaneOrZeros(double* plane, int64_t count) : zeros_(plane != nullptr ? 0 : count) {
    p_ = plane != nullptr ? plane : zeros_.get();
  }
  double* get() const { return p_; }

 private:
  Work<double> zeros_;
  double* p_;
};

// |(a, b)| without destructive overflow or underflow: p sqrt((q/p)^2 + 1).
inline double pythag(double a, double b) {
  const double p = std::fmax(std::fabs(a), std::fabs(b));
  if (p == 0.0) return 0.0;
  const double q = std::fmin(std::fabs(a), std::fabs(b)) / p;
  return p * std::sqrt(q * q + 1.0);
}

// Divides every column of the n x n planes by its component of largest modulus (the first
// on ties), which becomes 1; an all-zero column is left as it is.
inline void scale_columns_by_largest(double* re, double* im, int64_t ld, int n) {
  for (int j = 0; j < n; ++j) {
    double* cr = re + j * ld;
    double* ci = im + j * ld;
    int at = 0;
    double largest = -1.0;
    for (int i = 0; i < n; ++i) {
      const double m = cr[i] * cr[i] + ci[i] * ci[i];
      if (m > largest) {
        largest = m;
        at = i;
      }
    }
    if (!(largest > 0.0)) continue;
    const double br = cr[at];
    const double bi = ci[at];
    for (int i = 0; i < n; ++i) {
      const auto q = ts::smith_quotient(cr[i], ci[i], br, bi);
      cr[i] = q.re;
      ci[i] = q.im;
    }
  }
}

// An n x n matrix value with both planes zeroed; "size too large" (thrown) past the plane
// size a matrix record can describe.
inline aMatrix* new_square_with_both_planes(ItsAllocator* gc, int n) {
  if (static_cast<int64_t>(n) * n > INT32_MAX / 8) throw keys::SIZE_TOO_LARGE;
  double* re = aMatrix::mkDbl(gc, n * n);
  double* im = aMatrix::mkDbl(gc, n * n);
  return aMatrix::mk(gc, n, n, re, im);
}

// The n x 1 eigenvalue vector with wr as its real and wi as its imaginary plane.
inline aMatrix* make_eigenvalue_vector(ItsAllocator* gc, int n, const double* wr,
                                       const double* wi) {
  double* re = aMatrix::mkDbl(gc, n);
  double* im = aMatrix::mkDbl(gc, n);
  for (int i = 0; i < n; ++i) {
    re[i] = wr[i];
    im[i] = wi[i];
  }
  return aMatrix::mk(gc, n, 1, re, im);
}

// The common checks of the general cores: "invalid dimension", then "must be square".
inline const char* check_square(const aMatrix* m) {
  if (m->rows() < 1 || m->cols() < 1) return keys::INVALID_DIMENSION;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  return nullptr;
}

}  // namespace eigen_detail
