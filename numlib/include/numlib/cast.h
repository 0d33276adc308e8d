// Element-type casts: half-up rounding, symmetric signed ranges, saturation or code 10.
#pragma once

#include "numlib/types.h"

extern "C" {

NUMLIB_API _mutil_errcode matuniv_cast(const _univ_mat* src, uint8_t clip,
                                       mutil_interrupt_context* ctx, _univ_mat* dst);

// Casts that may fail take the clip flag; exact ones do not.
#define NUMLIB_CAST_CLIP(S, SM, D, DM)                                                   \
  NUMLIB_API _mutil_errcode S##_cast_to_##D(const SM* src, uint8_t clip,                 \
                                            mutil_interrupt_context* ctx, DM* dst);
#define NUMLIB_CAST_EXACT(S, SM, D, DM)                                                  \
  NUMLIB_API _mutil_errcode S##_cast_to_##D(const SM* src, mutil_interrupt_context* ctx, \
                                            DM* dst);
#include "numlib/cast_pairs.def"
#undef NUMLIB_CAST_CLIP
#undef NUMLIB_CAST_EXACT

NUMLIB_API _mutil_errcode matdbl_to_complex(const _dbl_mat* re, const _dbl_mat* im,
                                            mutil_interrupt_context* ctx, _cpx_mat* dst);
NUMLIB_API _mutil_errcode matcpx_to_double(const _cpx_mat* src, mutil_interrupt_context* ctx,
                                           _dbl_mat* re, _dbl_mat* im);

}  // extern "C"
