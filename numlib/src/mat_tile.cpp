// Block tiling: each a x b block of a matrix becomes one row, and back.
#include <algorithm>

#include "numlib/matrix.h"
#include "numlib/tiling.h"
#include "typed.h"

namespace numlib {
namespace {

template <class T>
_mutil_errcode tile(const mutil_matrix<T>* in, int32_t a, int32_t b, mutil_interrupt_context* ctx,
                    mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (static_cast<const void*>(in->data) == static_cast<const void*>(out->data))
    return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (a <= 0 || b <= 0 || in->nrow < a || in->ncol < b) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t per_row = in->ncol / b, n = per_row * (in->nrow / a);
  if (out->nrow != n || out->ncol != int64_t{a} * b) return MUTIL_ERR_ILLEGAL_SIZE;
  Work work(ctx);
  for (int64_t t = 0; t < n; ++t) {
    const int64_t r0 = a * (t / per_row), c0 = b * (t % per_row);
    T* row = out->data + t * out->ncol;
    for (int64_t i = 0; i < a; ++i)
      std::copy_n(in->data + (r0 + i) * in->ncol + c0, b, row + i * b);
    if (work.add(15.0 * a * b)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

// Output elements outside the whole blocks have no block to come from: they are set to 0.
template <class T>
_mutil_errcode untile(const mutil_matrix<T>* in, int32_t a, int32_t b,
                      mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (static_cast<const void*>(in->data) == static_cast<const void*>(out->data))
    return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (a <= 0 || b <= 0 || out->nrow < a || out->ncol < b) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t per_row = out->ncol / b, block_rows = out->nrow / a;
  if (per_row * block_rows != in->nrow || int64_t{a} * b != in->ncol) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t covered_rows = block_rows * a, covered_cols = per_row * b;
  Work work(ctx);
  for (int64_t i = 0; i < out->nrow; ++i) {
    T* row = out->data + i * out->ncol;
    for (int64_t j = 0; j < out->ncol; ++j) {
      if (i >= covered_rows || j >= covered_cols) {
        row[j] = T{};
        continue;
      }
      row[j] = in->data[((i / a) * per_row + j / b) * in->ncol + b * (i % a) + j % b];
    }
    if (work.add(15.0 * out->ncol)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <bool Tile>
_mutil_errcode universal(const _univ_mat* in, int32_t a, int32_t b, mutil_interrupt_context* ctx,
                         _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  TempMatrix t;
  if (in->type == out->type) {
    t.m = *in;
  } else if (in->type >= MUTIL_FLOAT && in->type <= MUTIL_DCOMPLEX &&
             !(out->type >= MUTIL_FLOAT && out->type <= MUTIL_DCOMPLEX)) {
    return MUTIL_ERR_ILLEGAL_TYPE;
  } else {
    if (const _mutil_errcode e = convert_operand(in, out->type, ctx, t)) return e;
  }
  return dispatch_all(out->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return Tile ? tile(view<T>(&t.m), a, b, ctx, view<T>(out))
                : untile(view<T>(&t.m), a, b, ctx, view<T>(out));
  });
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

NUMLIB_ENTRY_AT(matuniv, tile, _univ_mat, universal<true>)

NUMLIB_ENTRY_AT(matuniv, untile, _univ_mat, universal<false>)

#define NUMLIB_TILE(P, M, T)                                                                 \
  NUMLIB_ENTRY_AT(P, tile, M, tile)                                                          \
  NUMLIB_ENTRY_AT(P, untile, M, untile)
NUMLIB_ALL_TYPES(NUMLIB_TILE)

}  // extern "C"
