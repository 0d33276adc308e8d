// Inverse iteration for one eigenvector, with its own complex LU on arrays of column pointers
// and its own pseudo-random start vectors. Element (i, j) of a work matrix is cols[j][i].
#pragma once

#include <cstdint>
#include <memory>

#include "platform/msvc_rand.h"
#include "values/complex_division.h"

// Status of the inverse-iteration routines.
inline constexpr int EIGENVEC_OK = 0;
inline constexpr int EIGENVEC_SINGULAR = 1;
inline constexpr int EIGENVEC_NOT_CONVERGING = 2;
inline constexpr int EIGENVEC_OUT_OF_MEMORY = 10;

// Two draws h, l of the C runtime's generator as ((h * 32768 + l) * 2) * 2^-31: a number in [0, 1) on a grid of 2^-30.
double lcg_uniform(ts::MsvcRand& generator);

// p / q, but 0 when p is 0 or either operand carries the embedded-value pattern (so 0/0 is 0).
double safe_ratio(double p, double q);

namespace eigenvec_detail {

// (a + ib) / (x + ic) in Smith's form, every quotient through safe_ratio.
ts::ComplexQuotient<double> safe_quotient(double a, double b, double x, double c);

// n columns of n doubles on the ordinary heap, addressed through an array of column pointers.
class ColumnArrays {
 public:
  // False when memory runs out; the columns are zero-filled.
  bool allocate(int n);
  double** columns() const { return columns_.get(); }

 private:
  std::unique_ptr<double[]> block_;
  std::unique_ptr<double*[]> columns_;
};

}  // namespace eigenvec_detail

// Complex LU in Crout's column order with implicit row scaling, in place. pivots[j] receives
// the 0-based row swapped with row j; parity is +1 or -1. A zero pivot becomes 1e-20.
// Status: EIGENVEC_OK, EIGENVEC_SINGULAR (a row of zeros) or EIGENVEC_OUT_OF_MEMORY.
int clu_columns(double** re, double** im, int n, int* pivots, double& parity);

// Solves with clu_columns' factors; (br, bi) is replaced by the solution.
// Status: EIGENVEC_OK or EIGENVEC_NOT_CONVERGING (a diagonal element exactly 0).
int cluback_columns(double* const* re, double* const* im, int n, const int* pivots, double* br,
                    double* bi);

// One unit eigenvector of the matrix for the eigenvalue (zr, zi) into (xr, xi). The columns
// are destroyed; a null column array is taken as all zeros. Status as above.
int inverse_iteration(double** re, double** im, double zr, double zi, int n, double* xr,
                      double* xi);
