// X-lists of the typed prefixes: X(prefix, record, element) for each element type.
#pragma once

#define NUMLIB_INTEGER_TYPES(X)         \
  X(matu8, _u8_mat, uint8_t)            \
  X(matu16, _u16_mat, uint16_t)         \
  X(mats16, _s16_mat, int16_t)          \
  X(matu32, _u32_mat, uint32_t)         \
  X(mats32, _s32_mat, int32_t)

#define NUMLIB_REAL_TYPES(X) \
  NUMLIB_INTEGER_TYPES(X)    \
  X(matflt, _flt_mat, float) \
  X(matdbl, _dbl_mat, double)

#define NUMLIB_ALL_TYPES(X) \
  NUMLIB_REAL_TYPES(X)      \
  X(matcpx, _cpx_mat, dcomplex)
