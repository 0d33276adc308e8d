// Matrix sets: a dimension list and the universal matrices it indexes.
#include "numlib/matrix.h"
#include "numlib/matrix_set.h"
#include "typed.h"

namespace {

// The product of n sizes, or -1 when it leaves 32 bits or a size is not above 0.
int64_t product_of(int32_t n, const int32_t* dims) {
  int64_t p = 1;
  for (int32_t k = 0; k < n; ++k) {
    if (dims[k] <= 0) return -1;
    p *= dims[k];
    if (p > INT32_MAX) return -1;
  }
  return p;
}

}  // namespace

extern "C" {

_mutil_errcode matset_malloc(_mat_set* set, int32_t ndim, const int32_t* dims) {
  if (!set || !dims) return MUTIL_ERR_NULL_POINTER;
  if (ndim <= 0) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t count = product_of(ndim, dims);
  if (count < 0 || int64_t{ndim} * 4 > INT32_MAX ||
      count * static_cast<int64_t>(sizeof(_univ_mat)) > INT32_MAX)
    return MUTIL_ERR_ILLEGAL_SIZE;
  void* d = nullptr;
  if (const _mutil_errcode e = mutil_malloc(ndim * 4, &d)) return e;
  void* m = nullptr;
  if (const _mutil_errcode e =
          mutil_malloc(static_cast<int32_t>(count * static_cast<int64_t>(sizeof(_univ_mat))), &m)) {
    mutil_free(d, 0);
    return e;
  }
  set->ndim = ndim;
  set->dims = static_cast<int32_t*>(d);
  for (int32_t k = 0; k < ndim; ++k) set->dims[k] = dims[k];
  set->nmat = static_cast<int32_t>(count);
  set->mats = static_cast<_univ_mat*>(m);
  return MUTIL_ERR_OK;
}

_mutil_errcode matset_validate(const _mat_set* set) {
  if (!set) return MUTIL_ERR_NULL_POINTER;
  if (!set->dims || !set->mats) return MUTIL_ERR_NULL_POINTER;
  if (set->ndim <= 0 || set->nmat <= 0) return MUTIL_ERR_ILLEGAL_SIZE;
  int64_t p = 1;
  for (int32_t k = 0; k < set->ndim; ++k) {
    if (set->dims[k] <= 0) return MUTIL_ERR_ILLEGAL_SIZE;
    if (p <= INT32_MAX) p *= set->dims[k];
  }
  return p == set->nmat ? MUTIL_ERR_OK : MUTIL_ERR_ILLEGAL_VALUE;
}

_mutil_errcode matset_malloc_matrices(_mat_set* set, int32_t rows, int32_t cols,
                                      _mutil_data_type type) {
  if (const _mutil_errcode e = matset_validate(set)) return e;
  for (int32_t k = 0; k < set->nmat; ++k) {
    if (const _mutil_errcode e = matuniv_malloc(&set->mats[k], rows, cols, type)) {
      for (int32_t j = 0; j < k; ++j) matuniv_free(&set->mats[j]);
      return e;
    }
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode matset_malloc_matrices_arbitrary_size(_mat_set* set, const _s32_mat* rows,
                                                     const _s32_mat* cols,
                                                     _mutil_data_type type) {
  if (const _mutil_errcode e = matset_validate(set)) return e;
  if (const _mutil_errcode e = numlib::validate(rows)) return e;
  if (const _mutil_errcode e = numlib::validate(cols)) return e;
  if (rows->nelem != cols->nelem || rows->nelem != set->nmat) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < set->nmat; ++k) {
    if (const _mutil_errcode e = matuniv_malloc(&set->mats[k], rows->data[k], cols->data[k], type)) {
      for (int32_t j = 0; j < k; ++j) matuniv_free(&set->mats[j]);
      return e;
    }
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode matset_free_matrices(_mat_set* set) {
  if (const _mutil_errcode e = matset_validate(set)) return e;
  for (int32_t k = 0; k < set->nmat; ++k)
    if (const _mutil_errcode e = matuniv_free(&set->mats[k])) return e;
  return MUTIL_ERR_OK;
}

_mutil_errcode matset_free(_mat_set* set) {
  if (!set) return MUTIL_ERR_NULL_POINTER;
  mutil_free(set->mats, 0);
  set->mats = nullptr;
  set->nmat = 0;
  mutil_free(set->dims, 0);
  set->dims = nullptr;
  set->ndim = 0;
  return MUTIL_ERR_OK;
}

_mutil_errcode matset_resize(int32_t ndim, const int32_t* dims, _mat_set* set) {
  if (const _mutil_errcode e = matset_validate(set)) return e;
  if (!dims) return MUTIL_ERR_NULL_POINTER;
  if (ndim <= 0) return MUTIL_ERR_ILLEGAL_VALUE;
  // Only the product is tested (negative sizes may pair up); it is formed in 64 bits.
  int64_t p = 1;
  for (int32_t k = 0; k < ndim; ++k) {
    p *= dims[k];
    if (p > INT32_MAX || p < -int64_t{INT32_MAX}) return MUTIL_ERR_ILLEGAL_SIZE;
  }
  if (p != set->nmat || int64_t{ndim} * 4 > INT32_MAX) return MUTIL_ERR_ILLEGAL_SIZE;
  void* d = nullptr;
  if (const _mutil_errcode e = mutil_malloc(ndim * 4, &d)) return e;
  auto* copy = static_cast<int32_t*>(d);
  for (int32_t k = 0; k < ndim; ++k) copy[k] = dims[k];
  mutil_free(set->dims, 0);
  set->dims = copy;
  set->ndim = ndim;
  return MUTIL_ERR_OK;
}

_mutil_errcode matset_verify_allsame(const _mat_set* set) {
  if (const _mutil_errcode e = matset_validate(set)) return e;
  const _univ_mat& first = set->mats[0];
  for (int32_t k = 1; k < set->nmat; ++k) {
    const _univ_mat& m = set->mats[k];
    if (m.type != first.type) return MUTIL_ERR_ILLEGAL_TYPE;
    if (m.nrow != first.nrow || m.ncol != first.ncol) return MUTIL_ERR_ILLEGAL_SIZE;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode matset_verify_aresame(const _mat_set* a, const _mat_set* b) {
  if (const _mutil_errcode e = matset_validate(a)) return e;
  if (const _mutil_errcode e = matset_validate(b)) return e;
  if (a->ndim != b->ndim) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < a->ndim; ++k)
    if (a->dims[k] != b->dims[k]) return MUTIL_ERR_ILLEGAL_SIZE;
  if (a->nmat != b->nmat) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < a->nmat; ++k) {
    if (a->mats[k].type != b->mats[k].type) return MUTIL_ERR_ILLEGAL_TYPE;
    if (a->mats[k].nrow != b->mats[k].nrow || a->mats[k].ncol != b->mats[k].ncol)
      return MUTIL_ERR_ILLEGAL_SIZE;
  }
  return MUTIL_ERR_OK;
}

}  // extern "C"
