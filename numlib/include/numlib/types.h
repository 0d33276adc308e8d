// The numeric library's records: typed and universal matrices, element-type and error codes,
// the typed scalar and the interrupt context. Every routine of the library returns an error code.
#pragma once

#include <cstdint>

#include "values/allocator.h"

#ifdef NUMLIB_BUILDING
#define NUMLIB_API __attribute__((visibility("default")))
#else
#define NUMLIB_API
#endif

typedef int32_t _mutil_data_type;
enum : int32_t {
  MUTIL_UINT8 = 0,
  MUTIL_SINT8 = 1,
  MUTIL_UINT16 = 2,
  MUTIL_SINT16 = 3,
  MUTIL_UINT32 = 4,
  MUTIL_SINT32 = 5,
  MUTIL_FLOAT = 6,
  MUTIL_DOUBLE = 7,
  MUTIL_DCOMPLEX = 8,
};

typedef int32_t _mutil_errcode;
enum : int32_t {
  MUTIL_ERR_OK = 0,
  MUTIL_ERR_MEM_ALLOC = 1,
  MUTIL_ERR_NULL_POINTER = 2,
  MUTIL_ERR_ILLEGAL_ADDRESS = 3,
  MUTIL_ERR_ILLEGAL_SIZE = 4,
  MUTIL_ERR_ILLEGAL_TYPE = 5,
  MUTIL_ERR_ILLEGAL_VALUE = 6,
  MUTIL_ERR_ACCESS_BOUNDS = 7,
  MUTIL_ERR_DIVIDE_BY_ZERO = 8,
  MUTIL_ERR_IO = 9,
  MUTIL_ERR_OVERFLOW = 10,
  MUTIL_ERR_INTERRUPT = 11,
  MUTIL_ERR_SINGULAR_MATRIX = 12,
  MUTIL_ERR_NOT_CONVERGING = 13,
  MUTIL_ERR_ROUNDOFF = 14,
  MUTIL_ERR_SINGULARITY = 15,
  MUTIL_ERR_NOT_IMPLEMENTED = 16,
};

// A complex element: real part, then imaginary part.
struct dcomplex {
  double re;
  double im;
};

// A typed matrix: nrow x ncol elements stored row by row; element (i, j) is data[i * ncol + j].
template <class T>
struct mutil_matrix {
  int32_t nrow;
  int32_t ncol;
  int32_t nelem;
  T* data;
};

typedef mutil_matrix<uint8_t> _u8_mat;
typedef mutil_matrix<uint16_t> _u16_mat;
typedef mutil_matrix<int16_t> _s16_mat;
typedef mutil_matrix<uint32_t> _u32_mat;
typedef mutil_matrix<int32_t> _s32_mat;
typedef mutil_matrix<float> _flt_mat;
typedef mutil_matrix<double> _dbl_mat;
typedef mutil_matrix<dcomplex> _cpx_mat;

// The universal matrix: a typed record's fields, then the element-type code.
struct _univ_mat {
  int32_t nrow;
  int32_t ncol;
  int32_t nelem;
  void* data;
  _mutil_data_type type;
};

// A value of one element type.
struct _univ_scalar {
  union {
    uint8_t u8;
    int8_t s8;
    uint16_t u16;
    int16_t s16;
    uint32_t u32;
    int32_t s32;
    float flt;
    double dbl;
    dcomplex cpx;
  } value;
  _mutil_data_type type;
};

// The interrupt context is the function-pack call context; null means never interrupted.
typedef XfnCallContext mutil_interrupt_context;
