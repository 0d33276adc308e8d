// The complex matrix product on column-major planes, shared by the product operator and the
// matrix power.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

namespace xfn_detail {

// A matrix operand: its planes (either may be absent, reading as zeros) and column stride.
struct PlanePair {
  const double* re;
  const double* im;
  int64_t ld;
};

// The planes a product of a and b can fill.
inline bool product_needs_real(const PlanePair& a, const PlanePair& b) {
  return (a.re && b.re) || (a.im && b.im);
}
inline bool product_needs_imag(const PlanePair& a, const PlanePair& b) {
  return (a.re && b.im) || (a.im && b.re);
}

// c += a (m x k) * b (k x n): c.re += a.re b.re, c.re -= a.im b.im, c.im += a.re b.im,
// c.im += a.im b.re, each where the planes exist. Each element's inner sum is a double-double
// (products split exactly, sums compensated), added to c and rounded once per plane product;
// an element whose sum leaves the double range on the way takes an extended sum instead, added
// to c in blocks of 20 terms. Each element is the same for any tiling and any processor.
void complex_product(double* c_re, double* c_im, int64_t ldc, const PlanePair& a,
                     const PlanePair& b, int m, int k, int n);

// The m x n product of two matrices (a's columns = b's rows) as a new matrix value: its real
// plane where a product can fill one, likewise the imaginary plane; "out of memory" (an
// error value, no argument number) when the planes cannot be had.
Anyval* matrix_product(XfnCallContext* ctx, const aMatrix* a, const aMatrix* b);

// A new rows x cols matrix value over planes from the allocator (adopted; either may be
// null, not both); gives the planes back and "out of memory" when no record can be had.
Anyval* adopt_planes(XfnCallContext* ctx, int rows, int cols, double* re, double* im);

}  // namespace xfn_detail
