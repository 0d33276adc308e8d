// The inverse from the factors of a real LU decomposition, in recursive blocks whose bulk is
// the register-tiled product of tile_update.h.
#pragma once

#include <cstdint>

namespace matrixlib_detail {

// y (n x n, column-major, stride n) becomes the inverse of the unit lower triangle of the
// column-major lu (stride n). Every element gets exactly the bits forward_unit_lower gives the
// unit vector of its column: its subtractions in the order j = c, c + 1, ..., i - 1, and no
// product with a zero above the diagonal (an infinite multiplier never meets one).
void invert_unit_lower(const double* lu, int64_t n, double* y, double* room = nullptr);

// x (n x n, column-major, stride n) becomes U^-1 x, U the upper triangle of lu with its
// diagonal; a zero diagonal element divides. The bits are the same on every vector level.
// room: packing room for the products (product_work(n, n) doubles), or null for their own.
void solve_upper(const double* lu, int64_t n, double* x, double* room = nullptr);

// x becomes the inverse of P L U, from lu and the row exchanges of lu_decompose (pivots
// 0-based). False, with x unspecified, when there is no memory for the column permutation.
bool invert_factors(const double* lu, int64_t n, const double* pivots, double* x);

}  // namespace matrixlib_detail
