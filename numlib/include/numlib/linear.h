// LU decomposition with scaled partial pivoting, linear solve, inverse; non-negative least
// squares.
#pragma once

#include "numlib/types.h"

extern "C" {

NUMLIB_API _mutil_errcode matuniv_lu_decomposition(const _univ_mat* a,
                                                   mutil_interrupt_context* ctx,
                                                   _univ_mat* pivot, _univ_mat* lu);
NUMLIB_API _mutil_errcode matdbl_lu_decomposition(const _dbl_mat* a, mutil_interrupt_context* ctx,
                                                  _s32_mat* pivot, _dbl_mat* lu);
NUMLIB_API _mutil_errcode matuniv_lu_solve(const _univ_mat* lu, const _univ_mat* b,
                                           const _univ_mat* pivot, mutil_interrupt_context* ctx,
                                           _univ_mat* x);
NUMLIB_API _mutil_errcode matdbl_lu_solve(const _dbl_mat* lu, const _dbl_mat* b,
                                          const _s32_mat* pivot, mutil_interrupt_context* ctx,
                                          _dbl_mat* x);
NUMLIB_API _mutil_errcode matuniv_inverse(const _univ_mat* a, mutil_interrupt_context* ctx,
                                          _univ_mat* inverse);
NUMLIB_API _mutil_errcode matdbl_inverse(const _dbl_mat* a, mutil_interrupt_context* ctx,
                                         _dbl_mat* inverse);

}  // extern "C"

extern "C" {

// min ||A x - b|| subject to x >= 0 (A: m x n; b: m elements; x: n elements).
NUMLIB_API _mutil_errcode matdbl_non_negative_least_squares(const _dbl_mat* a, const _dbl_mat* b,
                                                            mutil_interrupt_context* ctx,
                                                            _dbl_mat* x);

}  // extern "C"
