// Back substitution with an upper triangular U for many right-hand sides at once.
#pragma once

#include <cstdint>

namespace matrixlib_detail {

// U x = y for m right-hand sides stored row by row (row i at w + i * m), U the upper triangle
// of the column-major a (stride lda) with its diagonal. Every element is computed as the
// single-column substitution computes it: y(i) - u(i, i+1) x(i+1) - ... - u(i, n-1) x(n-1),
// subtracted in that order, divided by u(i, i). Columns go in register blocks against a
// row-by-row copy of U. False, with nothing done, when there is no memory for the copy.
bool back_substitute_rows(const double* a, int64_t lda, int64_t n, double* w, int64_t m);

}  // namespace matrixlib_detail
