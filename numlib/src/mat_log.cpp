// Bitwise operations on unsigned matrices; no conversions between types.
#include <optional>

#include "numlib/compare.h"
#include "typed.h"

namespace numlib {
namespace {

struct And { template <class T> static T apply(T a, T b) { return T(a & b); } };
struct Or { template <class T> static T apply(T a, T b) { return T(a | b); } };
struct Xor { template <class T> static T apply(T a, T b) { return T(a ^ b); } };

template <class F, class T>
_mutil_errcode each(const mutil_matrix<T>* a, const mutil_matrix<T>* b,
                    mutil_interrupt_context* ctx, mutil_matrix<T>* out, F&& f) {
  if (const _mutil_errcode e = validate(a)) return e;
  if (b)
    if (const _mutil_errcode e = validate(b)) return e;
  if (const _mutil_errcode e = validate(out)) return e;
  if (!same_shape(a, out) || (b && !same_shape(b, a))) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < a->nelem; ++k) out->data[k] = f(a->data[k], b ? b->data[k] : T{});
  return Work(ctx).add(3.0 * a->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class Op, class T>
_mutil_errcode binary(const mutil_matrix<T>* a, const mutil_matrix<T>* b,
                      mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  return each(a, b, ctx, out, [](T x, T y) { return Op::apply(x, y); });
}
template <class Op, class T>
_mutil_errcode with_scalar(const mutil_matrix<T>* a, T s, mutil_interrupt_context* ctx,
                           mutil_matrix<T>* out) {
  return each(a, static_cast<const mutil_matrix<T>*>(nullptr), ctx, out,
              [s](T x, T) { return Op::apply(x, s); });
}
template <class T>
_mutil_errcode complement(const mutil_matrix<T>* a, mutil_interrupt_context* ctx,
                          mutil_matrix<T>* out) {
  return each(a, static_cast<const mutil_matrix<T>*>(nullptr), ctx, out,
              [](T x, T) { return T(~x); });
}
// The count is taken modulo 32; counts from the width up give 0.
template <bool Left, class T>
_mutil_errcode shift(const mutil_matrix<T>* a, int32_t count, mutil_interrupt_context* ctx,
                     mutil_matrix<T>* out) {
  const unsigned n = static_cast<unsigned>(count) & 31u;
  return each(a, static_cast<const mutil_matrix<T>*>(nullptr), ctx, out, [n](T x, T) {
    if (n >= sizeof(T) * 8) return T(0);
    return Left ? T(uint32_t(x) << n) : T(uint32_t(x) >> n);
  });
}

template <class F>
_mutil_errcode unsigned_dispatch(int32_t type, F&& run) {
  switch (type) {
    NUMLIB_UNSIGNED_TYPES(NUMLIB_RUN_CASE)
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

// `run` over the unsigned element type of a, once a and out are there and out (and the other
// operand whose element type is given) hold a's element type.
template <class F>
_mutil_errcode over_unsigned(const _univ_mat* a, const _univ_mat* out, F&& run,
                             std::optional<int32_t> other_type = std::nullopt) {
  if (!a || !out) return MUTIL_ERR_NULL_POINTER;
  if (out->type != a->type || (other_type && *other_type != a->type)) return MUTIL_ERR_ILLEGAL_TYPE;
  return unsigned_dispatch(a->type, std::forward<F>(run));
}

template <class Op>
_mutil_errcode binary(const _univ_mat* a, const _univ_mat* b, mutil_interrupt_context* ctx,
                      _univ_mat* out) {
  if (!b) return MUTIL_ERR_NULL_POINTER;
  return over_unsigned(a, out, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return binary<Op>(view<T>(a), view<T>(b), ctx, view<T>(out));
  }, b->type);
}

template <class Op>
_mutil_errcode with_scalar(const _univ_mat* a, _univ_scalar s, mutil_interrupt_context* ctx,
                           _univ_mat* out) {
  return over_unsigned(a, out, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return with_scalar<Op>(view<T>(a), scalar_as<T>(s), ctx, view<T>(out));
  }, s.type);
}

template <bool Left>
_mutil_errcode shift(const _univ_mat* a, int32_t count, mutil_interrupt_context* ctx,
                     _univ_mat* out) {
  return over_unsigned(a, out, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return shift<Left>(view<T>(a), count, ctx, view<T>(out));
  });
}

_mutil_errcode complement(const _univ_mat* a, mutil_interrupt_context* ctx, _univ_mat* out) {
  return over_unsigned(a, out, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return complement(view<T>(a), ctx, view<T>(out));
  });
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

#define NUMLIB_BITS(P, M, T)                                                                 \
  NUMLIB_ENTRY_2(P, bit_and, M, binary<And>)                                                 \
  NUMLIB_ENTRY_2(P, bit_or, M, binary<Or>)                                                   \
  NUMLIB_ENTRY_2(P, bit_xor, M, binary<Xor>)                                                 \
  NUMLIB_ENTRY_1(P, bit_not, M, complement)                                                  \
  NUMLIB_ENTRY_WITH(P, bit_and_scalar, M, T, with_scalar<And>)                               \
  NUMLIB_ENTRY_WITH(P, bit_or_scalar, M, T, with_scalar<Or>)                                 \
  NUMLIB_ENTRY_WITH(P, bit_xor_scalar, M, T, with_scalar<Xor>)                               \
  NUMLIB_ENTRY_WITH(P, bit_shift_left, M, int32_t, shift<true>)                              \
  NUMLIB_ENTRY_WITH(P, bit_shift_right, M, int32_t, shift<false>)
NUMLIB_BITS(matuniv, _univ_mat, _univ_scalar)
NUMLIB_UNSIGNED_TYPES(NUMLIB_BITS)

}  // extern "C"
