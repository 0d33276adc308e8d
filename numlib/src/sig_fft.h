// The Fourier, cosine and Hartley transforms the signal routines share (over the FFT core).
#pragma once

#include <cstdint>

#include "numlib/types.h"
#include "platform/fft.h"
#include "typed.h"

namespace numlib {

// Every column of in into out (same shape): sign -1 gives sum x[j] e^(-2 pi i jk/n); sign +1
// the same with e^(+...) scaled by 1/n. 11 when interrupted (out unchanged), 1 when no plan
// can be made.
_mutil_errcode fft_columns(const _cpx_mat* in, _cpx_mat* out, int sign, Work& work);

// Orthonormal DCT-II (or, inverse, its inverse) of every line, in place.
_mutil_errcode dct_lines(double* data, const ts::fft::Lines& lines, bool inverse, Work& work);
// The same of every column of an N x M double matrix.
_mutil_errcode dct_columns(_dbl_mat* m, Work& work);
_mutil_errcode idct_columns(_dbl_mat* m, Work& work);
// H[k] = n^(-1/2) sum x[j] (cos + sin)(2 pi jk/n) of n doubles in place.
_mutil_errcode hartley_line(double* x, int64_t n, Work& work);

// The two-dimensional orthonormal DCT-II (or its inverse) of a matrix of two or more rows and
// columns; a 1 x 1 matrix is copied.
_mutil_errcode dct_2d(const _dbl_mat* in, uint8_t inverse, mutil_interrupt_context* ctx,
                      _dbl_mat* out);

}  // namespace numlib
