// Element-wise and matrix arithmetic, scalars, absolute value and rescaling.
#pragma once

#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

NUMLIB_API _mutil_errcode matuniv_add(const _univ_mat* a, const _univ_mat* b,
                                      mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_subtract(const _univ_mat* a, const _univ_mat* b,
                                           mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_multiply_elem(const _univ_mat* a, const _univ_mat* b,
                                                mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_multiply(const _univ_mat* a, const _univ_mat* b,
                                           mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_add_scalar(const _univ_mat* in, _univ_scalar s,
                                             mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_multiply_scalar(const _univ_mat* in, _univ_scalar s,
                                                  mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_abs(const _univ_mat* in, mutil_interrupt_context* ctx,
                                      _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_rescale(const _univ_mat* in, _univ_scalar low, _univ_scalar high,
                                          mutil_interrupt_context* ctx, _univ_mat* out);

// Scalars of the 8- and 16-bit routines arrive widened to 32 bits (V).
#define NUMLIB_ARITHMETIC(P, M, T, V)                                                         \
  NUMLIB_API _mutil_errcode P##_add(const M* a, const M* b, mutil_interrupt_context* ctx,     \
                                    M* out);                                                  \
  NUMLIB_API _mutil_errcode P##_subtract(const M* a, const M* b,                              \
                                         mutil_interrupt_context* ctx, M* out);               \
  NUMLIB_API _mutil_errcode P##_multiply_elem(const M* a, const M* b,                         \
                                              mutil_interrupt_context* ctx, M* out);          \
  NUMLIB_API _mutil_errcode P##_multiply(const M* a, const M* b, mutil_interrupt_context* ctx, \
                                         M* out);                                             \
  NUMLIB_API _mutil_errcode P##_add_scalar(const M* in, V s, mutil_interrupt_context* ctx,    \
                                           M* out);                                           \
  NUMLIB_API _mutil_errcode P##_multiply_scalar(const M* in, V s,                             \
                                                mutil_interrupt_context* ctx, M* out);        \
  NUMLIB_API _mutil_errcode P##_rescale(const M* in, T low, T high,                           \
                                        mutil_interrupt_context* ctx, M* out);
#include "numlib/arithmetic_types.def"
#undef NUMLIB_ARITHMETIC

NUMLIB_API _mutil_errcode mats16_abs(const _s16_mat* in, mutil_interrupt_context* ctx,
                                     _s16_mat* out);
NUMLIB_API _mutil_errcode mats32_abs(const _s32_mat* in, mutil_interrupt_context* ctx,
                                     _s32_mat* out);
NUMLIB_API _mutil_errcode matflt_abs(const _flt_mat* in, mutil_interrupt_context* ctx,
                                     _flt_mat* out);
NUMLIB_API _mutil_errcode matdbl_abs(const _dbl_mat* in, mutil_interrupt_context* ctx,
                                     _dbl_mat* out);

}  // extern "C"
