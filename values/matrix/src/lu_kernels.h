// Substitution kernels on the column-major factors of an LU decomposition: L is unit lower
// triangular (multipliers below the diagonal), U upper triangular with the diagonal. Planes
// are addressed as a[i + j * lda]. Each kernel runs the classic row-by-row recurrences
// operation for operation, so the results do not depend on the loop arrangement.
#pragma once

#include <cstdint>

#include "values/complex_division.h"

namespace matrixlib_detail {

// Smith's quotient x / d for a fixed divisor d (not zero).
using SmithDivisor = ts::SmithDivisor<double>;

// The modulus of re + i im: |im| or |re| when the other part is 0, else the square root of
// re^2 + im^2 in extended precision. Throws SE_FPEOverflow_Exception past the largest double.
double modulus(double re, double im);

// True when each of the n pivots is a whole number in [base, base + n - 1].
bool pivots_in_range(const double* pivots, int64_t n, int base);

// The recorded row exchanges, in step order: b[k] <-> b[pivots[k] - base].
void apply_row_exchanges(const double* pivots, int64_t n, int base, double* b);

// Forward substitution with L on an already exchanged b; the leading zeros of b are skipped.
void forward_unit_lower(const double* a, int64_t lda, int64_t n, double* b);
void forward_unit_lower(const double* ar, const double* ai, int64_t lda, int64_t n, double* br,
                        double* bi);

// Back substitution with U. The real form makes no zero test (a zero divisor divides); the
// complex form answers "singular matrix" for a zero diagonal element, else null.
void back_upper(const double* a, int64_t lda, int64_t n, double* b);
const char* back_upper(const double* ar, const double* ai, int64_t lda, int64_t n, double* br,
                       double* bi);

// Real back substitution for m right-hand sides stored row by row (row i at w + i * m), each
// column computed exactly as back_upper would.
void back_upper_rows(const double* a, int64_t lda, int64_t n, double* w, int64_t m);

}  // namespace matrixlib_detail
