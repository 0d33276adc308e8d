// X-lists of the typed prefixes: X(prefix, record, element) for each element type.
#pragma once

// One element type of the family S (mat, img, cls, ...): NUMLIB_U8(X, img) is
// X(imgu8, _u8_mat, uint8_t).
#define NUMLIB_U8(X, S) X(S##u8, _u8_mat, uint8_t)
#define NUMLIB_U16(X, S) X(S##u16, _u16_mat, uint16_t)
#define NUMLIB_S16(X, S) X(S##s16, _s16_mat, int16_t)
#define NUMLIB_U32(X, S) X(S##u32, _u32_mat, uint32_t)
#define NUMLIB_S32(X, S) X(S##s32, _s32_mat, int32_t)
#define NUMLIB_FLT(X, S) X(S##flt, _flt_mat, float)
#define NUMLIB_DBL(X, S) X(S##dbl, _dbl_mat, double)
#define NUMLIB_CPX(X, S) X(S##cpx, _cpx_mat, dcomplex)

// The integer and the real element types of the family S.
#define NUMLIB_INTEGER_TYPES_OF(X, S) \
  NUMLIB_U8(X, S) NUMLIB_U16(X, S) NUMLIB_S16(X, S) NUMLIB_U32(X, S) NUMLIB_S32(X, S)
#define NUMLIB_REAL_TYPES_OF(X, S) NUMLIB_INTEGER_TYPES_OF(X, S) NUMLIB_FLT(X, S) NUMLIB_DBL(X, S)

#define NUMLIB_INTEGER_TYPES(X) NUMLIB_INTEGER_TYPES_OF(X, mat)
#define NUMLIB_REAL_TYPES(X) NUMLIB_REAL_TYPES_OF(X, mat)
#define NUMLIB_ALL_TYPES_OF(X, S) NUMLIB_REAL_TYPES_OF(X, S) NUMLIB_CPX(X, S)
#define NUMLIB_ALL_TYPES(X) NUMLIB_ALL_TYPES_OF(X, mat)

// The typed forms of the image routines (shapes, morphology, convex hulls, distances, region
// boundaries, quantile filters, histograms, thresholds).
#define NUMLIB_IMAGE_TYPES_OF(X, S) \
  NUMLIB_U8(X, S) NUMLIB_U16(X, S) NUMLIB_S32(X, S) NUMLIB_DBL(X, S)
#define NUMLIB_IMAGE_TYPES(X) NUMLIB_IMAGE_TYPES_OF(X, img)

// The unsigned element types (bitwise operations).
#define NUMLIB_UNSIGNED_TYPES(X) NUMLIB_U8(X, mat) NUMLIB_U16(X, mat) NUMLIB_U32(X, mat)
