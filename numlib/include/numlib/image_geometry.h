// Image geometry: bilinear sampling at real positions, rotation and scaling, bilinear warps,
// filled convex-hull images; with the Wiener noise filter and the colour-plane conversions.
#pragma once

#include "numlib/matrix_set.h"
#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

// The value at (row, col) from the four surrounding pixels; pixels outside count as 0.
NUMLIB_API _mutil_errcode imguniv_interpolate_linear(const _univ_mat* image, double row,
                                                     double col, mutil_interrupt_context* ctx,
                                                     double* value);

}  // extern "C"

extern "C" {

// Output pixel (i, j) samples the input at u = P00 i + P10 j + P20 i j + P30 (row) and
// v = P01 i + P11 j + P21 i j + P31 (column), bilinearly, zero outside.
NUMLIB_API _mutil_errcode imguniv_warp_parameter(const _univ_mat* image,
                                                 const _univ_mat* parameters,
                                                 mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imgdbl_warp_parameter(const _dbl_mat* image,
                                                const _dbl_mat* parameters,
                                                mutil_interrupt_context* ctx, _dbl_mat* out);
// The same mapping solved from four output positions (rows 0-3) and their input positions
// (rows 4-7), each (row, column).
NUMLIB_API _mutil_errcode imguniv_warp_tiepoint(const _univ_mat* image, const _univ_mat* ties,
                                                mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imgdbl_warp_tiepoint(const _dbl_mat* image, const _dbl_mat* ties,
                                               mutil_interrupt_context* ctx, _dbl_mat* out);

// Adaptive noise filter: mean + (x - mean) var / (noise + var) over an odd window, the noise
// being the mean local variance (boundary 0 zero, 3 nearest pixel).
NUMLIB_API _mutil_errcode imguniv_filter_wiener(const _univ_mat* image, int32_t rows,
                                                int32_t cols, int32_t boundary,
                                                mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imgdbl_filter_wiener(const _dbl_mat* image, int32_t rows, int32_t cols,
                                               int32_t boundary, mutil_interrupt_context* ctx,
                                               _dbl_mat* out);

}  // extern "C"

extern "C" {

// 1 on and inside the convex hull of the pixels equal to the value, 0 elsewhere; the output is
// left untouched when no pixel has the value.
NUMLIB_API _mutil_errcode imguniv_convex_hull(const _univ_mat* image, _univ_scalar value,
                                              mutil_interrupt_context* ctx, _univ_mat* out);
// The typed forms.
#define NUMLIB_CONVEX_HULL(P, M, T)                                                  \
  NUMLIB_API _mutil_errcode P##_convex_hull(const M* image, T value,                 \
                                            mutil_interrupt_context* ctx, M* out);
NUMLIB_IMAGE_TYPES(NUMLIB_CONVEX_HULL)
#undef NUMLIB_CONVEX_HULL

// Colour planes (red, green, blue) to luminance 0.299 R + 0.587 G + 0.114 B, rounded and
// saturated for integer planes; an indexed image expanded through a P x 3 palette.
NUMLIB_API _mutil_errcode imgset_color_to_grayscale(const _mat_set* color,
                                                    mutil_interrupt_context* ctx,
                                                    _univ_mat* out);
NUMLIB_API _mutil_errcode imgset_color_from_palette(const _univ_mat* indexed,
                                                    const _univ_mat* palette,
                                                    mutil_interrupt_context* ctx,
                                                    _mat_set* color);

}  // extern "C"

extern "C" {

// Rotation by degrees (positive: clockwise on the screen) into the bounding box of the turned
// image on a background of 0; quarter turns are exact, the rest three shears. The output is
// allocated here with the input's element type.
NUMLIB_API _mutil_errcode imguniv_rotate(const _univ_mat* image, double angle,
                                         uint8_t interpolate, mutil_interrupt_context* ctx,
                                         _univ_mat* out);
// Scaling to ceil(factor x size) by the nearest pixel or by area averaging (allocated here).
NUMLIB_API _mutil_errcode imguniv_scale(const _univ_mat* image, double row_factor,
                                        double col_factor, uint8_t average,
                                        mutil_interrupt_context* ctx, _univ_mat* out);

}  // extern "C"
