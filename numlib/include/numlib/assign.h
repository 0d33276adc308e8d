// Copies, fills, blocks, transposition, shifts and mirrors; input and output of one type.
#pragma once

#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

NUMLIB_API _mutil_errcode matuniv_assign(const _univ_mat* in, mutil_interrupt_context* ctx,
                                         _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_assign_scalar(_univ_scalar value, mutil_interrupt_context* ctx,
                                                _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_assign_zeropad(const _univ_mat* in,
                                                 mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_assign_submat(const _univ_mat* in, int32_t row, int32_t col,
                                                mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_extract(const _univ_mat* in, int32_t row, int32_t col,
                                          mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_transpose(const _univ_mat* in, mutil_interrupt_context* ctx,
                                            _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_translate(const _univ_mat* in, int32_t drow, int32_t dcol,
                                            _univ_scalar fill, mutil_interrupt_context* ctx,
                                            _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_flip_left_right(const _univ_mat* in,
                                                  mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode matuniv_flip_up_down(const _univ_mat* in, mutil_interrupt_context* ctx,
                                               _univ_mat* out);

#define NUMLIB_ASSIGN_ALL(P, M, T)                                                            \
  NUMLIB_API _mutil_errcode P##_assign_submat(const M* in, int32_t row, int32_t col,          \
                                              mutil_interrupt_context* ctx, M* out);          \
  NUMLIB_API _mutil_errcode P##_extract(const M* in, int32_t row, int32_t col,                \
                                        mutil_interrupt_context* ctx, M* out);                \
  NUMLIB_API _mutil_errcode P##_transpose(const M* in, mutil_interrupt_context* ctx, M* out); \
  NUMLIB_API _mutil_errcode P##_flip_left_right(const M* in, mutil_interrupt_context* ctx,    \
                                                M* out);                                      \
  NUMLIB_API _mutil_errcode P##_flip_up_down(const M* in, mutil_interrupt_context* ctx, M* out);
#define NUMLIB_ASSIGN_REAL(P, M, T)                                                            \
  NUMLIB_API _mutil_errcode P##_assign(const M* in, mutil_interrupt_context* ctx, M* out);     \
  NUMLIB_API _mutil_errcode P##_assign_scalar(T value, mutil_interrupt_context* ctx, M* out); \
  NUMLIB_API _mutil_errcode P##_assign_zeropad(const M* in, mutil_interrupt_context* ctx,      \
                                               M* out);                                        \
  NUMLIB_API _mutil_errcode P##_translate(const M* in, int32_t drow, int32_t dcol, T fill,     \
                                          mutil_interrupt_context* ctx, M* out);
NUMLIB_ALL_TYPES(NUMLIB_ASSIGN_ALL)
NUMLIB_REAL_TYPES(NUMLIB_ASSIGN_REAL)
#undef NUMLIB_ASSIGN_ALL
#undef NUMLIB_ASSIGN_REAL
NUMLIB_API _mutil_errcode matcpx_assign_scalar(double re, double im, mutil_interrupt_context* ctx,
                                               _cpx_mat* out);

}  // extern "C"
