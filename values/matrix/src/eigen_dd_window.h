// A window of reflectors of the double-double QR step, and the passes that apply a whole
// window to the columns right of it and to the rows above it, compiled once per vector level.
#pragma once

#include <cstdint>

namespace eigen_detail {

inline constexpr int DD_WINDOW = 8;

// Reflector s of the window works on rows (columns) k0 + s .. k0 + s + 2: v - (v . u) w with
// u = (1, q, r), w = (x, y, zz), each constant as higher and lower part; the last of a step has
// two rows (r unused). A skipped reflector had a zero vector.
struct DDWindow {
  enum { X_HI, X_LO, Y_HI, Y_LO, Z_HI, Z_LO, Q_HI, Q_LO, R_HI, R_LO, CONSTANTS };
  double c[DD_WINDOW][CONSTANTS];
  bool skip[DD_WINDOW];
  int k0;
  int count;
  bool two_last;
};

// The window's row updates on columns j_from..j_to of the planes (rows k0..k0 + count + 1).
// Its column updates on rows from..to, where the planes' column 0 is the window's column k0.
// One pair per vector level: 8, 4 and 2 doubles to a vector.
#define TS_DD_WINDOW_PASSES(suffix)                                                             \
  void dd_rows_of_columns_##suffix(double* hi, double* lo, int64_t ld, int j_from, int j_to,  \
                                   const DDWindow& w);                                         \
  void dd_columns_of_rows_##suffix(double* hi, double* lo, int64_t ld, int from, int to,      \
                                   const DDWindow& w);
TS_DD_WINDOW_PASSES(avx512)
TS_DD_WINDOW_PASSES(avx2)
TS_DD_WINDOW_PASSES(sse2)
#undef TS_DD_WINDOW_PASSES

}  // namespace eigen_detail
