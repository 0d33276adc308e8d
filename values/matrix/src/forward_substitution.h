// Forward substitution with a unit lower triangular L for many right-hand sides at once.
#pragma once

#include <cstdint>

namespace matrixlib_detail {

// L x = b for the m columns of x (n rows, column-major, stride n), L the unit lower triangle
// of the column-major a (stride lda). Every column is computed as forward_unit_lower computes
// it: its leading zeros are skipped, then b(i) - l(i, f) x(f) - ... - l(i, i-1) x(i-1) in that
// order. Columns go in register blocks, ordered by their first nonzero row, against a
// row-by-row copy of L. False, with nothing done, when there is no memory for the copies.
bool forward_substitute_columns(const double* a, int64_t lda, int64_t n, double* x, int64_t m);

}  // namespace matrixlib_detail
