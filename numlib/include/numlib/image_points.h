// Point transforms of grey images: every pixel mapped through a function of its own value.
#pragma once

#include "numlib/prefixes.h"
#include "numlib/types.h"

// The element types of the typed window/level mapping, and of the typed inversion and
// automatic threshold.
#define NUMLIB_WINDOW_LEVEL_TYPES(X) \
  NUMLIB_U8(X, img) NUMLIB_U16(X, img) NUMLIB_U32(X, img) NUMLIB_S32(X, img) NUMLIB_DBL(X, img)
#define NUMLIB_POINT_TYPES(X) NUMLIB_U8(X, img) NUMLIB_U16(X, img) NUMLIB_DBL(X, img)

extern "C" {

// Window/level to an 8-bit image: x <= low gives 0, x >= high 255, values between scale
// linearly; low > high inverts the mapping; low = high makes a two-level image.
NUMLIB_API _mutil_errcode imguniv_map_window_level(const _univ_mat* src, double low, double high,
                                                   mutil_interrupt_context* ctx, _univ_mat* dst);
#define NUMLIB_WINDOW_LEVEL(P, M, T)                                                        \
  NUMLIB_API _mutil_errcode P##_map_window_level(const M* src, double low, double high,     \
                                                 mutil_interrupt_context* ctx, _u8_mat* dst);
NUMLIB_WINDOW_LEVEL_TYPES(NUMLIB_WINDOW_LEVEL)
#undef NUMLIB_WINDOW_LEVEL

}  // extern "C"

extern "C" {

// dst = max - src + min over the image's own range (u8, u16, double; dst of src's type).
NUMLIB_API _mutil_errcode imguniv_map_invert(const _univ_mat* src, mutil_interrupt_context* ctx,
                                             _univ_mat* dst);
// Two classes from the grey-level histogram of nbins bins (0: the type's default): method 1
// maximises the between-class variance, any other the minimum-error criterion. dst holds 0
// up to *threshold and 1 above it, in src's type.
NUMLIB_API _mutil_errcode imguniv_threshold_auto(const _univ_mat* src, int nbins, int method,
                                                 mutil_interrupt_context* ctx, _univ_mat* dst,
                                                 double* threshold);
// Histogram equalisation to nlevels output levels.
NUMLIB_API _mutil_errcode imguniv_histogram_equalize(const _univ_mat* src, int nlevels,
                                                     mutil_interrupt_context* ctx, _univ_mat* dst);
// Every pixel to the nearest of the given levels (a column of src's type).
NUMLIB_API _mutil_errcode imguniv_map_discrete(const _univ_mat* src, const _univ_mat* levels,
                                               mutil_interrupt_context* ctx, _univ_mat* dst);
// Every pixel to the nearest of nlevels equally spaced levels over its range.
NUMLIB_API _mutil_errcode imguniv_map_discrete_uniform(const _univ_mat* src, int nlevels,
                                                       mutil_interrupt_context* ctx,
                                                       _univ_mat* dst);
// The p-quantile of the pixels under the non-zero mask elements, the mask's (origin_row,
// origin_col) element over the output pixel; the window is clipped at the borders.
NUMLIB_API _mutil_errcode imguniv_filter_quantile(const _univ_mat* src, const _univ_mat* mask,
                                                  int origin_row, int origin_col, double p,
                                                  mutil_interrupt_context* ctx, _univ_mat* dst);

#define NUMLIB_POINT_TYPED(P, M, T)                                                            \
  NUMLIB_API _mutil_errcode P##_map_invert(const M* src, mutil_interrupt_context* ctx, M* dst); \
  NUMLIB_API _mutil_errcode P##_threshold_auto(const M* src, int nbins, int method,            \
                                               mutil_interrupt_context* ctx, M* dst,           \
                                               double* threshold);
NUMLIB_POINT_TYPES(NUMLIB_POINT_TYPED)
#undef NUMLIB_POINT_TYPED
#define NUMLIB_QUANTILE_TYPED(P, M, T)                                                         \
  NUMLIB_API _mutil_errcode P##_filter_quantile(const M* src, const _u8_mat* mask,             \
                                                int origin_row, int origin_col, double p,      \
                                                mutil_interrupt_context* ctx, M* dst);
NUMLIB_IMAGE_TYPES(NUMLIB_QUANTILE_TYPED)
#undef NUMLIB_QUANTILE_TYPED

}  // extern "C"
