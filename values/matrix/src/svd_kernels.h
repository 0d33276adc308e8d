// The stages of the singular value decomposition and the column loops they share. Every
// element receives its operations in the textbook order: sums run down a column from its
// first row, and no multiplication and addition are fused, so the vector widths and the
// order in which columns are visited change no bit.
#pragma once

#include <cstdint>

#include "matrixkernels/svd.h"

#define TS_INLINE inline __attribute__((always_inline))

namespace matrixlib_detail::svd {

inline bool stopped(const SvdProblem& p) { return p.stop && p.stop(p.stop_argument); }

// Householder reduction to bidiagonal form: the diagonal into p.w, the superdiagonal into rv1
// (rv1[0] = 0); t is scratch of m. anorm = max |w_i| + |rv1_i|.
const char* bidiagonalize(const SvdProblem& p, double* rv1, double* t, double& anorm);
// V from the right reflections stored in the rows of a; t is scratch of n.
const char* accumulate_right(const SvdProblem& p, const double* rv1, double* t);
// U in place of the left reflections stored in the columns of a.
const char* accumulate_left(const SvdProblem& p);
// QR sweeps on the bidiagonal until every superdiagonal element is negligible.
const char* diagonalize(const SvdProblem& p, double* rv1, double anorm);

// out[q] = sum over r < len of x[r] c_q[r], c_q = c + q ld, summed from 0.0 in the order of r,
// for q < B. The B sums run as independent chains.
template <int B>
TS_INLINE void dots_block(const double* x, const double* c, int64_t ld, int64_t len,
                          double* out) {
  double s[B];
#pragma GCC unroll 8
  for (int q = 0; q < B; ++q) s[q] = 0.0;
  for (int64_t r = 0; r < len; ++r) {
    const double xr = x[r];
#pragma GCC unroll 8
    for (int q = 0; q < B; ++q) s[q] += xr * c[q * ld + r];
  }
#pragma GCC unroll 8
  for (int q = 0; q < B; ++q) out[q] = s[q];
}

// dots_block over count columns.
TS_INLINE void column_dots(const double* x, const double* c, int64_t ld, int count, int64_t len,
                           double* out) {
  int q = 0;
  for (; q + 8 <= count; q += 8) dots_block<8>(x, c + q * ld, ld, len, out + q);
  for (; q + 4 <= count; q += 4) dots_block<4>(x, c + q * ld, ld, len, out + q);
  for (; q < count; ++q) dots_block<1>(x, c + q * ld, ld, len, out + q);
}

// y += s x, element by element.
TS_INLINE void add_multiple(double* __restrict y, const double* __restrict x, double s,
                            int64_t len) {
  for (int64_t r = 0; r < len; ++r) y[r] += s * x[r];
}

}  // namespace matrixlib_detail::svd
