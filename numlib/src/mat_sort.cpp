// Index sort and selection, gather permutation, sort and row lookup.
#include "numlib/matrix.h"
#include "numlib/sort.h"
#include "sort_kernels.h"
#include "summ_kernels.h"

namespace numlib {
namespace {

template <class T>
_mutil_errcode permute(const mutil_matrix<T>* data, const _s32_mat* perm,
                       mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(data, out, perm)) return e;
  if (!same_shape(perm, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < out->nelem; ++k) {
    const int32_t p = perm->data[k];
    if (p < 0 || p >= data->nelem) return MUTIL_ERR_ILLEGAL_VALUE;
    out->data[k] = data->data[p];
  }
  return Work(ctx).add(2.0 * out->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class I, class T>
_mutil_errcode lookup_rows(const mutil_matrix<T>* table, const mutil_matrix<I>* index,
                           mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(table, out, index)) return e;
  if (out->nrow < index->nelem || out->ncol != table->ncol) return MUTIL_ERR_ILLEGAL_SIZE;
  if (index->ncol != 1 && index->nrow != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  I lo{}, hi{};
  if (const _mutil_errcode e = range(index, ctx, &lo, &hi)) return e;
  if (uint64_t{hi} >= uint64_t(table->nrow)) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t cols = table->ncol;
  Work work(ctx);
  for (int32_t k = 0; k < index->nelem; ++k) {
    const T* from = table->data + int64_t{index->data[k]} * cols;
    std::copy(from, from + cols, out->data + int64_t{k} * cols);
    if (work.add(4.0 * double(cols))) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode table_lookup(const mutil_matrix<T>* table, const _univ_mat* index,
                            mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = matuniv_validate(index)) return e;
  switch (index->type) {
    case MUTIL_UINT32: return lookup_rows(table, view<uint32_t>(index), ctx, out);
    case MUTIL_UINT16: return lookup_rows(table, view<uint16_t>(index), ctx, out);
    case MUTIL_UINT8: return lookup_rows(table, view<uint8_t>(index), ctx, out);
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matuniv_sort_index_partial(const _univ_mat* data, const _univ_mat* positions,
                                          mutil_interrupt_context* ctx, _univ_mat* index) {
  if (!data || !index) return MUTIL_ERR_NULL_POINTER;
  if (index->type != MUTIL_SINT32 || (positions && positions->type != MUTIL_SINT32))
    return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_real(data->type, [&](auto tag) {
    return sort_index_partial(view<typename decltype(tag)::type>(data),
                              positions ? view<int32_t>(positions) : nullptr, ctx,
                              view<int32_t>(index));
  });
}

_mutil_errcode matuniv_permute(const _univ_mat* data, const _univ_mat* perm,
                               mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!data || !perm || !out) return MUTIL_ERR_NULL_POINTER;
  if (perm->type != MUTIL_SINT32 || data->type != out->type) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_real(data->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return permute(view<T>(data), view<int32_t>(perm), ctx, view<T>(out));
  });
}

_mutil_errcode matuniv_sort(const _univ_mat* data, mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!data) return MUTIL_ERR_NULL_POINTER;
  _univ_mat index{};
  if (const _mutil_errcode e = matuniv_malloc(&index, data->nrow, data->ncol, MUTIL_SINT32))
    return e;
  _mutil_errcode e = matuniv_sort_index_partial(data, nullptr, ctx, &index);
  if (e == MUTIL_ERR_OK) e = matuniv_permute(data, &index, ctx, out);
  matuniv_free(&index);
  return e;
}

_mutil_errcode matuniv_table_lookup(const _univ_mat* table, const _univ_mat* index,
                                    mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!table || !index || !out) return MUTIL_ERR_NULL_POINTER;
  if (out->type != table->type) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_real(table->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return table_lookup(view<T>(table), index, ctx, view<T>(out));
  });
}

#define NUMLIB_SORT(P, M, T)                                                                 \
  _mutil_errcode P##_sort_index_partial(const M* data, const _s32_mat* positions,            \
                                        mutil_interrupt_context* ctx, _s32_mat* index) {     \
    return sort_index_partial(data, positions, ctx, index);                                  \
  }                                                                                          \
  _mutil_errcode P##_permute(const M* data, const _s32_mat* permutation,                     \
                             mutil_interrupt_context* ctx, M* out) {                         \
    return permute(data, permutation, ctx, out);                                             \
  }                                                                                          \
  _mutil_errcode P##_table_lookup(const M* table, const _univ_mat* index,                    \
                                  mutil_interrupt_context* ctx, M* out) {                    \
    return table_lookup(table, index, ctx, out);                                             \
  }
NUMLIB_REAL_TYPES(NUMLIB_SORT)

}  // extern "C"
