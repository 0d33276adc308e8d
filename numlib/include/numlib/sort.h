// Index sort and selection, gather permutation, sort, row lookup; median, quantiles and
// histogram.
#pragma once

#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

NUMLIB_API _mutil_errcode matuniv_sort_index_partial(const _univ_mat* data,
                                                     const _univ_mat* positions,
                                                     mutil_interrupt_context* ctx,
                                                     _univ_mat* index);
NUMLIB_API _mutil_errcode matuniv_permute(const _univ_mat* data, const _univ_mat* permutation,
                                          mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_sort(const _univ_mat* data, mutil_interrupt_context* ctx,
                                       _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_table_lookup(const _univ_mat* table, const _univ_mat* index,
                                               mutil_interrupt_context* ctx, _univ_mat* out);

#define NUMLIB_SORT(P, M, T)                                                                   \
  NUMLIB_API _mutil_errcode P##_sort_index_partial(const M* data, const _s32_mat* positions,   \
                                                   mutil_interrupt_context* ctx,               \
                                                   _s32_mat* index);                           \
  NUMLIB_API _mutil_errcode P##_permute(const M* data, const _s32_mat* permutation,            \
                                        mutil_interrupt_context* ctx, M* out);                 \
  NUMLIB_API _mutil_errcode P##_table_lookup(const M* table, const _univ_mat* index,           \
                                             mutil_interrupt_context* ctx, M* out);
NUMLIB_REAL_TYPES(NUMLIB_SORT)
#undef NUMLIB_SORT

NUMLIB_API _mutil_errcode matuniv_median(const _univ_mat* data, mutil_interrupt_context* ctx,
                                         double* median);
NUMLIB_API _mutil_errcode matuniv_quantiles(const _univ_mat* data, const _univ_mat* probabilities,
                                            mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_histogram(const _univ_mat* data, double low, double high,
                                            uint8_t low_edge, mutil_interrupt_context* ctx,
                                            _univ_mat* bins);
#define NUMLIB_HISTOGRAM(P, M, T)                                                              \
  NUMLIB_API _mutil_errcode P##_histogram(const M* data, double low, double high,              \
                                          uint8_t low_edge, mutil_interrupt_context* ctx,      \
                                          _u32_mat* bins);
NUMLIB_IMAGE_TYPES_OF(NUMLIB_HISTOGRAM, mat)
#undef NUMLIB_HISTOGRAM

}  // extern "C"
