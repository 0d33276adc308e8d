// Point transforms of grey images: every pixel mapped through a function of its own value.
#pragma once

#include "numlib/types.h"

extern "C" {

// Window/level to an 8-bit image: x <= low gives 0, x >= high 255, values between scale
// linearly; low > high inverts the mapping; low = high makes a two-level image.
NUMLIB_API _mutil_errcode imguniv_map_window_level(const _univ_mat* src, double low, double high,
                                                   mutil_interrupt_context* ctx, _univ_mat* dst);
#define NUMLIB_WINDOW_LEVEL(P, M)                                                           \
  NUMLIB_API _mutil_errcode P##_map_window_level(const M* src, double low, double high,     \
                                                 mutil_interrupt_context* ctx, _u8_mat* dst);
NUMLIB_WINDOW_LEVEL(imgu8, _u8_mat)
NUMLIB_WINDOW_LEVEL(imgu16, _u16_mat)
NUMLIB_WINDOW_LEVEL(imgu32, _u32_mat)
NUMLIB_WINDOW_LEVEL(imgs32, _s32_mat)
NUMLIB_WINDOW_LEVEL(imgdbl, _dbl_mat)
#undef NUMLIB_WINDOW_LEVEL

}  // extern "C"
