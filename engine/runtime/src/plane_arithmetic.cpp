#include "plane_arithmetic.h"

#include <bit>
#include <cstring>

namespace {

// The same operations, in the same order, as the scalar kernels.
template <PlaneOp Op>
inline double real_part(double ar, double br) {
  if constexpr (Op == PlaneOp::add) return ar + br;
  else if constexpr (Op == PlaneOp::sub) return ar - br;
  else return ar * br;
}

template <PlaneOp Op>
inline void complex_parts(double ar, double ai, double br, double bi, double& zr, double& zi) {
  if constexpr (Op == PlaneOp::add) {
    zr = ar + br;
    zi = ai + bi;
  } else if constexpr (Op == PlaneOp::sub) {
    zr = ar - br;
    zi = ai - bi;
  } else {
    zr = ar * br - ai * bi;
    zi = ar * bi + ai * br;
  }
}

// 1 for an infinity or a NaN, without a branch.
inline uint64_t not_finite(double x) { return ((std::bit_cast<uint64_t>(x) >> 52) & 0x7ff) == 0x7ff; }

// A column of an operand: consecutive elements of a matrix, or a number for every row.
template <bool Matrix>
struct Column {
  const double* p;
  double value;
  double operator[](int32_t r) const {
    if constexpr (Matrix) return p[r];
    else return value;
  }
};

template <bool Matrix>
Column<Matrix> real_column(const PlaneOperand& v, int32_t c) {
  return {Matrix ? v.real + v.stride * c : nullptr, v.number.rp};
}

template <PlaneOp Op, bool XMatrix, bool YMatrix>
uint64_t real_column_pass(const PlaneOperand& x, const PlaneOperand& y, int32_t rows, int32_t c, double* out) {
  const Column<XMatrix> a = real_column<XMatrix>(x, c);
  const Column<YMatrix> b = real_column<YMatrix>(y, c);
  uint64_t bad = 0;
  for (int32_t r = 0; r < rows; ++r) {
    const double z = real_part<Op>(a[r], b[r]);
    out[r] = z;
    bad |= not_finite(z);
  }
  return bad;
}

template <PlaneOp Op>
uint64_t complex_column_pass(const PlaneOperand& x, const PlaneOperand& y, int32_t rows, int32_t c, double* re,
                             double* im) {
  uint64_t bad = 0;
  for (int32_t r = 0; r < rows; ++r) {
    const scalar_val a = x.at(r, c), b = y.at(r, c);
    complex_parts<Op>(a.rp, a.ip, b.rp, b.ip, re[r], im[r]);
    bad |= not_finite(re[r]) | not_finite(im[r]);
  }
  return bad;
}

template <PlaneOp Op>
uint64_t column_pass(const PlaneOperand& x, const PlaneOperand& y, int32_t rows, int32_t c, double* re, double* im) {
  if (x.complex() || y.complex()) return complex_column_pass<Op>(x, y, rows, c, re, im);
  if (x.matrix && y.matrix) return real_column_pass<Op, true, true>(x, y, rows, c, re);
  if (x.matrix) return real_column_pass<Op, true, false>(x, y, rows, c, re);
  if (y.matrix) return real_column_pass<Op, false, true>(x, y, rows, c, re);
  return real_column_pass<Op, false, false>(x, y, rows, c, re);
}

// x's own plane receives the answers (re == x.real, both real): a block at a time through a
// small buffer, so that an element whose answer is not finite keeps its operand for the
// general path and is listed.
template <PlaneOp Op, bool YMatrix>
void real_column_in_place(const PlaneOperand& x, const PlaneOperand& y, int32_t rows, int32_t c, int64_t ld,
                          std::vector<int64_t>& left) {
  constexpr int32_t BLOCK = 512;
  double* out = x.real + x.stride * c;
  const Column<YMatrix> b = real_column<YMatrix>(y, c);
  double z[BLOCK];
  for (int32_t start = 0; start < rows; start += BLOCK) {
    const int32_t count = rows - start < BLOCK ? rows - start : BLOCK;
    uint64_t bad = 0;
    for (int32_t k = 0; k < count; ++k) {
      z[k] = real_part<Op>(out[start + k], b[start + k]);
      bad |= not_finite(z[k]);
    }
    if (bad == 0) {
      std::memcpy(out + start, z, static_cast<size_t>(count) * sizeof(double));
      continue;
    }
    for (int32_t k = 0; k < count; ++k) {
      if (not_finite(z[k])) left.push_back(start + k + ld * c);
      else out[start + k] = z[k];
    }
  }
}

template <PlaneOp Op>
void in_place_pass(const PlaneOperand& x, const PlaneOperand& y, int32_t rows, int32_t cols, int64_t ld,
                   std::vector<int64_t>& left) {
  for (int32_t c = 0; c < cols; ++c) {
    if (y.matrix) real_column_in_place<Op, true>(x, y, rows, c, ld, left);
    else real_column_in_place<Op, false>(x, y, rows, c, ld, left);
  }
}

using ColumnPass = uint64_t (*)(const PlaneOperand&, const PlaneOperand&, int32_t, int32_t, double*, double*);

ColumnPass pass_of(PlaneOp op) {
  switch (op) {
    case PlaneOp::add: return column_pass<PlaneOp::add>;
    case PlaneOp::sub: return column_pass<PlaneOp::sub>;
    case PlaneOp::mult: break;
  }
  return column_pass<PlaneOp::mult>;
}

}  // namespace

std::vector<int64_t> plane_arithmetic(PlaneOp op, const PlaneOperand& x, const PlaneOperand& y, int32_t rows,
                                      int32_t cols, double* re, double* im, int64_t ld) {
  const ColumnPass pass = pass_of(op);
  std::vector<int64_t> left;
  for (int32_t c = 0; c < cols; ++c) {
    double* column_re = re + ld * c;
    double* column_im = im != nullptr ? im + ld * c : nullptr;
    if (pass(x, y, rows, c, column_re, column_im) == 0) continue;
    for (int32_t r = 0; r < rows; ++r)
      if (not_finite(column_re[r]) || (column_im != nullptr && not_finite(column_im[r]))) left.push_back(r + ld * c);
  }
  return left;
}

std::vector<int64_t> plane_arithmetic_in_place(PlaneOp op, const PlaneOperand& x, const PlaneOperand& y,
                                               int32_t rows, int32_t cols) {
  std::vector<int64_t> left;
  switch (op) {
    case PlaneOp::add: in_place_pass<PlaneOp::add>(x, y, rows, cols, x.stride, left); break;
    case PlaneOp::sub: in_place_pass<PlaneOp::sub>(x, y, rows, cols, x.stride, left); break;
    case PlaneOp::mult: in_place_pass<PlaneOp::mult>(x, y, rows, cols, x.stride, left); break;
  }
  return left;
}
