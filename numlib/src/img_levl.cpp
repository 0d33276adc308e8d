// Grey-level mappings through level tables: histogram equalisation and the nearest of given or
// of equally spaced levels.
#include <algorithm>
#include <cmath>
#include <limits>

#include "numlib/cast.h"
#include "numlib/image_classify.h"
#include "numlib/image_points.h"
#include "numlib/matrix.h"
#include "numlib/sort.h"
#include "sig_buffer.h"
#include "typed.h"

namespace numlib {
namespace {

// The pixels as an N x 1 double column: a view of double data, else a converted copy.
_mutil_errcode double_column(const _univ_mat* src, mutil_interrupt_context* ctx, TempMatrix& out) {
  if (src->type == MUTIL_DOUBLE) {
    out.m = {src->nelem, 1, src->nelem, src->data, MUTIL_DOUBLE};
    return MUTIL_ERR_OK;
  }
  if (const _mutil_errcode e = matuniv_malloc(&out.m, src->nrow, src->ncol, MUTIL_DOUBLE)) return e;
  out.owned = true;
  if (const _mutil_errcode e = matuniv_cast(src, 0, ctx, &out.m)) return e;
  out.m.nrow = src->nelem;
  out.m.ncol = 1;
  return MUTIL_ERR_OK;
}

// Smallest and largest pixel as doubles, widened by a half for integer types.
_mutil_errcode level_range(const _univ_mat* src, double* lo, double* hi) {
  return dispatch_real(src->type, [&](auto tag) -> _mutil_errcode {
    using T = typename decltype(tag)::type;
    const T* d = static_cast<const T*>(src->data);
    double a = double(d[0]), b = double(d[0]);
    for (int32_t i = 1; i < src->nelem; ++i) {
      a = std::min(a, double(d[i]));
      b = std::max(b, double(d[i]));
    }
    if constexpr (std::is_integral_v<T>) {
      a -= 0.5;
      b += 0.5;
    }
    *lo = a;
    *hi = b;
    return MUTIL_ERR_OK;
  });
}

// nlevels bin centres over [lo, hi].
_mutil_errcode centres(double lo, double hi, int nlevels, TempMatrix& out) {
  if (const _mutil_errcode e = matuniv_malloc(&out.m, nlevels, 1, MUTIL_DOUBLE)) return e;
  out.owned = true;
  const double step = (hi - lo) / nlevels;
  for (int i = 0; i < nlevels; ++i) static_cast<double*>(out.m.data)[i] = lo + (2 * i + 1) * step * 0.5;
  return MUTIL_ERR_OK;
}

// The nearest centre of every pixel (u32 indices, N x 1).
_mutil_errcode level_indices(const _univ_mat* src, const _univ_mat* levels,
                             mutil_interrupt_context* ctx, TempMatrix& indices) {
  TempMatrix column;
  if (const _mutil_errcode e = double_column(src, ctx, column)) return e;
  if (const _mutil_errcode e = matuniv_malloc(&indices.m, src->nelem, 1, MUTIL_UINT32)) return e;
  indices.owned = true;
  return clsuniv_scalar_quantize_linear(&column.m, levels, ctx, &indices.m);
}

// dst[i] = table[index[i]], the table's doubles rounded to dst's type (10 out of its range).
_mutil_errcode write_levels(const double* table, int32_t n, const uint32_t* index, _univ_mat* dst) {
  return dispatch_real(dst->type, [&](auto tag) -> _mutil_errcode {
    using T = typename decltype(tag)::type;
    Buffer<T> converted;
    if (const _mutil_errcode e = converted.alloc(n)) return e;
    for (int32_t k = 0; k < n; ++k) {
      if constexpr (std::is_integral_v<T>) {
        const double v = std::floor(table[k] + 0.5);
        if (!(v >= double(std::numeric_limits<T>::lowest()) && v <= double(std::numeric_limits<T>::max())))
          return MUTIL_ERR_OVERFLOW;
        converted[k] = static_cast<T>(v);
      } else {
        converted[k] = static_cast<T>(table[k]);
      }
    }
    T* out = static_cast<T*>(dst->data);
    for (int32_t i = 0; i < dst->nelem; ++i) out[i] = converted[index[i]];
    return MUTIL_ERR_OK;
  });
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_histogram_equalize(const _univ_mat* src, int nlevels,
                                          mutil_interrupt_context* ctx, _univ_mat* dst) {
  if (const _mutil_errcode e = matuniv_validate(dst)) return e;
  if (const _mutil_errcode e = matuniv_validate(src)) return e;
  if (nlevels <= 0 || src->nrow != dst->nrow || src->ncol != dst->ncol) return MUTIL_ERR_ILLEGAL_VALUE;
  if (dst->type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  double lo = 0, hi = 0;
  if (const _mutil_errcode e = level_range(src, &lo, &hi)) return e;
  TempMatrix centre, index, hist;
  if (const _mutil_errcode e = centres(lo, hi, nlevels, centre)) return e;
  if (const _mutil_errcode e = level_indices(src, &centre.m, ctx, index)) return e;
  if (const _mutil_errcode e = matuniv_malloc(&hist.m, nlevels, 1, MUTIL_UINT32)) return e;
  hist.owned = true;
  if (const _mutil_errcode e = matuniv_histogram(src, lo, hi, 1, ctx, &hist.m)) return e;
  // Level k maps to lo + D (C[k-1] + C[k]) / 2N, C the cumulative counts.
  const uint32_t* h = static_cast<const uint32_t*>(hist.m.data);
  double* table = static_cast<double*>(centre.m.data);
  const double d = hi - lo, n = src->nelem;
  double below = 0;
  for (int k = 0; k < nlevels; ++k) {
    const double upto = below + h[k];
    table[k] = lo + d * (below + upto) / (2 * n);
    below = upto;
  }
  return write_levels(table, nlevels, static_cast<const uint32_t*>(index.m.data), dst);
}

_mutil_errcode imguniv_map_discrete(const _univ_mat* src, const _univ_mat* levels,
                                    mutil_interrupt_context* ctx, _univ_mat* dst) {
  if (const _mutil_errcode e = matuniv_validate(levels)) return e;
  if (const _mutil_errcode e = matuniv_validate(src)) return e;
  if (const _mutil_errcode e = matuniv_validate(dst)) return e;
  if (levels->ncol != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  if (levels->type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  TempMatrix sorted;
  if (const _mutil_errcode e = matuniv_malloc(&sorted.m, levels->nrow, 1, levels->type)) return e;
  sorted.owned = true;
  if (const _mutil_errcode e = matuniv_sort(levels, ctx, &sorted.m)) return e;
  if (src->nrow != dst->nrow || src->ncol != dst->ncol) return MUTIL_ERR_ILLEGAL_SIZE;
  if (src->type != levels->type || dst->type != levels->type) return MUTIL_ERR_ILLEGAL_TYPE;
  TempMatrix index;
  if (const _mutil_errcode e = matuniv_malloc(&index.m, src->nelem, 1, MUTIL_UINT32)) return e;
  index.owned = true;
  const _univ_mat column{src->nelem, 1, src->nelem, src->data, src->type};
  if (const _mutil_errcode e = clsuniv_scalar_quantize_linear(&column, &sorted.m, ctx, &index.m))
    return e;
  const uint32_t* idx = static_cast<const uint32_t*>(index.m.data);
  return dispatch_real(dst->type, [&](auto tag) -> _mutil_errcode {
    using T = typename decltype(tag)::type;
    const T* table = static_cast<const T*>(sorted.m.data);
    T* out = static_cast<T*>(dst->data);
    for (int32_t i = 0; i < dst->nelem; ++i) out[i] = table[idx[i]];
    return MUTIL_ERR_OK;
  });
}

_mutil_errcode imguniv_map_discrete_uniform(const _univ_mat* src, int nlevels,
                                            mutil_interrupt_context* ctx, _univ_mat* dst) {
  if (const _mutil_errcode e = matuniv_validate(src)) return e;
  if (const _mutil_errcode e = matuniv_validate(dst)) return e;
  if (src->nrow != dst->nrow || src->ncol != dst->ncol) return MUTIL_ERR_ILLEGAL_SIZE;
  if (nlevels <= 0) return MUTIL_ERR_ILLEGAL_VALUE;
  if (dst->type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  double lo = 0, hi = 0;
  if (const _mutil_errcode e = level_range(src, &lo, &hi)) return e;
  TempMatrix centre, index;
  if (const _mutil_errcode e = centres(lo, hi, nlevels, centre)) return e;
  if (const _mutil_errcode e = level_indices(src, &centre.m, ctx, index)) return e;
  return write_levels(static_cast<const double*>(centre.m.data), nlevels,
                      static_cast<const uint32_t*>(index.m.data), dst);
}

}  // extern "C"
