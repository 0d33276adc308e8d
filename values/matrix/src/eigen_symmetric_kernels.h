// Kernels of the symmetric eigen solvers: Householder tridiagonalisation and the QL
// algorithm with implicit shifts. Column-major with leading dimension ld; indices from 0.
#pragma once

#include <cstdint>

namespace eigen_detail {

// Reduces the symmetric matrix a (its lower triangle is read) to tridiagonal form: the
// diagonal to d, the subdiagonal to e[1..n-1] and e[0] = 0. With vectors, a becomes the
// orthogonal transformation; otherwise it is left as scratch. null or "out of memory".
const char* tridiagonalize(double* a, int64_t ld, int n, double* d, double* e, bool vectors);

// Eigenvalues of the tridiagonal (d, e) into d, in the order the iteration leaves them;
// z (null for none) has its columns rotated into the eigenvectors. null, "too many
// iterations" or "out of memory".
const char* ql_implicit(double* d, double* e, int n, double* z, int64_t ldz);

}  // namespace eigen_detail
