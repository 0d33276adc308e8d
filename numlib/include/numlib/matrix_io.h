// Matrices in the printed text form, delimited text and raw binary.
#pragma once

#include <cstdio>

#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

#define NUMLIB_TEXT_IO(P, M, T)                                                                \
  NUMLIB_API _mutil_errcode P##_print(std::FILE* stream, const M* m, const char* format,       \
                                      int32_t width, mutil_interrupt_context* ctx);            \
  NUMLIB_API _mutil_errcode P##_parse(std::FILE* stream, mutil_interrupt_context* ctx,         \
                                      M* result);                                              \
  NUMLIB_API _mutil_errcode P##_write_ascii(std::FILE* stream, const M* m,                     \
                                            const char* separator, uint16_t width,             \
                                            mutil_interrupt_context* ctx);                     \
  NUMLIB_API _mutil_errcode P##_read_ascii(std::FILE* stream, char separator, char comment,    \
                                           mutil_interrupt_context* ctx, M* result);
NUMLIB_TEXT_IO(matuniv, _univ_mat, _univ_scalar)
NUMLIB_REAL_TYPES(NUMLIB_TEXT_IO)
#undef NUMLIB_TEXT_IO

// The types with typed raw input and output (bytes have their own): X(prefix, record, element).
#define NUMLIB_RAW_IO_TYPES(X)                                                            \
  NUMLIB_U16(X, mat) NUMLIB_S16(X, mat) NUMLIB_U32(X, mat) NUMLIB_S32(X, mat) NUMLIB_FLT(X, mat) \
  NUMLIB_DBL(X, mat)
#define NUMLIB_RAW_IO(P, M, T)                                                                 \
  NUMLIB_API _mutil_errcode P##_write_raw(std::FILE* stream, const M* m, uint8_t big_endian,   \
                                          mutil_interrupt_context* ctx);                       \
  NUMLIB_API _mutil_errcode P##_read_raw(std::FILE* stream, int32_t offset, uint8_t big_endian, \
                                         mutil_interrupt_context* ctx, M* result);
NUMLIB_RAW_IO(matuniv, _univ_mat, _univ_scalar)
NUMLIB_RAW_IO_TYPES(NUMLIB_RAW_IO)
#undef NUMLIB_RAW_IO
NUMLIB_API _mutil_errcode matu8_write_raw(std::FILE* stream, const _u8_mat* m,
                                          mutil_interrupt_context* ctx);
NUMLIB_API _mutil_errcode matu8_read_raw(std::FILE* stream, int32_t offset,
                                         mutil_interrupt_context* ctx, _u8_mat* result);

}  // extern "C"
