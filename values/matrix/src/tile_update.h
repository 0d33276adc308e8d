// The trailing update of a blocked elimination: C -= L U on column-major planes, in register
// tiles. Every element of C receives its products in the order of the inner index, one
// multiplication and one subtraction each, so the result is the same as that of the
// element-by-element loop for any tiling and any instruction set.
#pragma once

#include <cstdint>

namespace matrixlib_detail {

// c (rows x cols, stride ldc) -= l (rows x depth, stride ldl) * u (depth x cols, stride ldu):
// c(i, j) -= l(i, k) * u(k, j) for k = 0, 1, ..., depth - 1 in turn.
void subtract_product(double* c, int64_t ldc, const double* l, int64_t ldl, const double* u,
                      int64_t ldu, int64_t rows, int64_t cols, int64_t depth);
// The same, packing into `work` (product_work(rows, depth) doubles; null: its own memory), so
// that a caller of many products touches one area.
void subtract_product(double* c, int64_t ldc, const double* l, int64_t ldl, const double* u,
                      int64_t ldu, int64_t rows, int64_t cols, int64_t depth, double* work);
int64_t product_work(int64_t rows, int64_t depth);

// y[i] -= x[i] * s for i < count: one column step of an elimination, vectorised for the
// processor at hand (the same bits on every one).
void subtract_multiple(double* y, const double* x, double s, int64_t count);

}  // namespace matrixlib_detail
