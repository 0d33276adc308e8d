// Matrix records: allocation, resizing, release, wrapping and validation.
#pragma once

#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

NUMLIB_API _mutil_errcode matuniv_malloc(_univ_mat* m, int32_t rows, int32_t cols,
                                         _mutil_data_type type);
NUMLIB_API _mutil_errcode matuniv_realloc(_univ_mat* m, int32_t rows, int32_t cols);
NUMLIB_API _mutil_errcode matuniv_free(_univ_mat* m);
NUMLIB_API _mutil_errcode matuniv_validate(const _univ_mat* m);
NUMLIB_API _mutil_errcode matuniv_wrap_data(_univ_mat* m, void* data, int32_t rows, int32_t cols,
                                            _mutil_data_type type);
NUMLIB_API _mutil_errcode matuniv_wrap_matrix(_univ_mat* m, void* typed, _mutil_data_type type);

#define NUMLIB_LIFECYCLE(P, M, T)                                                \
  NUMLIB_API _mutil_errcode P##_malloc(M* m, int32_t rows, int32_t cols);        \
  NUMLIB_API _mutil_errcode P##_realloc(M* m, int32_t rows, int32_t cols);       \
  NUMLIB_API _mutil_errcode P##_free(M* m);                                      \
  NUMLIB_API _mutil_errcode P##_validate(const M* m);
NUMLIB_ALL_TYPES(NUMLIB_LIFECYCLE)
#undef NUMLIB_LIFECYCLE

#define NUMLIB_WRAP(P, M, T) \
  NUMLIB_API _mutil_errcode P##_wrap_data(M* m, T* data, int32_t rows, int32_t cols);
NUMLIB_REAL_TYPES(NUMLIB_WRAP)
#undef NUMLIB_WRAP

}  // extern "C"
