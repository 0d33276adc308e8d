// The complex counterparts of tile_update.h, on split planes: every element receives, product
// by product in the order of the inner index, c_r -= l_r u_r - l_i u_i and
// c_i -= l_r u_i + l_i u_r, whatever the tiling and the instruction set.
#pragma once

#include <cstdint>

namespace matrixlib_detail {

// c (rows x cols, stride ldc) -= l (rows x depth, stride ldl) * u (depth x cols, stride ldu).
void subtract_complex_product(double* cr, double* ci, int64_t ldc, const double* lr,
                              const double* li, int64_t ldl, const double* ur, const double* ui,
                              int64_t ldu, int64_t rows, int64_t cols, int64_t depth);

// y[i] -= x[i] * s for i < count.
void subtract_complex_multiple(double* yr, double* yi, const double* xr, const double* xi,
                               double sr, double si, int64_t count);

}  // namespace matrixlib_detail
