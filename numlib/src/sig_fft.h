// The mixed-radix fast Fourier transform shared by the transform routines.
#pragma once

#include <cstdint>

#include "numlib/types.h"
#include "typed.h"

namespace numlib {

// Transforms each block of n consecutive complex values of data (total values, a multiple of
// n) in place: sign -1 gives sum x[j] e^(-2 pi i jk/n); sign +1 the same with e^(+...) scaled
// by 1/n. Polls through work; 11 when interrupted, 1 or 4 when the tables cannot be made.
_mutil_errcode fft_blocks(dcomplex* data, int64_t total, int64_t n, int sign, Work& work);

// Orthonormal DCT-II (and its inverse) of every column of an N x M double matrix, in place.
_mutil_errcode dct_columns(_dbl_mat* m, Work& work);
_mutil_errcode idct_columns(_dbl_mat* m, Work& work);

}  // namespace numlib
