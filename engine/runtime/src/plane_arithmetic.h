// Element-wise arithmetic of two operands read straight from their planes, in one pass over
// each column with no call per element.
#pragma once

#include <cstdint>
#include <vector>

#include "values/records.h"

enum class PlaneOp { add, sub, mult };

// One operand: a number (the same for every element) or a matrix whose real plane holds
// numbers only (no embedded values).
struct PlaneOperand {
  double* real = nullptr;
  const double* imag = nullptr;  // null: no imaginary parts
  int64_t stride = 0;
  scalar_val number{};
  bool matrix = false;

  bool complex() const { return matrix ? imag != nullptr : number.ip != 0; }
  scalar_val at(int32_t r, int32_t c) const {
    if (!matrix) return number;
    const int64_t k = r + stride * c;
    return {real[k], imag != nullptr ? imag[k] : 0.0};
  }
};

// The rows x cols elements of x op y into re (column stride ld) and, where either operand is
// complex, im (which must then be given); the answer lists the elements (r + ld * c) whose
// value is not finite, left for the caller to work out through the operator itself. The
// values are those of the operator's scalar kernel, element for element.
std::vector<int64_t> plane_arithmetic(PlaneOp op, const PlaneOperand& x, const PlaneOperand& y, int32_t rows,
                                      int32_t cols, double* re, double* im, int64_t ld);

// The same for two real operands, the answers written over x's own plane (stride x.stride):
// an element whose value is not finite keeps x's element and is listed (r + x.stride * c).
std::vector<int64_t> plane_arithmetic_in_place(PlaneOp op, const PlaneOperand& x, const PlaneOperand& y,
                                               int32_t rows, int32_t cols);
