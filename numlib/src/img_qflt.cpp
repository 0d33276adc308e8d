// The masked quantile (rank) filter: every pixel replaced by a quantile of its neighbourhood.
#include <algorithm>
#include <cmath>

#include "numlib/image_points.h"
#include "sig_buffer.h"
#include "typed.h"

namespace numlib {
namespace {

template <class T>
_mutil_errcode filter_quantile(const mutil_matrix<T>* src, const _u8_mat* mask, int origin_row,
                               int origin_col, double p, mutil_interrupt_context* ctx,
                               mutil_matrix<T>* dst) {
  if (const _mutil_errcode e = validate_all(src, mask, dst)) return e;
  if (!same_shape(src, dst)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (src->data == dst->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (origin_row < 0 || origin_col < 0 || origin_row >= mask->nrow || origin_col >= mask->ncol ||
      !(p >= 0 && p <= 1))
    return MUTIL_ERR_ILLEGAL_VALUE;
  Buffer<T> window;
  if (const _mutil_errcode e = window.alloc(mask->nelem)) return e;
  Work work(ctx);
  for (int32_t r = 0; r < src->nrow; ++r) {
    for (int32_t c = 0; c < src->ncol; ++c) {
      int32_t n = 0;
      for (int32_t i = 0; i < mask->nrow; ++i) {
        const int64_t sr = int64_t{r} + i - origin_row;
        if (sr < 0 || sr >= src->nrow) continue;
        for (int32_t j = 0; j < mask->ncol; ++j) {
          const int64_t sc = int64_t{c} + j - origin_col;
          if (mask->data[int64_t{i} * mask->ncol + j] == 0 || sc < 0 || sc >= src->ncol) continue;
          window[n++] = src->data[sr * src->ncol + sc];
        }
      }
      if (n == 0) return MUTIL_ERR_ILLEGAL_VALUE;
      std::sort(window.get(), window.get() + n);
      const double a = (n - 1) * p;
      const int32_t lo = std::clamp(static_cast<int32_t>(std::floor(a)), 0, n - 1);
      const int32_t hi = std::min(lo + 1, n - 1);
      const double q = double(window[lo]) * (1 - (a - lo)) + double(window[hi]) * (a - lo);
      dst->data[int64_t{r} * src->ncol + c] = static_cast<T>(std::is_integral_v<T> ? std::trunc(q) : q);
      if (work.add(12)) return MUTIL_ERR_INTERRUPT;
    }
  }
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_filter_quantile(const _univ_mat* src, const _univ_mat* mask, int origin_row,
                                       int origin_col, double p, mutil_interrupt_context* ctx,
                                       _univ_mat* dst) {
  if (!src || !mask || !dst) return MUTIL_ERR_NULL_POINTER;
  if (src->type != dst->type || mask->type != MUTIL_UINT8) return MUTIL_ERR_ILLEGAL_TYPE;
  const auto* m = view<uint8_t>(mask);
  auto run = [&](auto tag) {
    using T = typename decltype(tag)::type;
    return filter_quantile(view<T>(src), m, origin_row, origin_col, p, ctx, view<T>(dst));
  };
  switch (src->type) {
    NUMLIB_IMAGE_TYPES(NUMLIB_RUN_CASE)
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

#define NUMLIB_QUANTILE_TYPED(P, M, T)                                                       \
  _mutil_errcode P##_filter_quantile(const M* src, const _u8_mat* mask, int origin_row,      \
                                     int origin_col, double p, mutil_interrupt_context* ctx, \
                                     M* dst) {                                               \
    return filter_quantile(src, mask, origin_row, origin_col, p, ctx, dst);                  \
  }
NUMLIB_IMAGE_TYPES(NUMLIB_QUANTILE_TYPED)

}  // extern "C"
