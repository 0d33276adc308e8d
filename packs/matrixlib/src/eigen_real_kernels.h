// Kernels of the real general eigenvalue cores, on column-major planes with leading
// dimension ld; indices count from 0.
#pragma once

#include <cstdint>

namespace eigen_detail {

// Reduces rows and columns low..igh of a to upper Hessenberg form by stabilised elementary
// similarity transformations; the multipliers stay below the subdiagonal and pivots[m] is
// the row interchanged with row m. y and on: n items of work space.
void elmhes(double* a, int64_t ld, int n, int low, int igh, int* pivots, double* y, int* on);

// z (n x n) = the accumulated transformations of elmhes.
void eltran(const double* a, int64_t lda, int n, int low, int igh, const int* pivots, double* z,
            int64_t ldz);

// Eigenvalues of the Hessenberg matrix h by the double-shift QR algorithm; h is destroyed.
// null or "too many iterations".
const char* hqr(double* h, int64_t ld, int n, int low, int igh, double* wr, double* wi);

// As hqr, also transforming z (from eltran) into the eigenvectors of the balanced matrix:
// a real eigenvalue's vector in its column, a complex pair's real and imaginary parts in the
// columns of the pair. work: n doubles.
const char* hqr2(double* h, int64_t ld, int n, int low, int igh, double* wr, double* wi,
                 double* z, int64_t ldz, double* work);

// The vectors of the triangular form and their transformation by z (part of hqr2).
void hqr2_vectors(double* h, int64_t ld, int n, int low, int igh, const double* wr,
                  const double* wi, double norm, double* z, int64_t ldz, double* work);

}  // namespace eigen_detail
