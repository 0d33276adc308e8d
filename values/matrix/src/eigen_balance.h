// Balancing of a general square matrix (radix 2, factor 0.95) and its back-transformation,
// for one real plane or a real and an imaginary plane. Indices count from 0.
#pragma once

#include <cstdint>

namespace eigen_detail {

// Permutes rows and columns that isolate eigenvalues to the ends and scales rows low..igh
// by powers of 2 until no pass changes anything. im may be null (real matrix). scale[i]
// holds the row exchanged with i (outside low..igh) or the scale factor of row i.
void balance(double* re, double* im, int64_t ld, int n, int& low, int& igh, double* scale);

// Undoes the balancing on the rows of the n x m vector planes (zi may be null).
void balance_back(double* zr, double* zi, int64_t ld, int n, int low, int igh,
                  const double* scale, int m);

}  // namespace eigen_detail
