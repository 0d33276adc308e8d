// Plane interleaving of matrix sets and the weighted blend of two matrices into a set.
#include <cmath>
#include <cstring>

#include "cast_rules.h"
#include "numlib/matrix.h"
#include "numlib/tiling.h"
#include "typed.h"

namespace numlib {
namespace {

// Grid of a one- or two-dimensional set: R rows by C columns of matrices.
bool grid_of(const _mat_set* set, int64_t& r, int64_t& c) {
  if (set->ndim > 2) return false;
  r = set->ndim == 1 ? 1 : set->dims[0];
  c = set->ndim == 1 ? set->nmat : set->dims[1];
  return true;
}

// Copies between the set and the interleaved matrix, in either direction.
template <bool ToMatrix>
_mutil_errcode interleave(const _mat_set* set, _univ_mat* m, mutil_interrupt_context* ctx) {
  int64_t R = 0, C = 0;
  if (!grid_of(set, R, C)) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t p = set->mats[0].nrow, q = set->mats[0].ncol;
  if (m->nrow != R * p || m->ncol != C * q) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < set->nmat; ++k)
    if (const _mutil_errcode e = matuniv_validate(&set->mats[k])) return e;
  const int size = element_size(m->type);
  if (m->type == MUTIL_DCOMPLEX || size == 0) return MUTIL_ERR_ILLEGAL_TYPE;
  auto* big = static_cast<char*>(m->data);
  Work work(ctx);
  for (int64_t r = 0; r < p; ++r)
    for (int64_t c = 0; c < q; ++c)
      for (int64_t i = 0; i < R; ++i) {
        for (int64_t j = 0; j < C; ++j) {
          char* cell = big + ((r * R + i) * m->ncol + c * C + j) * size;
          char* own = static_cast<char*>(set->mats[i * C + j].data) + (r * q + c) * size;
          if (ToMatrix) std::memcpy(cell, own, size);
          else std::memcpy(own, cell, size);
        }
        if (work.add(11.0 * double(C))) return MUTIL_ERR_INTERRUPT;
      }
  return MUTIL_ERR_OK;
}

template <class T>
T blend(double v) {
  if constexpr (std::is_integral_v<T>) {
    const double lo = double(range_low<T>()), hi = double(range_high<T>());
    if (v > hi) v = hi;
    if (!(v > lo)) v = lo;  // NaN too
    return static_cast<T>(std::floor(v + 0.5) > hi ? hi : std::floor(v + 0.5));
  } else {
    return static_cast<T>(v);
  }
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matset_tile(const _mat_set* set, mutil_interrupt_context* ctx, _univ_mat* out) {
  if (const _mutil_errcode e = matset_verify_allsame(set)) return e;
  if (const _mutil_errcode e = matuniv_validate(out)) return e;
  if (out->type != set->mats[0].type) return MUTIL_ERR_ILLEGAL_TYPE;
  return interleave<true>(set, out, ctx);
}

_mutil_errcode matset_untile(const _univ_mat* in, mutil_interrupt_context* ctx, _mat_set* set) {
  if (const _mutil_errcode e = matset_verify_allsame(set)) return e;
  if (const _mutil_errcode e = matuniv_validate(in)) return e;
  if (in->type != set->mats[0].type) return MUTIL_ERR_ILLEGAL_TYPE;
  return interleave<false>(set, const_cast<_univ_mat*>(in), ctx);
}

_mutil_errcode matset_interpolate(const _univ_mat* a, const _univ_mat* b,
                                  const _univ_mat* weights, mutil_interrupt_context* ctx,
                                  _mat_set* set) {
  if (const _mutil_errcode e = matset_verify_allsame(set)) return e;
  if (const _mutil_errcode e = matuniv_validate(a)) return e;
  if (const _mutil_errcode e = matuniv_validate(b)) return e;
  const _univ_mat& m0 = set->mats[0];
  if (a->type != b->type || a->type != m0.type) return MUTIL_ERR_ILLEGAL_TYPE;
  if (!same_shape(a, b) || !same_shape(a, &m0)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (const _mutil_errcode e = matuniv_validate(weights)) return e;
  if (weights->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (weights->ncol != 1 || weights->nrow != set->nmat || set->ndim != 1)
    return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < set->nmat; ++k)
    if (const _mutil_errcode e = matuniv_validate(&set->mats[k])) return e;
  const auto* w = static_cast<const double*>(weights->data);
  return dispatch_real(a->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    const T* av = view<T>(a)->data;
    const T* bv = view<T>(b)->data;
    double mark = 0;
    for (int32_t k = 0; k < set->nmat; ++k) {
      T* out = view<T>(&set->mats[k])->data;
      for (int32_t i = 0; i < a->nelem; ++i)
        out[i] = blend<T>((1 - w[k]) * static_cast<double>(bv[i]) + w[k] * static_cast<double>(av[i]));
      const double count = 20.0 * (k + 1);
      if (count > mark && mutil_interrupt(count, &mark, ctx)) return MUTIL_ERR_INTERRUPT;
    }
    return MUTIL_ERR_OK;
  });
}

}  // extern "C"
