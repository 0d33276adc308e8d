// The blocked complex LU factorisation behind clud, the complex inverse, solve and determinant,
// and the inverse iteration's shifted matrices.
#pragma once

#include <cstdint>

namespace matrixlib_detail {

class FaultWatch;

// What callers of the complex factorisation differ in.
struct ComplexLuRules {
  // Among equal scaled moduli the pivot is the last row (else the first).
  bool ties_to_last = false;
  // Row scales taken row by row: the first row that is zero or whose modulus overflows decides.
  // Otherwise every modulus is taken, column by column, before any row is tested.
  bool scales_by_row = false;
  // Stored for an exactly zero pivot, which then factors on; 0 answers "singular matrix".
  double zero_pivot = 0.0;
  // pivots[k] = pivot row of step k + pivot_base.
  int pivot_base = 0;
  // Checked after the row scales and after every step; its exception propagates.
  const FaultWatch* faults = nullptr;
};

// Factors the n x n column-major planes re, im (stride lda) in place with scaled partial
// pivoting: each step takes the row of the largest modulus times its row scale and exchanges
// whole rows. scales is n doubles of work; pivots (may be null) receives the pivot rows;
// parity the sign of the exchanges. "singular matrix" for a zero row or a zero pivot. The
// multipliers are Smith quotients; every update subtracts (l_r u_r - l_i u_i) and
// (l_r u_i + l_i u_r) from the element's parts.
//
// Panels of columns are factored first and the rest of the matrix is updated from them in
// register tiles. Every element still receives its operations in the order of the
// column-by-column elimination, and a zero pivot leaves the planes as that elimination would,
// so the results and the floating-point flags are the same.
const char* factor_complex(double* re, double* im, int64_t lda, int64_t n, double* scales,
                           double* pivots, double& parity, const ComplexLuRules& rules);

// Solves with the factors and pivots (pivot_base as factored) of factor_complex: (br, bi)
// (n doubles each) becomes x. "singular matrix" for a zero diagonal element, else null.
const char* solve_factored_complex(const double* re, const double* im, int64_t lda, int64_t n,
                                   const double* pivots, int pivot_base, double* br,
                                   double* bi);

}  // namespace matrixlib_detail
