// Kernels of the real general eigenvalue cores, on column-major planes with leading
// dimension ld; indices count from 0. Each is a template on the element type, for double and
// long double.
#pragma once

#include <cstdint>

#include "eigen_dd_sweep.h"

namespace eigen_detail {

// Reduces rows and columns low..igh of a to upper Hessenberg form by stabilised elementary
// similarity transformations; the multipliers stay below the subdiagonal and pivots[m] is
// the row interchanged with row m. y and on: n items of work space.
template <class T>
void elmhes(T* a, int64_t ld, int n, int low, int igh, int* pivots, T* y, int* on);

// z (n x n) = the accumulated transformations of elmhes.
template <class T>
void eltran(const T* a, int64_t lda, int n, int low, int igh, const int* pivots, T* z,
            int64_t ldz);

// Eigenvalues of the Hessenberg matrix h by the double-shift QR algorithm; h is destroyed.
// null or "too many iterations".
template <class T>
const char* hqr(T* h, int64_t ld, int n, int low, int igh, T* wr, T* wi);

// The iteration of hqr2 alone: h ends in quasi-triangular (Schur) form with the
// transformations accumulated in z; norm receives the Hessenberg norm the vectors need.
template <class T>
const char* hqr2_schur(T* h, int64_t ld, int n, int low, int igh, T* wr, T* wi, T* z,
                       int64_t ldz, T& norm);

// hqr and hqr2_schur on double-double planes.
const char* hqr(DDPlane h, int n, int low, int igh, DD* wr, DD* wi);
const char* hqr2_schur(DDPlane h, int n, int low, int igh, DD* wr, DD* wi, DDPlane z,
                       DD& norm);

// As hqr, also transforming z (from eltran) into the eigenvectors of the balanced matrix:
// a real eigenvalue's vector in its column, a complex pair's real and imaginary parts in the
// columns of the pair. work: n doubles.
template <class T>
const char* hqr2(T* h, int64_t ld, int n, int low, int igh, T* wr, T* wi, T* z, int64_t ldz,
                 T* work);

// The vectors of the triangular form and their transformation by z (part of hqr2).
template <class T>
void hqr2_vectors(T* h, int64_t ld, int n, int low, int igh, const T* wr, const T* wi, T norm,
                  T* z, int64_t ldz, T* work);

}  // namespace eigen_detail
