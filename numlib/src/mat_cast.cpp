// Element-type casts.
#include <limits>

#include "cast_rules.h"
#include "numlib/assign.h"
#include "numlib/cast.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

template <class S, class D>
_mutil_errcode cast(const mutil_matrix<S>* src, bool clip, mutil_interrupt_context* ctx,
                    mutil_matrix<D>* dst) {
  if (const _mutil_errcode e = validate_all(src, dst)) return e;
  if (!same_shape(src, dst)) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t i = 0; i < src->nelem; ++i)
    if (!convert_element(src->data[i], clip, dst->data[i])) return MUTIL_ERR_OVERFLOW;
  return Work(ctx).add(cast_weight<S, D>() * src->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

// Pairs that have a typed cast: real to real, float and double to complex, complex to double.
template <class S, class D>
constexpr bool has_cast() {
  if constexpr (std::is_same_v<S, D>) return false;
  else if constexpr (std::is_same_v<D, dcomplex>) return std::is_floating_point_v<S>;
  else if constexpr (std::is_same_v<S, dcomplex>) return std::is_same_v<D, double>;
  else return true;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matuniv_cast(const _univ_mat* src, uint8_t clip, mutil_interrupt_context* ctx,
                            _univ_mat* dst) {
  if (!src || !dst) return MUTIL_ERR_NULL_POINTER;
  if (src->type == dst->type) return matuniv_assign(src, ctx, dst);
  return dispatch_all(src->type, [&](auto s) {
    return dispatch_all(dst->type, [&](auto d) -> _mutil_errcode {
      using S = typename decltype(s)::type;
      using D = typename decltype(d)::type;
      if constexpr (has_cast<S, D>()) {
        return cast(view<S>(src), clip != 0, ctx, view<D>(dst));
      } else {
        return MUTIL_ERR_ILLEGAL_TYPE;
      }
    });
  });
}

#define NUMLIB_CAST_CLIP(S, SM, D, DM)                                                   \
  _mutil_errcode S##_cast_to_##D(const SM* src, uint8_t clip,                            \
                                 mutil_interrupt_context* ctx, DM* dst) {                \
    return cast(src, clip != 0, ctx, dst);                                               \
  }
#define NUMLIB_CAST_EXACT(S, SM, D, DM)                                                  \
  _mutil_errcode S##_cast_to_##D(const SM* src, mutil_interrupt_context* ctx, DM* dst) { \
    return cast(src, false, ctx, dst);                                                   \
  }
#include "numlib/cast_pairs.def"

_mutil_errcode matdbl_to_complex(const _dbl_mat* re, const _dbl_mat* im,
                                 mutil_interrupt_context* ctx, _cpx_mat* dst) {
  if (const _mutil_errcode e = validate(dst)) return e;
  if (!re && !im) return MUTIL_ERR_NULL_POINTER;
  Work work(ctx);
  if (re) {
    if ((im && !same_shape(im, re)) || !same_shape(re, dst)) return MUTIL_ERR_ILLEGAL_SIZE;
    for (int32_t k = 0; k < dst->nelem; ++k) dst->data[k].re = re->data[k];
  } else {
    for (int32_t k = 0; k < dst->nelem; ++k) dst->data[k].re = 0;
  }
  if (work.add(dst->nelem)) return MUTIL_ERR_INTERRUPT;
  if (im) {
    if (!same_shape(im, dst)) return MUTIL_ERR_ILLEGAL_SIZE;
    for (int32_t k = 0; k < dst->nelem; ++k) dst->data[k].im = im->data[k];
  } else {
    for (int32_t k = 0; k < dst->nelem; ++k) dst->data[k].im = 0;
  }
  return work.add(2.0 * dst->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode matcpx_to_double(const _cpx_mat* src, mutil_interrupt_context* ctx, _dbl_mat* re,
                                _dbl_mat* im) {
  if (const _mutil_errcode e = validate(src)) return e;
  if (!re && !im) return MUTIL_ERR_NULL_POINTER;
  // Both polls count 2 units an element afresh against one mark.
  double mark = 0;
  const double units = 2.0 * src->nelem;
  if (re) {
    if (!same_shape(re, src)) return MUTIL_ERR_ILLEGAL_SIZE;
    for (int32_t k = 0; k < src->nelem; ++k) re->data[k] = src->data[k].re;
    if (units > mark && mutil_interrupt(units, &mark, ctx)) return MUTIL_ERR_INTERRUPT;
  }
  if (im) {
    if (!same_shape(im, src)) return MUTIL_ERR_ILLEGAL_SIZE;
    for (int32_t k = 0; k < src->nelem; ++k) im->data[k] = src->data[k].im;
    if (units > mark && mutil_interrupt(units, &mark, ctx)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

}  // extern "C"

namespace numlib {

_mutil_errcode convert_operand(const _univ_mat* in, int32_t type, mutil_interrupt_context* ctx,
                               TempMatrix& out) {
  if (in->type == type) {
    out.m = *in;  // borrowed: the typed routine validates it
    return MUTIL_ERR_OK;
  }
  const bool integer_target = type >= MUTIL_UINT8 && type <= MUTIL_SINT32;
  if (integer_target && in->type >= MUTIL_FLOAT && in->type <= MUTIL_DCOMPLEX)
    return MUTIL_ERR_ILLEGAL_TYPE;
  if (const _mutil_errcode e = matuniv_malloc(&out.m, in->nrow, in->ncol, type)) return e;
  out.owned = true;
  return matuniv_cast(in, 0, ctx, &out.m);
}

}  // namespace numlib
