// Band threshold: one value inside [low, high], another outside.
#include "numlib/compare.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

template <class T>
_mutil_errcode threshold(const mutil_matrix<T>* in, double low, double high, T outside, T inside,
                         mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (low > high) return MUTIL_ERR_ILLEGAL_VALUE;
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < in->nelem; ++k) {
    const double x = static_cast<double>(in->data[k]);
    out->data[k] = x >= low && x <= high ? inside : outside;  // NaN: outside
  }
  return Work(ctx).add(3.0 * in->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

// Inputs and outputs of different types: elements read as doubles, values stored as the
// output's type.
_mutil_errcode threshold_mixed(const _univ_mat* in, double low, double high, _univ_scalar outside,
                               _univ_scalar inside, mutil_interrupt_context* ctx,
                               _univ_mat* out) {
  if (in->type == MUTIL_DCOMPLEX || out->type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  if (low > high) return MUTIL_ERR_ILLEGAL_VALUE;
  if (const _mutil_errcode e = matuniv_validate(in)) return e;
  if (const _mutil_errcode e = matuniv_validate(out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  return dispatch_real(in->type, [&](auto itag) {
    using I = typename decltype(itag)::type;
    return dispatch_real(out->type, [&](auto otag) {
      using O = typename decltype(otag)::type;
      const I* src = view<I>(in)->data;
      O* dst = view<O>(out)->data;
      const O yes = scalar_as<O>(inside), no = scalar_as<O>(outside);
      for (int32_t k = 0; k < in->nelem; ++k) {
        const double x = static_cast<double>(src[k]);
        dst[k] = x >= low && x <= high ? yes : no;
      }
      return Work(ctx).add(3.0 * in->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
    });
  });
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matuniv_threshold(const _univ_mat* in, double low, double high,
                                 _univ_scalar outside, _univ_scalar inside,
                                 mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (outside.type != out->type || inside.type != out->type) return MUTIL_ERR_ILLEGAL_TYPE;
  if (in->type != out->type) return threshold_mixed(in, low, high, outside, inside, ctx, out);
  auto run = [&](auto tag) {
    using T = typename decltype(tag)::type;
    return threshold(view<T>(in), low, high, scalar_as<T>(outside), scalar_as<T>(inside), ctx,
                     view<T>(out));
  };
  switch (in->type) {
    NUMLIB_IMAGE_TYPES_OF(NUMLIB_RUN_CASE, mat)
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

#define NUMLIB_THRESHOLD(P, M, T)                                                              \
  _mutil_errcode P##_threshold(const M* in, double low, double high, T outside, T inside,      \
                               mutil_interrupt_context* ctx, M* out) {                         \
    return threshold(in, low, high, outside, inside, ctx, out);                                \
  }
NUMLIB_IMAGE_TYPES_OF(NUMLIB_THRESHOLD, mat)

}  // extern "C"
