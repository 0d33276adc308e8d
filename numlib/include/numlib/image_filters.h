// Image filters: centred convolution and correlation, window mean and variance, the chamfer
// distance transform, and edge detection (derivative of Gaussian, Canny, Sobel, hysteresis).
// Images are stored row by row; gradients come as the pair (vertical, horizontal).
#pragma once

#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

// Kernel origin at row ceil(kr/2) - 1, column ceil(kc/2) - 1; boundary rules as the signal
// routines (0 zero, 1 periodic, 2 mirror, 3 replicate).
NUMLIB_API _mutil_errcode imguniv_convolve(const _univ_mat* image, const _univ_mat* kernel,
                                           int32_t boundary, mutil_interrupt_context* ctx,
                                           _univ_mat* out);
NUMLIB_API _mutil_errcode imguniv_correlate(const _univ_mat* image, const _univ_mat* kernel,
                                            int32_t boundary, mutil_interrupt_context* ctx,
                                            _univ_mat* out);

// Mean and population variance over an odd window centred on each pixel (boundary 0 or 3).
#define NUMLIB_LOCAL_STATISTICS(P, M)                                                          \
  NUMLIB_API _mutil_errcode P##_local_mean(const M* image, int32_t rows, int32_t cols,         \
                                           int32_t boundary, mutil_interrupt_context* ctx,     \
                                           M* out);                                            \
  NUMLIB_API _mutil_errcode P##_local_variance(const M* image, int32_t rows, int32_t cols,     \
                                               int32_t boundary, mutil_interrupt_context* ctx, \
                                               M* out);
NUMLIB_LOCAL_STATISTICS(imguniv, _univ_mat)
NUMLIB_LOCAL_STATISTICS(imgdbl, _dbl_mat)
#undef NUMLIB_LOCAL_STATISTICS

NUMLIB_API _mutil_errcode imguniv_transform_distance(const _univ_mat* image, int32_t metric,
                                                     _univ_scalar feature,
                                                     mutil_interrupt_context* ctx,
                                                     _univ_mat* out);
#define NUMLIB_DISTANCE(P, M, T)                                                               \
  NUMLIB_API _mutil_errcode P##_transform_distance(const M* image, int32_t metric, T feature,  \
                                                   mutil_interrupt_context* ctx,               \
                                                   _dbl_mat* out);
NUMLIB_IMAGE_TYPES(NUMLIB_DISTANCE)
NUMLIB_U32(NUMLIB_DISTANCE, img)
#undef NUMLIB_DISTANCE

// Edges.
NUMLIB_API _mutil_errcode imguniv_edge_canny(const _univ_mat* image, double sigma, double low,
                                             double high, _univ_scalar edge,
                                             _univ_scalar background,
                                             mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode imguniv_filter_derivative_of_gaussian(const _univ_mat* image,
                                                                double sigma,
                                                                mutil_interrupt_context* ctx,
                                                                _univ_mat* vertical,
                                                                _univ_mat* horizontal);
NUMLIB_API _mutil_errcode imguniv_edge_nonmaxima_suppress(const _univ_mat* vertical,
                                                          const _univ_mat* horizontal,
                                                          mutil_interrupt_context* ctx,
                                                          _univ_mat* out);
NUMLIB_API _mutil_errcode imgdbl_edge_nonmaxima_suppress(const _dbl_mat* vertical,
                                                         const _dbl_mat* horizontal,
                                                         mutil_interrupt_context* ctx,
                                                         _dbl_mat* out);
NUMLIB_API _mutil_errcode imguniv_threshold_hysteresis(const _univ_mat* in, double low,
                                                       double high, _univ_scalar edge,
                                                       _univ_scalar background,
                                                       mutil_interrupt_context* ctx,
                                                       _univ_mat* out);
NUMLIB_API _mutil_errcode imguniv_gradient_sobel(const _univ_mat* image,
                                                 mutil_interrupt_context* ctx,
                                                 _univ_mat* vertical, _univ_mat* horizontal);
NUMLIB_API _mutil_errcode imguniv_edge_sobel(const _univ_mat* image, double low, double high,
                                             _univ_scalar edge, _univ_scalar background,
                                             mutil_interrupt_context* ctx, _univ_mat* out);

}  // extern "C"
