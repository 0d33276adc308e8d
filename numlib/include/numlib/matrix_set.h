// Matrix sets: a dimension list and the universal matrices it indexes.
#pragma once

#include "numlib/types.h"

struct _mat_set {
  int32_t ndim;
  int32_t* dims;
  int32_t nmat;
  _univ_mat* mats;
};

extern "C" {

NUMLIB_API _mutil_errcode matset_malloc(_mat_set* set, int32_t ndim, const int32_t* dims);
NUMLIB_API _mutil_errcode matset_malloc_matrices(_mat_set* set, int32_t rows, int32_t cols,
                                                 _mutil_data_type type);
NUMLIB_API _mutil_errcode matset_malloc_matrices_arbitrary_size(_mat_set* set,
                                                                const _s32_mat* rows,
                                                                const _s32_mat* cols,
                                                                _mutil_data_type type);
NUMLIB_API _mutil_errcode matset_free_matrices(_mat_set* set);
NUMLIB_API _mutil_errcode matset_free(_mat_set* set);
NUMLIB_API _mutil_errcode matset_resize(int32_t ndim, const int32_t* dims, _mat_set* set);
NUMLIB_API _mutil_errcode matset_validate(const _mat_set* set);
NUMLIB_API _mutil_errcode matset_verify_allsame(const _mat_set* set);
NUMLIB_API _mutil_errcode matset_verify_aresame(const _mat_set* a, const _mat_set* b);

}  // extern "C"
