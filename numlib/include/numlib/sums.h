// Sums, running sums, row and column sums, ranges.
#pragma once

#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

#define NUMLIB_SUMS(P, M, T)                                                                   \
  NUMLIB_API _mutil_errcode P##_sum(const M* m, mutil_interrupt_context* ctx, T* sum);         \
  NUMLIB_API _mutil_errcode P##_cumulative_sum(const M* in, mutil_interrupt_context* ctx,      \
                                               M* out);                                        \
  NUMLIB_API _mutil_errcode P##_sum_rows(const M* in, mutil_interrupt_context* ctx, M* out);   \
  NUMLIB_API _mutil_errcode P##_sum_cols(const M* in, mutil_interrupt_context* ctx, M* out);   \
  NUMLIB_API _mutil_errcode P##_range(const M* m, mutil_interrupt_context* ctx, T* min,        \
                                      T* max);
NUMLIB_SUMS(matuniv, _univ_mat, _univ_scalar)
NUMLIB_REAL_TYPES(NUMLIB_SUMS)
#undef NUMLIB_SUMS

// The universal form takes its quantiles as doubles.
NUMLIB_API _mutil_errcode matuniv_range_robust(const _univ_mat* m, double low, double high,
                                               mutil_interrupt_context* ctx, _univ_scalar* min,
                                               _univ_scalar* max);
#define NUMLIB_RANGE_ROBUST(P, M, T)                                                           \
  NUMLIB_API _mutil_errcode P##_range_robust(const M* m, T low, T high,                        \
                                             mutil_interrupt_context* ctx, T* min, T* max);
NUMLIB_REAL_TYPES(NUMLIB_RANGE_ROBUST)
#undef NUMLIB_RANGE_ROBUST

}  // extern "C"
