// Element-wise minimum and maximum, equality counts.
#include "numlib/compare.h"
#include "typed.h"

namespace numlib {
namespace {

// Unordered pairs give the second operand; equal values the first.
template <class T>
T smaller(T a, T b) {
  return a <= b ? a : b;
}
template <class T>
T larger(T a, T b) {
  return a >= b ? a : b;
}
// Floating values are equal unless one is less or greater: an unordered pair is equal.
template <class T>
bool equal(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) return !(a < b) && !(a > b);
  else return a == b;
}

template <bool Max, class T>
_mutil_errcode extreme(const mutil_matrix<T>* a, const mutil_matrix<T>* b,
                       mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(a, b, out)) return e;
  if (!same_shape(a, out) || !same_shape(b, a)) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < a->nelem; ++k)
    out->data[k] = Max ? larger(a->data[k], b->data[k]) : smaller(a->data[k], b->data[k]);
  return Work(ctx).add(3.0 * a->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode number_equal(const mutil_matrix<T>* a, const mutil_matrix<T>* b,
                            mutil_interrupt_context* ctx, int32_t* count) {
  if (const _mutil_errcode e = validate_all(a, b)) return e;
  if (!count) return MUTIL_ERR_NULL_POINTER;
  if (!same_shape(a, b)) return MUTIL_ERR_ILLEGAL_SIZE;
  int32_t n = 0;
  for (int32_t k = 0; k < a->nelem; ++k) n += equal(a->data[k], b->data[k]);
  *count = n;
  return Work(ctx).add(3.0 * a->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode number_equal_scalar(const mutil_matrix<T>* m, T value,
                                   mutil_interrupt_context* ctx, int32_t* count) {
  if (const _mutil_errcode e = validate(m)) return e;
  if (!count) return MUTIL_ERR_NULL_POINTER;
  int32_t n = 0;
  for (int32_t k = 0; k < m->nelem; ++k) n += equal(m->data[k], value);
  *count = n;
  return Work(ctx).add(3.0 * m->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <bool Max>
_mutil_errcode extreme(const _univ_mat* a, const _univ_mat* b, mutil_interrupt_context* ctx,
                       _univ_mat* out) {
  if (!a || !b || !out) return MUTIL_ERR_NULL_POINTER;
  TempMatrix ta, tb;
  if (const _mutil_errcode e = convert_operand(a, out->type, ctx, ta)) return e;
  if (const _mutil_errcode e = convert_operand(b, out->type, ctx, tb)) return e;
  return dispatch_real(out->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return extreme<Max>(view<T>(&ta.m), view<T>(&tb.m), ctx, view<T>(out));
  });
}

_mutil_errcode number_equal(const _univ_mat* a, const _univ_mat* b, mutil_interrupt_context* ctx,
                            int32_t* count) {
  if (!a || !b || !count) return MUTIL_ERR_NULL_POINTER;
  if (a->type != b->type) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_real(a->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return number_equal(view<T>(a), view<T>(b), ctx, count);
  });
}

_mutil_errcode number_equal_scalar(const _univ_mat* m, _univ_scalar s, mutil_interrupt_context* ctx,
                                   int32_t* count) {
  if (!m || !count) return MUTIL_ERR_NULL_POINTER;
  if (s.type == MUTIL_DCOMPLEX || m->type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  if (s.type == m->type) {
    return dispatch_real(m->type, [&](auto tag) {
      using T = typename decltype(tag)::type;
      return number_equal_scalar(view<T>(m), scalar_as<T>(s), ctx, count);
    });
  }
  const bool float_matrix = m->type == MUTIL_FLOAT || m->type == MUTIL_DOUBLE;
  if ((s.type == MUTIL_FLOAT || s.type == MUTIL_DOUBLE) && !float_matrix)
    return MUTIL_ERR_ILLEGAL_TYPE;
  const double v = real_scalar_value(s);
  if (!fits_element_type(v, m->type)) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_real(m->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return number_equal_scalar(view<T>(m), static_cast<T>(v), ctx, count);
  });
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

#define NUMLIB_COMPARE(P, M, T)                                                              \
  NUMLIB_ENTRY_2(P, min, M, extreme<false>)                                                  \
  NUMLIB_ENTRY_2(P, max, M, extreme<true>)                                                   \
  _mutil_errcode P##_number_equal(const M* a, const M* b, mutil_interrupt_context* ctx,      \
                                  int32_t* count) {                                          \
    return number_equal(a, b, ctx, count);                                                   \
  }                                                                                          \
  _mutil_errcode P##_number_equal_scalar(const M* m, T value, mutil_interrupt_context* ctx,  \
                                         int32_t* count) {                                   \
    return number_equal_scalar(m, value, ctx, count);                                        \
  }
NUMLIB_COMPARE(matuniv, _univ_mat, _univ_scalar)
NUMLIB_REAL_TYPES(NUMLIB_COMPARE)

}  // extern "C"
