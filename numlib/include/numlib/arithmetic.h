// Element-wise and matrix arithmetic, scalars, absolute value and rescaling.
#pragma once

#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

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
NUMLIB_ARITHMETIC(matuniv, _univ_mat, _univ_scalar, _univ_scalar)
#include "numlib/arithmetic_types.def"
#undef NUMLIB_ARITHMETIC

// The types with an absolute value: X(prefix, record, element).
#define NUMLIB_ABS_TYPES(X)                                                                   \
  X(matuniv, _univ_mat, _univ_scalar)                                                         \
  NUMLIB_S16(X, mat) NUMLIB_S32(X, mat) NUMLIB_FLT(X, mat) NUMLIB_DBL(X, mat)
#define NUMLIB_ABS(P, M, T) NUMLIB_API _mutil_errcode P##_abs(const M* in, mutil_interrupt_context* ctx, M* out);
NUMLIB_ABS_TYPES(NUMLIB_ABS)
#undef NUMLIB_ABS

}  // extern "C"
