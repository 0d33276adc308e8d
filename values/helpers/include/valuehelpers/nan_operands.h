// NaN operands of the elementary functions and the matrix routines. Each reports one answer,
// an invalid operation ("floating point error"), as the comparisons of a trapping
// floating-point unit would.
#pragma once

#include <cmath>
#include <cstdint>

#include "values/records.h"

// Throws SE_FPEInvalidOperation_Exception.
[[noreturn]] void throw_invalid_operation();

inline void refuse_nan(double x) {
  if (std::isnan(x)) throw_invalid_operation();
}

inline void refuse_nan(const scalar_val& z) {
  if (std::isnan(z.rp) || std::isnan(z.ip)) throw_invalid_operation();
}

// True when a rows x cols plane (column stride `stride`; null reads as zeros) holds a NaN
// that is a number, not an embedded value reference.
bool plane_holds_nan(const double* plane, int64_t rows, int64_t cols, int64_t stride);
