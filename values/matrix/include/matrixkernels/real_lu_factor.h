// The blocked real LU factorisation behind lu_decompose, inverse, solve and determinant.
#pragma once

#include <cstdint>

namespace matrixlib_detail {

// Factors the n x n column-major plane a (stride lda) in place with scaled partial pivoting:
// each step takes the row of the largest |element| times its row scale (ties go to the last
// row) and exchanges whole rows. scales is n doubles of work; pivots (may be null) receives
// the 0-based pivot rows; parity the sign of the exchanges. "singular matrix" for a zero row,
// a zero pivot or, when strict, a diagonal element below the growth measure times 2^-52.
//
// Panels of columns are factored first and the rest of the matrix is updated from them in
// register tiles. Every element still receives its operations in the order of the
// column-by-column elimination, and a failure leaves the plane as that elimination would, so
// the results and the floating-point flags are the same.
const char* factor_real(double* a, int64_t lda, int64_t n, double* scales, double* pivots,
                        double& parity, bool strict);

}  // namespace matrixlib_detail
