// Copies between engine matrices (column-ordered planes) and the library's matrices, library
// error codes as engine message indices, and the engine's standard message table.
#pragma once

#include "numlib/matrix_set.h"
#include "numlib/types.h"
#include "values/records.h"

// These routines carry their argument types in their exported names (C++ linkage).
NUMLIB_API _mutil_errcode matuniv_assign_from_tessary(const sMatrix* engine, _univ_mat* dst);
NUMLIB_API _mutil_errcode matuniv_assign_to_tessary(const _univ_mat* src, sMatrix* engine);
NUMLIB_API _mutil_errcode matset_assign_from_tessary_color(const sMatrix* engine, _mat_set* dst);
NUMLIB_API _mutil_errcode matset_assign_to_tessary_color(const _mat_set* src, sMatrix* engine);
// Column pointers into a plane (all null when the plane is absent); release with free().
NUMLIB_API double** allocRealColArr(const sMatrix* engine);
NUMLIB_API double** allocImagColArr(const sMatrix* engine);

extern "C" {

// Indices of the engine's standard messages.
typedef int32_t _std_errormsg;
NUMLIB_API _std_errormsg mutil_err_translate(_mutil_errcode code);
NUMLIB_API extern const char* const tsd_std_error_messages[58];

NUMLIB_API int32_t DllRegisterServer(void);
NUMLIB_API int32_t DllUnregisterServer(void);

}  // extern "C"
