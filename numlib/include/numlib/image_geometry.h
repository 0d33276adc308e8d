// Image geometry: bilinear sampling at real positions, rotation and scaling, bilinear warps,
// filled convex-hull images; with the Wiener noise filter and the colour-plane conversions.
#pragma once

#include "numlib/matrix_set.h"
#include "numlib/types.h"

extern "C" {

// The value at (row, col) from the four surrounding pixels; pixels outside count as 0.
NUMLIB_API _mutil_errcode imguniv_interpolate_linear(const _univ_mat* image, double row,
                                                     double col, mutil_interrupt_context* ctx,
                                                     double* value);

}  // extern "C"
