// Element-wise minimum and maximum, equality counts, bitwise operations on unsigned matrices,
// band threshold and distinct values.
#pragma once

#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

#define NUMLIB_COMPARE(P, M, T)                                                                \
  NUMLIB_API _mutil_errcode P##_min(const M* a, const M* b, mutil_interrupt_context* ctx,      \
                                    M* out);                                                   \
  NUMLIB_API _mutil_errcode P##_max(const M* a, const M* b, mutil_interrupt_context* ctx,      \
                                    M* out);                                                   \
  NUMLIB_API _mutil_errcode P##_number_equal(const M* a, const M* b,                           \
                                             mutil_interrupt_context* ctx, int32_t* count);    \
  NUMLIB_API _mutil_errcode P##_number_equal_scalar(const M* m, T value,                       \
                                                    mutil_interrupt_context* ctx,              \
                                                    int32_t* count);
NUMLIB_COMPARE(matuniv, _univ_mat, _univ_scalar)
NUMLIB_REAL_TYPES(NUMLIB_COMPARE)
#undef NUMLIB_COMPARE

#define NUMLIB_BITS(P, M, T)                                                                   \
  NUMLIB_API _mutil_errcode P##_bit_and(const M* a, const M* b, mutil_interrupt_context* ctx,  \
                                        M* out);                                               \
  NUMLIB_API _mutil_errcode P##_bit_or(const M* a, const M* b, mutil_interrupt_context* ctx,   \
                                       M* out);                                                \
  NUMLIB_API _mutil_errcode P##_bit_xor(const M* a, const M* b, mutil_interrupt_context* ctx,  \
                                        M* out);                                               \
  NUMLIB_API _mutil_errcode P##_bit_not(const M* a, mutil_interrupt_context* ctx, M* out);     \
  NUMLIB_API _mutil_errcode P##_bit_and_scalar(const M* a, T s, mutil_interrupt_context* ctx,  \
                                               M* out);                                        \
  NUMLIB_API _mutil_errcode P##_bit_or_scalar(const M* a, T s, mutil_interrupt_context* ctx,   \
                                              M* out);                                         \
  NUMLIB_API _mutil_errcode P##_bit_xor_scalar(const M* a, T s, mutil_interrupt_context* ctx,  \
                                               M* out);                                        \
  NUMLIB_API _mutil_errcode P##_bit_shift_left(const M* a, int32_t count,                      \
                                               mutil_interrupt_context* ctx, M* out);          \
  NUMLIB_API _mutil_errcode P##_bit_shift_right(const M* a, int32_t count,                     \
                                                mutil_interrupt_context* ctx, M* out);
NUMLIB_BITS(matuniv, _univ_mat, _univ_scalar)
NUMLIB_UNSIGNED_TYPES(NUMLIB_BITS)
#undef NUMLIB_BITS

NUMLIB_API _mutil_errcode matuniv_threshold(const _univ_mat* in, double low, double high,
                                            _univ_scalar outside, _univ_scalar inside,
                                            mutil_interrupt_context* ctx, _univ_mat* out);
#define NUMLIB_THRESHOLD(P, M, T)                                                              \
  NUMLIB_API _mutil_errcode P##_threshold(const M* in, double low, double high, T outside,     \
                                          T inside, mutil_interrupt_context* ctx, M* out);
NUMLIB_IMAGE_TYPES_OF(NUMLIB_THRESHOLD, mat)
#undef NUMLIB_THRESHOLD

// The output must have no storage yet; it becomes 1 x (number of distinct values).
#define NUMLIB_UNIQUE(P, M, T)                                                                 \
  NUMLIB_API _mutil_errcode P##_unique(const M* in, uint8_t sorted,                            \
                                       mutil_interrupt_context* ctx, M* out);
NUMLIB_UNIQUE(matuniv, _univ_mat, _univ_scalar)
NUMLIB_REAL_TYPES(NUMLIB_UNIQUE)
#undef NUMLIB_UNIQUE

}  // extern "C"
