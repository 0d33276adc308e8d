// Quantisers and pixel classification: vector quantiser design (generalised Lloyd, LBG
// splitting) and application, nearest-level scalar quantisers (linear and angular).
#pragma once

#include "numlib/types.h"
#include "numlib/utilities.h"

extern "C" {

// indices[i] = the position of the level nearest to input[i] (levels ascending; halfway values
// take the lower level); input, levels and indices are column vectors, indices u32.
NUMLIB_API _mutil_errcode clsuniv_scalar_quantize_linear(const _univ_mat* input,
                                                         const _univ_mat* levels,
                                                         mutil_interrupt_context* ctx,
                                                         _univ_mat* indices);
// The same for angles in [-pi, pi]: the first and last level are neighbours across +-pi.
NUMLIB_API _mutil_errcode clsuniv_scalar_quantize_angle(const _univ_mat* input,
                                                        const _univ_mat* levels,
                                                        mutil_interrupt_context* ctx,
                                                        _univ_mat* indices);
#define NUMLIB_SCALAR_QUANTIZE(P, M)                                                       \
  NUMLIB_API _mutil_errcode P##_scalar_quantize_linear(const M* input, const M* levels,    \
                                                       mutil_interrupt_context* ctx,       \
                                                       _u32_mat* indices);
NUMLIB_SCALAR_QUANTIZE(clsu8, _u8_mat)
NUMLIB_SCALAR_QUANTIZE(clsu16, _u16_mat)
NUMLIB_SCALAR_QUANTIZE(clss16, _s16_mat)
NUMLIB_SCALAR_QUANTIZE(clsu32, _u32_mat)
NUMLIB_SCALAR_QUANTIZE(clss32, _s32_mat)
NUMLIB_SCALAR_QUANTIZE(clsflt, _flt_mat)
NUMLIB_SCALAR_QUANTIZE(clsdbl, _dbl_mat)
#undef NUMLIB_SCALAR_QUANTIZE
NUMLIB_API _mutil_errcode clsflt_scalar_quantize_angle(const _flt_mat* input, const _flt_mat* levels,
                                                       mutil_interrupt_context* ctx,
                                                       _u32_mat* indices);
NUMLIB_API _mutil_errcode clsdbl_scalar_quantize_angle(const _dbl_mat* input, const _dbl_mat* levels,
                                                       mutil_interrupt_context* ctx,
                                                       _u32_mat* indices);


// Search strategies of the vector quantisers: 0 full search, 1 norm-ordered search, 2 norm
// order with a codeword distance table; all find the same nearest codeword.
// Designs a codebook from `initial` by the generalised Lloyd algorithm; cells left empty are
// removed, shrinking the codebook and the optional counts (s32) and cell distortions (double).
NUMLIB_API _mutil_errcode clsuniv_vector_quantizer_design_gla(
    const _univ_mat* training, const _univ_mat* initial, double threshold, double abs_step,
    double rel_step, int strategy, mutil_interrupt_context* ctx, mutil_rand_state* rng,
    _univ_mat* codebook, double* mean_distortion, _univ_mat* counts, _univ_mat* cell_distortions);
// Designs up to codebook->nrow codewords by splitting from the training mean.
NUMLIB_API _mutil_errcode clsuniv_vector_quantizer_design_lbg(
    const _univ_mat* training, double threshold, double abs_step, double rel_step, int strategy,
    mutil_interrupt_context* ctx, mutil_rand_state* rng, _univ_mat* codebook,
    double* mean_distortion, _univ_mat* counts, _univ_mat* cell_distortions);
// labels[m] = the codeword nearest to training row m (ties to the earlier codeword).
NUMLIB_API _mutil_errcode clsuniv_vector_quantize(const _univ_mat* training,
                                                  const _univ_mat* codebook, int strategy,
                                                  mutil_interrupt_context* ctx, _univ_mat* labels,
                                                  double* mean_distortion, _univ_mat* counts,
                                                  _univ_mat* cell_distortions);

}  // extern "C"
