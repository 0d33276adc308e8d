// Signal routines: convolution and correlation, fast transforms, windows, time-frequency
// autocorrelations and resampling.
#pragma once

#include "numlib/matrix_set.h"
#include "numlib/prefixes.h"
#include "numlib/types.h"

// The element types of the typed convolution and correlation.
#define NUMLIB_FILTER_TYPES(X) \
  NUMLIB_U8(X, sig) NUMLIB_U16(X, sig) NUMLIB_U32(X, sig) NUMLIB_S32(X, sig) NUMLIB_DBL(X, sig) \
  NUMLIB_CPX(X, sig)

extern "C" {

// Convolution and correlation with steps, a kernel origin (from 1) and a boundary rule
// (0 zero, 1 periodic, 2 reflect with the edge sample repeated, 3 replicate).
#define NUMLIB_FILTER(P, M, T)                                                                 \
  NUMLIB_API _mutil_errcode P##_convolve(const M* in, const M* kernel, int32_t row_step,     \
                                         int32_t col_step, int32_t row_origin,               \
                                         int32_t col_origin, uint32_t boundary,              \
                                         mutil_interrupt_context* ctx, M* out);              \
  NUMLIB_API _mutil_errcode P##_correlate(const M* in, const M* kernel, int32_t row_step,    \
                                          int32_t col_step, int32_t row_origin,              \
                                          int32_t col_origin, uint32_t boundary,             \
                                          mutil_interrupt_context* ctx, M* out);
NUMLIB_FILTER_TYPES(NUMLIB_FILTER)
NUMLIB_FILTER(siguniv, _univ_mat, _univ_scalar)
#undef NUMLIB_FILTER
NUMLIB_API _mutil_errcode sigset_convolve(const _mat_set* in, const _mat_set* kernels,
                                          const _s32_mat* row_steps, const _s32_mat* col_steps,
                                          const _s32_mat* row_origins,
                                          const _s32_mat* col_origins, uint32_t boundary,
                                          mutil_interrupt_context* ctx, _mat_set* out);
NUMLIB_API _mutil_errcode sigset_correlate(const _mat_set* in, const _mat_set* kernels,
                                           const _s32_mat* row_steps, const _s32_mat* col_steps,
                                           const _s32_mat* row_origins,
                                           const _s32_mat* col_origins, uint32_t boundary,
                                           mutil_interrupt_context* ctx, _mat_set* out);

// Orthonormal transforms of power-of-two lengths.
#define NUMLIB_POW2(P, M)                                                                     \
  NUMLIB_API _mutil_errcode P##_transform_hartley(const M* in, mutil_interrupt_context* ctx,  \
                                                  M* out);                                    \
  NUMLIB_API _mutil_errcode P##_transform_discrete_cosine_II_pow2(                            \
      const M* in, mutil_interrupt_context* ctx, M* out);                                     \
  NUMLIB_API _mutil_errcode P##_transform_discrete_cosine_II_inverse_pow2(                    \
      const M* in, mutil_interrupt_context* ctx, M* out);                                     \
  NUMLIB_API _mutil_errcode P##_transform_discrete_cosine_II_2d_pow2(                         \
      const M* in, uint8_t inverse, mutil_interrupt_context* ctx, M* out);                    \
  NUMLIB_API _mutil_errcode P##_transform_discrete_cosine_II(const M* in,                     \
                                                             mutil_interrupt_context* ctx,    \
                                                             M* out);                         \
  NUMLIB_API _mutil_errcode P##_transform_discrete_cosine_II_inverse(                         \
      const M* in, mutil_interrupt_context* ctx, M* out);                                     \
  NUMLIB_API _mutil_errcode P##_transform_discrete_cosine_II_2d(                              \
      const M* in, uint8_t inverse, mutil_interrupt_context* ctx, M* out);
NUMLIB_POW2(sigdbl, _dbl_mat)
NUMLIB_POW2(siguniv, _univ_mat)
#undef NUMLIB_POW2

// Fourier transform of every column: unscaled forward, 1/n backward (inverse == 1).
NUMLIB_API _mutil_errcode sigcpx_transform_discrete_fourier(const _cpx_mat* in, uint8_t inverse,
                                                            mutil_interrupt_context* ctx,
                                                            _cpx_mat* out);
NUMLIB_API _mutil_errcode sigdbl_transform_discrete_fourier(const _dbl_mat* in, uint8_t inverse,
                                                            mutil_interrupt_context* ctx,
                                                            _cpx_mat* out);
NUMLIB_API _mutil_errcode siguniv_transform_discrete_fourier(const _univ_mat* in,
                                                             uint8_t inverse,
                                                             mutil_interrupt_context* ctx,
                                                             _univ_mat* out);

// Tapering windows filling a vector: X(NAME) for those without a parameter, XP(NAME, PARAMETER)
// for those with one; sigdbl_window_NAME and siguniv_window_NAME each.
#define NUMLIB_WINDOW_KINDS(X, XP)                                                          \
  X(rectangle) X(triangle) X(hanning) X(hamming) X(blackman) X(nuttall) X(born_jordan)      \
  XP(raised_cosine, r) XP(gaussian, alpha) XP(kaiser, beta) XP(chebyshev, attenuation)
#define NUMLIB_WINDOW(NAME)                                                                   \
  NUMLIB_API _mutil_errcode sigdbl_window_##NAME(mutil_interrupt_context* ctx, _dbl_mat* out); \
  NUMLIB_API _mutil_errcode siguniv_window_##NAME(mutil_interrupt_context* ctx, _univ_mat* out);
#define NUMLIB_WINDOW_WITH(NAME, PARAMETER)                                                 \
  NUMLIB_API _mutil_errcode sigdbl_window_##NAME(double PARAMETER,                          \
                                                 mutil_interrupt_context* ctx, _dbl_mat* out); \
  NUMLIB_API _mutil_errcode siguniv_window_##NAME(double PARAMETER,                         \
                                                  mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_WINDOW_KINDS(NUMLIB_WINDOW, NUMLIB_WINDOW_WITH)
#undef NUMLIB_WINDOW
#undef NUMLIB_WINDOW_WITH

// Local autocorrelations of a real signal: lag rows, time columns.
#define NUMLIB_TFRQ(P, M)                                                                     \
  NUMLIB_API _mutil_errcode P##_timefreq_autocorrelate_wigner(                                \
      const M* x, int32_t step, mutil_interrupt_context* ctx, M* out);                        \
  NUMLIB_API _mutil_errcode P##_timefreq_autocorrelate_cone(                                  \
      const M* x, int32_t step, mutil_interrupt_context* ctx, M* out);                        \
  NUMLIB_API _mutil_errcode P##_timefreq_autocorrelate_born_jordan(                           \
      const M* x, int32_t step, mutil_interrupt_context* ctx, M* out);                        \
  NUMLIB_API _mutil_errcode P##_timefreq_autocorrelate_margeneau_hill(                        \
      const M* x, int32_t step, mutil_interrupt_context* ctx, M* out);                        \
  NUMLIB_API _mutil_errcode P##_timefreq_autocorrelate_choi_williams(                         \
      const M* x, double sigma, int32_t step, mutil_interrupt_context* ctx, M* out);          \
  NUMLIB_API _mutil_errcode P##_timefreq_autocorrelate_custom(                                \
      const M* x, int32_t step, const M* kernel, mutil_interrupt_context* ctx, M* out);
NUMLIB_TFRQ(sigdbl, _dbl_mat)
NUMLIB_TFRQ(siguniv, _univ_mat)
#undef NUMLIB_TFRQ
NUMLIB_API _mutil_errcode sigdbl_kernel_choi_williams(int32_t lags, int32_t n, double sigma,
                                                      mutil_interrupt_context* ctx,
                                                      _dbl_mat* kernel);
NUMLIB_API _mutil_errcode siguniv_kernel_choi_williams(int32_t lags, int32_t n, double sigma,
                                                       mutil_interrupt_context* ctx,
                                                       _univ_mat* kernel,
                                                       _mutil_data_type type);

// Down- (direction 0) and up-sampling (1) of rows and columns; the output is allocated here.
#define NUMLIB_SAMPLE(P, M, T)                                                                \
  NUMLIB_API _mutil_errcode P##_sample(const M* in, int32_t row_step, int32_t col_step,       \
                                       uint8_t row_direction, uint8_t col_direction,          \
                                       mutil_interrupt_context* ctx, M* out);
NUMLIB_ALL_TYPES_OF(NUMLIB_SAMPLE, sig)
NUMLIB_SAMPLE(siguniv, _univ_mat, _univ_scalar)
#undef NUMLIB_SAMPLE

}  // extern "C"
