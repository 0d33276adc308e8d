// Typed copies and fills, used by the other families.
#pragma once

#include <cstring>

#include "typed.h"

namespace numlib {

template <class T>
_mutil_errcode assign(const mutil_matrix<T>* in, mutil_interrupt_context* ctx,
                      mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (in->data == out->data) return MUTIL_ERR_OK;
  std::memmove(out->data, in->data, sizeof(T) * static_cast<size_t>(in->nelem));
  return Work(ctx).add(in->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode assign_scalar(T value, mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate(out)) return e;
  for (int32_t k = 0; k < out->nelem; ++k) out->data[k] = value;
  return Work(ctx).add(2.0 * out->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode assign_submat(const mutil_matrix<T>* in, int32_t r0, int32_t c0,
                             mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (r0 < 0 || int64_t{out->nrow} < int64_t{r0} + in->nrow || c0 < 0 ||
      int64_t{out->ncol} < int64_t{c0} + in->ncol)
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (in->data == out->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  Work work(ctx);
  for (int32_t i = 0; i < in->nrow; ++i) {
    std::memcpy(out->data + int64_t{r0 + i} * out->ncol + c0, in->data + int64_t{i} * in->ncol,
                sizeof(T) * static_cast<size_t>(in->ncol));
    if (work.add(8.0 * in->ncol)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

}  // namespace numlib
