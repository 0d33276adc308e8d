// Quantisers and pixel classification: vector quantiser design (generalised Lloyd, LBG
// splitting) and application, nearest-level scalar quantisers (linear and angular); Gaussian
// classification of multi-band image sequences, Markov random field relabelling, principal
// component images and spectral unmixing.
#pragma once

#include "numlib/matrix_set.h"
#include "numlib/prefixes.h"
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
// The typed quantisers: X(prefix, record, element).
#define NUMLIB_QUANTIZE_TYPES(X) NUMLIB_REAL_TYPES_OF(X, cls)
#define NUMLIB_SCALAR_QUANTIZE(P, M, T)                                                     \
  NUMLIB_API _mutil_errcode P##_scalar_quantize_linear(const M* input, const M* levels,    \
                                                       mutil_interrupt_context* ctx,       \
                                                       _u32_mat* indices);
NUMLIB_QUANTIZE_TYPES(NUMLIB_SCALAR_QUANTIZE)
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

// Class statistics from labelled pixels of the positions whose use flag is set: images is a
// (positions x bands) set, labels one s32 image a position (negative: unlabelled); stats holds
// per class the mean row and the unbiased covariance ((bands + 1) x bands doubles); counts
// (32-bit) the pixels behind them. The update pools them with previous statistics.
NUMLIB_API _mutil_errcode imgset_classify_gaussian_estimate(const _mat_set* images,
                                                            const _mat_set* labels,
                                                            const _univ_mat* use,
                                                            mutil_interrupt_context* ctx,
                                                            _univ_mat* counts, _mat_set* stats);
NUMLIB_API _mutil_errcode imgset_classify_gaussian_update(
    const _mat_set* images, const _mat_set* labels, const _mat_set* prev_stats,
    const _univ_mat* use, const _univ_mat* prev_counts, mutil_interrupt_context* ctx,
    _univ_mat* counts, _mat_set* stats);
// Squared Mahalanobis distance of every pixel of one position to every class.
NUMLIB_API _mutil_errcode imgset_classify_gaussian_distance(const _mat_set* images,
                                                            const _mat_set* stats, int position,
                                                            mutil_interrupt_context* ctx,
                                                            _mat_set* distances);
// Relabels one position from class energies and the labels around it in space and sequence;
// 13 when labels still change after 100 sweeps.
NUMLIB_API _mutil_errcode imgset_classify_markov_random_field(
    const _mat_set* labels, const _mat_set* weights, const _mat_set* energies, int position,
    mutil_interrupt_context* ctx, _mat_set* energies_out, _univ_mat* labels_out);
// Marks as unlabelled (-1) the pixels of one position farther from their class than the given
// fraction of the range of such distances.
NUMLIB_API _mutil_errcode imgset_classify_threshold_distance(const _mat_set* distances,
                                                             const _mat_set* labels, int position,
                                                             double fraction,
                                                             mutil_interrupt_context* ctx,
                                                             _mat_set* labels_out);
// Principal-component images of a set of integer band images, each scaled to [0, max_value]
// in dst's element type.
NUMLIB_API _mutil_errcode imgset_principal_components_analysis(const _mat_set* src,
                                                               double max_value,
                                                               mutil_interrupt_context* ctx,
                                                               _mat_set* dst);
// Non-negative abundances of the end members (rows of M x bands) in every pixel; the weight
// makes each pixel's abundances sum to about 1.
NUMLIB_API _mutil_errcode imgset_spectral_mixture_analysis(const _mat_set* bands,
                                                           const _univ_mat* endmembers,
                                                           double weight,
                                                           mutil_interrupt_context* ctx,
                                                           _mat_set* abundances);

}  // extern "C"
