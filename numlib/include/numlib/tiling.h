// Block tiling, plane interleaving of matrix sets, set interpolation; bit compaction of
// fixed-length codes; error measures and entropy.
#pragma once

#include "numlib/matrix_set.h"
#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

NUMLIB_API _mutil_errcode matuniv_tile(const _univ_mat* in, int32_t rows, int32_t cols,
                                       mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_untile(const _univ_mat* in, int32_t rows, int32_t cols,
                                         mutil_interrupt_context* ctx, _univ_mat* out);
#define NUMLIB_TILE(P, M, T)                                                                   \
  NUMLIB_API _mutil_errcode P##_tile(const M* in, int32_t rows, int32_t cols,                  \
                                     mutil_interrupt_context* ctx, M* out);                    \
  NUMLIB_API _mutil_errcode P##_untile(const M* in, int32_t rows, int32_t cols,                \
                                       mutil_interrupt_context* ctx, M* out);
NUMLIB_ALL_TYPES(NUMLIB_TILE)
#undef NUMLIB_TILE

NUMLIB_API _mutil_errcode matset_tile(const _mat_set* set, mutil_interrupt_context* ctx,
                                      _univ_mat* out);
NUMLIB_API _mutil_errcode matset_untile(const _univ_mat* in, mutil_interrupt_context* ctx,
                                        _mat_set* set);
NUMLIB_API _mutil_errcode matset_interpolate(const _univ_mat* a, const _univ_mat* b,
                                             const _univ_mat* weights,
                                             mutil_interrupt_context* ctx, _mat_set* set);

NUMLIB_API _mutil_errcode matuniv_bit_compact_fixed_length_code(const _univ_mat* src,
                                                                uint32_t code_length,
                                                                uint32_t word_length,
                                                                uint8_t msb_first,
                                                                mutil_interrupt_context* ctx,
                                                                _univ_mat* dst);

NUMLIB_API _mutil_errcode matuniv_mean_squared_error(const _univ_mat* a, const _univ_mat* b,
                                                     mutil_interrupt_context* ctx, double* mse);
NUMLIB_API _mutil_errcode matuniv_signal_to_noise_ratio(const _univ_mat* a, const _univ_mat* b,
                                                        mutil_interrupt_context* ctx,
                                                        double* snr, uint8_t* infinite);
NUMLIB_API _mutil_errcode matuniv_entropy(const _univ_mat* m, mutil_interrupt_context* ctx,
                                          double* bits);
#define NUMLIB_ENTROPY(P, M, T)                                                                \
  NUMLIB_API _mutil_errcode P##_entropy(const M* m, mutil_interrupt_context* ctx, double* bits);
NUMLIB_REAL_TYPES(NUMLIB_ENTROPY)
#undef NUMLIB_ENTROPY

}  // extern "C"
