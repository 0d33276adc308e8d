// The four steps of the QZ algorithm of Moler and Stewart on a real pencil (A, B), in the
// form of the classic published routines: reduction to Hessenberg-triangular form, the QZ
// iteration, the eigenvalues of the quasi-triangular pencil and the eigenvectors.
// Indices are 1-based, as in the routines' own formulas.
#pragma once

#include <cstdint>

#include "values/message_keys.h"

// A column-major n x n work plane: element (i, j) at p[(i - 1) + (j - 1) * ld].
struct QzPlane {
  double* p;
  int64_t ld;

  double& operator()(int i, int j) const { return p[(i - 1) + (j - 1) * ld]; }
  // The column as a 0-based array: col(j)[i - 1] is element (i, j).
  double* col(int j) const { return p + (j - 1) * ld; }
};


// B upper triangular, A upper Hessenberg; with z, z starts as the identity and accumulates
// the right transformations.
void qz_reduce(int n, QzPlane a, QzPlane b, const QzPlane* z);

// A quasi-triangular (no two consecutive non-zero subdiagonal elements), B triangular; for
// n > 1 epsb is left in b(n, 1). Null or QZ_TOO_MANY_ITERATIONS.
const char* qz_iterate(int n, QzPlane a, QzPlane b, const QzPlane* z);

// The eigenvalues (alfr + i alfi) / beta, beta >= 0; complex pairs at consecutive positions,
// positive alfi first. Every remaining 2 x 2 block of A belongs to a complex pair.
void qz_values(int n, QzPlane a, QzPlane b, double* alfr, double* alfi, double* beta,
               const QzPlane* z);

// The eigenvectors into z (which holds the accumulated right transformations): a real
// eigenvalue's vector in its own column, a complex pair's as real part then imaginary part;
// each scaled so that its largest component has modulus 1. B is destroyed; work holds n
// doubles.
void qz_vectors(int n, QzPlane a, QzPlane b, const double* alfr, const double* alfi,
                const double* beta, QzPlane z, double* work);
