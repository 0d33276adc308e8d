// Matrix records: allocation, resizing, release, wrapping and validation.
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {

int element_size(int32_t type) {
  switch (type) {
    case MUTIL_UINT8: return 1;
    case MUTIL_UINT16:
    case MUTIL_SINT16: return 2;
    case MUTIL_UINT32:
    case MUTIL_SINT32:
    case MUTIL_FLOAT: return 4;
    case MUTIL_DOUBLE: return 8;
    case MUTIL_DCOMPLEX: return 16;
    default: return 0;
  }
}

namespace {

template <class T>
_mutil_errcode typed_realloc(mutil_matrix<T>* m, int32_t rows, int32_t cols) {
  if (const _mutil_errcode err = validate(m)) return err;
  if (rows <= 0 || cols <= 0) return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t bytes = storage_bytes(rows, cols, sizeof(T));
  if (bytes == 0) return MUTIL_ERR_ILLEGAL_SIZE;
  void* block = m->data;
  const _mutil_errcode err =
      mutil_realloc(&block, bytes, static_cast<int32_t>(m->nelem * sizeof(T)));
  // A refused resize keeps the old storage and the old counts.
  if (err) return err;
  m->nrow = rows;
  m->ncol = cols;
  m->nelem = rows * cols;
  m->data = static_cast<T*>(block);
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode typed_wrap(mutil_matrix<T>* m, T* data, int32_t rows, int32_t cols) {
  if (!m) return MUTIL_ERR_NULL_POINTER;
  m->nrow = rows;
  m->nelem = rows * cols;
  m->ncol = cols;
  m->data = data;
  return validate(m);
}

// The storage group of a code: one typed routine serves codes of one element size.
template <class F>
_mutil_errcode by_size(int32_t type, F&& f) {
  switch (type) {
    case MUTIL_UINT8: return f(Tag<uint8_t>{});
    case MUTIL_UINT16:
    case MUTIL_SINT16: return f(Tag<int16_t>{});
    case MUTIL_UINT32:
    case MUTIL_SINT32:
    case MUTIL_FLOAT: return f(Tag<float>{});
    case MUTIL_DOUBLE: return f(Tag<double>{});
    case MUTIL_DCOMPLEX: return f(Tag<dcomplex>{});
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

}  // namespace

TempMatrix::~TempMatrix() {
  if (owned) matuniv_free(&m);
}

}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matuniv_malloc(_univ_mat* m, int32_t rows, int32_t cols, _mutil_data_type type) {
  if (!m) return MUTIL_ERR_NULL_POINTER;
  m->type = type;
  return by_size(type, [&](auto tag) {
    return typed_malloc(view<typename decltype(tag)::type>(m), rows, cols);
  });
}

_mutil_errcode matuniv_realloc(_univ_mat* m, int32_t rows, int32_t cols) {
  if (!m) return MUTIL_ERR_NULL_POINTER;
  return by_size(m->type, [&](auto tag) {
    return typed_realloc(view<typename decltype(tag)::type>(m), rows, cols);
  });
}

_mutil_errcode matuniv_free(_univ_mat* m) {
  if (!m) return MUTIL_ERR_OK;
  return by_size(m->type,
                 [&](auto tag) { return typed_free(view<typename decltype(tag)::type>(m)); });
}

_mutil_errcode matuniv_validate(const _univ_mat* m) {
  if (!m) return MUTIL_ERR_NULL_POINTER;
  if (m->type == MUTIL_SINT8 || m->type < 0 || m->type > MUTIL_DCOMPLEX)
    return MUTIL_ERR_ILLEGAL_TYPE;
  return validate(m);
}

_mutil_errcode matuniv_wrap_data(_univ_mat* m, void* data, int32_t rows, int32_t cols,
                                 _mutil_data_type type) {
  if (!m || !data) return MUTIL_ERR_NULL_POINTER;
  m->type = type;
  if (static_cast<uint32_t>(type) > MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_VALUE;
  m->data = data;
  m->ncol = cols;
  m->nrow = rows;
  m->nelem = rows * cols;
  return MUTIL_ERR_OK;
}

_mutil_errcode matuniv_wrap_matrix(_univ_mat* m, void* typed, _mutil_data_type type) {
  if (!m || !typed) return MUTIL_ERR_NULL_POINTER;
  m->type = type;
  if (static_cast<uint32_t>(type) > MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_VALUE;
  const auto* t = static_cast<const mutil_matrix<uint8_t>*>(typed);
  m->nrow = t->nrow;
  m->ncol = t->ncol;
  m->nelem = t->nelem;
  m->data = t->data;
  return MUTIL_ERR_OK;
}

#define NUMLIB_LIFECYCLE(P, M, S)                                                        \
  _mutil_errcode P##_malloc(M* m, int32_t rows, int32_t cols) {                          \
    return typed_malloc(view<S>(m), rows, cols);                                         \
  }                                                                                      \
  _mutil_errcode P##_realloc(M* m, int32_t rows, int32_t cols) {                         \
    return typed_realloc(view<S>(m), rows, cols);                                        \
  }                                                                                      \
  _mutil_errcode P##_free(M* m) { return typed_free(view<S>(m)); }                       \
  _mutil_errcode P##_validate(const M* m) { return validate(m); }
NUMLIB_ALL_TYPES(NUMLIB_LIFECYCLE)
#undef NUMLIB_LIFECYCLE

#define NUMLIB_WRAP(P, M, T) \
  _mutil_errcode P##_wrap_data(M* m, T* data, int32_t rows, int32_t cols) { \
    return typed_wrap(m, data, rows, cols);                                  \
  }
NUMLIB_REAL_TYPES(NUMLIB_WRAP)
#undef NUMLIB_WRAP

}  // extern "C"
