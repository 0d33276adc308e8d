// Wavelet routines: the maximum-overlap transform and its packets, two-dimensional Gabor
// kernels and transform, and the wavelet modulus-maxima analysis.
#pragma once

#include "numlib/matrix_set.h"
#include "numlib/types.h"

// Parameters of a Gabor bank and transform.
struct _wav_gabor_param {
  double sigma;
  double aspect;
  double freq;
  double spacing;
  int32_t image_nrow;
  int32_t image_ncol;
  int32_t noct;
  int32_t nvoice;
  int32_t norient;
  double theta;
};

extern "C" {

NUMLIB_API _mutil_errcode wavuniv_transform_maximum_overlap(
    const _univ_mat* signal, const _univ_mat* wavelet_filter, const _univ_mat* scaling_filter,
    int32_t levels, mutil_interrupt_context* ctx, _univ_mat* wavelet_coefs,
    _univ_mat* scaling_coefs);
NUMLIB_API _mutil_errcode wavuniv_transform_maximum_overlap_packet(
    const _univ_mat* signal, const _univ_mat* wavelet_filter, const _univ_mat* scaling_filter,
    int32_t levels, mutil_interrupt_context* ctx, _univ_mat* packets);
NUMLIB_API _mutil_errcode wavuniv_transform_maximum_overlap_inverse(
    const _univ_mat* coefs, const _univ_mat* wavelet_filter, const _univ_mat* scaling_filter,
    int32_t levels, mutil_interrupt_context* ctx, _univ_mat* out);

NUMLIB_API _mutil_errcode wavcpx_kernel_gabor_2d(double scale, double aspect, double freq,
                                                 double angle, double spacing, double unused,
                                                 mutil_interrupt_context* ctx,
                                                 _cpx_mat* kernel);
NUMLIB_API _mutil_errcode wavuniv_kernel_gabor_2d(double scale, double aspect, double freq,
                                                  double angle, double spacing, double unused,
                                                  mutil_interrupt_context* ctx,
                                                  _univ_mat* kernel);
NUMLIB_API _mutil_errcode wavset_kernel_gabor_2d(const _wav_gabor_param* param,
                                                 mutil_interrupt_context* ctx, _mat_set* bank);
NUMLIB_API _mutil_errcode wavcpx_transform_gabor_2d(const _cpx_mat* image,
                                                    _wav_gabor_param* param, uint32_t boundary,
                                                    mutil_interrupt_context* ctx,
                                                    _mat_set* coefs);
NUMLIB_API _mutil_errcode wavuniv_transform_gabor_2d(const _univ_mat* image,
                                                     _wav_gabor_param* param, uint32_t boundary,
                                                     mutil_interrupt_context* ctx,
                                                     _mat_set* coefs);
NUMLIB_API _mutil_errcode wavcpx_transform_gabor_inverse_2d(const _mat_set* coefs,
                                                            const _wav_gabor_param* param,
                                                            mutil_interrupt_context* ctx,
                                                            _cpx_mat* out);
NUMLIB_API _mutil_errcode wavuniv_transform_gabor_inverse_2d(const _mat_set* coefs,
                                                             const _wav_gabor_param* param,
                                                             mutil_interrupt_context* ctx,
                                                             _univ_mat* out);

NUMLIB_API _mutil_errcode wavuniv_transform_modulus_maxima(const _univ_mat* w,
                                                           _univ_scalar tolerance, uint8_t ends,
                                                           mutil_interrupt_context* ctx,
                                                           _univ_mat* maxima);
NUMLIB_API _mutil_errcode wavuniv_transform_modulus_maxima_skeleton(
    const _univ_mat* maxima, int32_t voices, mutil_interrupt_context* ctx, _univ_mat* points,
    _univ_mat* lengths);
NUMLIB_API _mutil_errcode localfn_wav_seek_chain(_univ_mat* work, _univ_mat* positions,
                                                 _univ_mat* slots, _univ_mat* chain_map,
                                                 int32_t row, double window,
                                                 mutil_interrupt_context* ctx,
                                                 int32_t* point_count);
NUMLIB_API _mutil_errcode localfn_wav_grow_chain_set(const _univ_mat* new_slots,
                                                     const _univ_mat* new_positions,
                                                     mutil_interrupt_context* ctx,
                                                     _univ_mat* slots, _univ_mat* positions);
NUMLIB_API _mutil_errcode wavuniv_thermodynamic_partition(
    const _univ_mat* w, const _univ_mat* points, const _univ_mat* lengths,
    const _univ_mat* exponents, mutil_interrupt_context* ctx, _univ_mat* partition);
NUMLIB_API _mutil_errcode wavuniv_spectrum_holder(const _univ_mat* q, const _univ_mat* tau,
                                                  mutil_interrupt_context* ctx,
                                                  _univ_mat* alpha, _univ_mat* f);

}  // extern "C"
