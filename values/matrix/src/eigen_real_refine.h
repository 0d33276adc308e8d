// One correction step for the eigenvectors of a real matrix found through an elementary
// reduction to Hessenberg form and the real Schur form of that, with each residual summed in
// twice the working precision.
#pragma once

#include <cstdint>

namespace eigen_detail {

// The matrix a (n x n, stride n) and its reduction h = g a g^-1 by elmhes: the multipliers
// below the subdiagonal of `reduced` (stride n) and the interchanges `pivots` over rows
// low..igh; h = q t q' for the quasi-triangular t and the nearly orthogonal q (n x n,
// stride n).
struct EigenFactors {
  const double* a;
  const double* reduced;
  const int* pivots;
  int low, igh;
  const double* t;
  const double* q;
};

// x (n items) = g^-1 x: the elementary transformations applied to a vector of h.
void undo_reduction(const EigenFactors& f, int n, double* x);

// v (stride ldv): the eigenvectors g^-1 q x of a for t's eigenvectors x, as hqr2_vectors
// leaves them (a complex pair's real and imaginary parts in the pair's columns), for the
// eigenvalues wr + i wi. Each vector v gets the correction g^-1 q w, where w solves
// (t - lambda) w = -q' g (a v - lambda v) with the component fixing the vector's scale kept
// at 0, where that makes its residual smaller. norm: the Hessenberg norm (the substitute for
// zero divisors). false when out of memory (v unchanged).
bool refine_vectors(const EigenFactors& f, int n, double* v, int64_t ldv, const double* wr,
                    const double* wi, double norm);

}  // namespace eigen_detail
