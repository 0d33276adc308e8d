// Image shapes: generated disks and rectangles, grey-scale and binary morphology, thinning and
// skeletons of two-valued images, moments, moment invariants and the shape feature table.
#pragma once

#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

// Shapes drawn over a background into the whole output.
NUMLIB_API _mutil_errcode imguniv_generate_disk(int32_t centre_row, int32_t centre_col,
                                                double radius, _univ_scalar disk,
                                                _univ_scalar background,
                                                mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imguniv_generate_rectangle(int32_t top, int32_t left, int32_t height,
                                                     int32_t width, _univ_scalar rectangle,
                                                     _univ_scalar background,
                                                     mutil_interrupt_context* ctx,
                                                     _univ_mat* out);
#define NUMLIB_SHAPES(P, M, T)                                                                 \
  NUMLIB_API _mutil_errcode P##_generate_disk(int32_t centre_row, int32_t centre_col,          \
                                              double radius, T disk, T background,             \
                                              mutil_interrupt_context* ctx, M* out);           \
  NUMLIB_API _mutil_errcode P##_generate_rectangle(int32_t top, int32_t left, int32_t height,  \
                                                   int32_t width, T rectangle, T background,   \
                                                   mutil_interrupt_context* ctx, M* out);      \
  NUMLIB_API _mutil_errcode P##_grayscale_erode(const M* image, const M* element,              \
                                                int32_t origin_row, int32_t origin_col,        \
                                                int32_t border, mutil_interrupt_context* ctx,  \
                                                M* out);                                       \
  NUMLIB_API _mutil_errcode P##_grayscale_dilate(const M* image, const M* element,             \
                                                 int32_t origin_row, int32_t origin_col,       \
                                                 int32_t border, mutil_interrupt_context* ctx, \
                                                 M* out);                                      \
  NUMLIB_API _mutil_errcode P##_binary_erode(const M* image, const _u8_mat* mask,              \
                                             int32_t origin_row, int32_t origin_col,           \
                                             T foreground, T background,                       \
                                             mutil_interrupt_context* ctx, M* out);            \
  NUMLIB_API _mutil_errcode P##_binary_dilate(const M* image, const _u8_mat* mask,             \
                                              int32_t origin_row, int32_t origin_col,          \
                                              T foreground, T background,                      \
                                              mutil_interrupt_context* ctx, M* out);
NUMLIB_IMAGE_TYPES(NUMLIB_SHAPES)
#undef NUMLIB_SHAPES

// Grey-scale morphology: erosion takes min image(r + k - or, c + l - oc) - element(k, l),
// dilation max image(r + or - k, c + oc - l) + element(k, l); integer results saturate.
// Border 0 reads zeros outside the image, 3 the nearest pixel.
NUMLIB_API _mutil_errcode imguniv_grayscale_erode(const _univ_mat* image,
                                                  const _univ_mat* element, int32_t origin_row,
                                                  int32_t origin_col, int32_t border,
                                                  mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imguniv_grayscale_dilate(const _univ_mat* image,
                                                   const _univ_mat* element, int32_t origin_row,
                                                   int32_t origin_col, int32_t border,
                                                   mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imguniv_grayscale_open(const _univ_mat* image, const _univ_mat* element,
                                                 int32_t border, mutil_interrupt_context* ctx,
                                                 _univ_mat* out);
NUMLIB_API _mutil_errcode imguniv_grayscale_close(const _univ_mat* image,
                                                  const _univ_mat* element, int32_t border,
                                                  mutil_interrupt_context* ctx, _univ_mat* out);

// Binary morphology with a u8 mask (non-zero elements count); positions outside never match.
NUMLIB_API _mutil_errcode imguniv_binary_erode(const _univ_mat* image, const _univ_mat* mask,
                                               int32_t origin_row, int32_t origin_col,
                                               _univ_scalar foreground, _univ_scalar background,
                                               mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imguniv_binary_dilate(const _univ_mat* image, const _univ_mat* mask,
                                                int32_t origin_row, int32_t origin_col,
                                                _univ_scalar foreground, _univ_scalar background,
                                                mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imguniv_binary_open(const _univ_mat* image, const _univ_mat* mask,
                                              _univ_scalar foreground, _univ_scalar background,
                                              mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imguniv_binary_close(const _univ_mat* image, const _univ_mat* mask,
                                               _univ_scalar foreground, _univ_scalar background,
                                               mutil_interrupt_context* ctx, _univ_mat* out);

// Thin lines of the object pixels (equal to the foreground): one-pixel strokes or a skeleton.
NUMLIB_API _mutil_errcode imguniv_binary_thin(const _univ_mat* image, _univ_scalar foreground,
                                              _univ_scalar background,
                                              mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imguniv_binary_skeleton(const _univ_mat* image,
                                                  _univ_scalar foreground,
                                                  _univ_scalar background,
                                                  mutil_interrupt_context* ctx, _univ_mat* out);

// Moments of a double image: p is the row exponent, q the column exponent.
#define NUMLIB_MOMENTS(P, M)                                                                   \
  NUMLIB_API _mutil_errcode P##_moment(const M* image, int32_t p, int32_t q,                   \
                                       mutil_interrupt_context* ctx, double* out);             \
  NUMLIB_API _mutil_errcode P##_moment_central(const M* image, int32_t p, int32_t q,           \
                                               mutil_interrupt_context* ctx, double* out);     \
  NUMLIB_API _mutil_errcode P##_moment_normalized(const M* image, int32_t p, int32_t q,        \
                                                  mutil_interrupt_context* ctx, double* out);  \
  NUMLIB_API _mutil_errcode P##_moment_invariant(const M* image, mutil_interrupt_context* ctx, \
                                                 M* out);
NUMLIB_MOMENTS(imgdbl, _dbl_mat)
NUMLIB_MOMENTS(imguniv, _univ_mat)
#undef NUMLIB_MOMENTS

// The 51-column feature table, one row per label value (mode 0) or one row for the image as a
// weight distribution; allocated into the caller's empty header.
NUMLIB_API _mutil_errcode imguniv_shape_features(const _univ_mat* image, uint8_t mode,
                                                 mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imgdbl_shape_features(const _dbl_mat* image, uint8_t mode,
                                                mutil_interrupt_context* ctx, _dbl_mat* out);

}  // extern "C"
