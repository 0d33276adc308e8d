// Element-wise and matrix arithmetic, scalars, absolute value and rescaling.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "assign_kernels.h"
#include "numlib/arithmetic.h"
#include "numlib/assign.h"
#include "numlib/cast.h"
#include "numlib/matrix.h"
#include "summ_kernels.h"
#include "typed.h"

namespace numlib {
namespace {

template <class T>
T wrap_sub(T a, T b) {
  if constexpr (std::is_integral_v<T>) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) - static_cast<U>(b)));
  } else {
    return static_cast<T>(static_cast<double>(a) - static_cast<double>(b));
  }
}

template <class T>
T wrap_mul(T a, T b) {
  if constexpr (std::is_integral_v<T>) {
    // Unsigned int at least as wide as T: no promotion to signed int can overflow.
    using U = std::conditional_t<(sizeof(T) < sizeof(unsigned)), unsigned, std::make_unsigned_t<T>>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) * static_cast<U>(b)));
  } else {
    return static_cast<T>(static_cast<double>(a) * static_cast<double>(b));
  }
}

struct OpAdd {
  template <class T> static T apply(T a, T b) { return wrap_add(a, b); }
};
struct OpSub {
  template <class T> static T apply(T a, T b) { return wrap_sub(a, b); }
};
struct OpMul {
  template <class T> static T apply(T a, T b) { return wrap_mul(a, b); }
};

template <class Op, class T>
_mutil_errcode elementwise(const mutil_matrix<T>* a, const mutil_matrix<T>* b,
                           mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(a, b, out)) return e;
  if (!same_shape(a, out) || !same_shape(a, b)) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < a->nelem; ++k) out->data[k] = Op::apply(a->data[k], b->data[k]);
  return Work(ctx).add(3.0 * a->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode multiply(const mutil_matrix<T>* a, const mutil_matrix<T>* b,
                        mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(out, a, b)) return e;
  if (out->nrow != a->nrow || out->ncol != b->ncol || a->ncol != b->nrow)
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (out->data == a->data || out->data == b->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  using Acc = std::conditional_t<std::is_floating_point_v<T>, double, T>;
  const int64_t n = a->ncol, p = b->ncol;
  std::vector<double> acc;
  if constexpr (std::is_floating_point_v<T>) {
    try {
      acc.resize(static_cast<size_t>(p));
    } catch (const std::bad_alloc&) {
      return MUTIL_ERR_MEM_ALLOC;
    }
  }
  Work work(ctx);
  for (int64_t i = 0; i < a->nrow; ++i) {
    const T* ar = a->data + i * n;
    T* orow = out->data + i * p;
    if constexpr (std::is_floating_point_v<T>) {
      // Row-wise accumulation keeps the k order of each sum and reads b row by row.
      std::fill(acc.begin(), acc.end(), 0.0);
      for (int64_t k = 0; k < n; ++k) {
        const double x = ar[k];
        const T* br = b->data + k * p;
        for (int64_t j = 0; j < p; ++j) acc[j] += x * double(br[j]);
      }
      for (int64_t j = 0; j < p; ++j) orow[j] = static_cast<T>(acc[j]);
    } else {
      for (int64_t j = 0; j < p; ++j) {
        Acc s = 0;
        for (int64_t k = 0; k < n; ++k) s = wrap_add<T>(s, wrap_mul<T>(ar[k], b->data[k * p + j]));
        orow[j] = s;
      }
    }
    if (work.add(8.0 * static_cast<double>(p) * static_cast<double>(n)))
      return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <class Op, class T>
_mutil_errcode with_scalar(const mutil_matrix<T>* in, T s, mutil_interrupt_context* ctx,
                           mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < in->nelem; ++k) out->data[k] = Op::apply(in->data[k], s);
  return Work(ctx).add(3.0 * in->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode absolute(const mutil_matrix<T>* in, mutil_interrupt_context* ctx,
                        mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < in->nelem; ++k) {
    const T x = in->data[k];
    out->data[k] = x < 0 ? wrap_sub<T>(0, x) : x;
  }
  return Work(ctx).add(3.0 * in->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode rescale(const mutil_matrix<T>* in, T low, T high, mutil_interrupt_context* ctx,
                       mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate(out)) return e;
  T mn{}, mx{};
  if (const _mutil_errcode e = range(in, ctx, &mn, &mx)) return e;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (low > high) return MUTIL_ERR_ILLEGAL_VALUE;
  const double span = static_cast<double>(mx) - static_cast<double>(mn);
  const double scale = span != 0 ? (double(high) - double(low)) / span : 0;
  for (int32_t k = 0; k < in->nelem; ++k) {
    const double v = double(low) + scale * (double(in->data[k]) - double(mn));
    out->data[k] = static_cast<T>(std::is_integral_v<T> ? std::trunc(v) : v);
  }
  return MUTIL_ERR_OK;
}

// Binary routines: operands converted to the output's type, then the typed routine.
template <class F>
_mutil_errcode binary(const _univ_mat* a, const _univ_mat* b, mutil_interrupt_context* ctx,
                      _univ_mat* out, F&& f) {
  if (!a || !b || !out) return MUTIL_ERR_NULL_POINTER;
  TempMatrix ta, tb;
  if (const _mutil_errcode e = convert_operand(a, out->type, ctx, ta)) return e;
  if (const _mutil_errcode e = convert_operand(b, out->type, ctx, tb)) return e;
  if (out->type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_real(out->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return f(view<T>(&ta.m), view<T>(&tb.m), view<T>(out));
  });
}

template <class T>
T scalar_to(const _univ_scalar& s) {
  switch (s.type) {
    case MUTIL_UINT8: return static_cast<T>(s.value.u8);
    case MUTIL_SINT8: return static_cast<T>(s.value.s8);
    case MUTIL_UINT16: return static_cast<T>(s.value.u16);
    case MUTIL_SINT16: return static_cast<T>(s.value.s16);
    case MUTIL_UINT32: return static_cast<T>(s.value.u32);
    case MUTIL_SINT32: return static_cast<T>(s.value.s32);
    case MUTIL_FLOAT: return static_cast<T>(s.value.flt);
    default: return static_cast<T>(s.value.dbl);
  }
}

template <class Op>
_mutil_errcode with_scalar(const _univ_mat* in, _univ_scalar s, mutil_interrupt_context* ctx,
                           _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (s.type == MUTIL_DCOMPLEX || out->type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  if (s.type < 0 || s.type > MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  const bool float_out = out->type == MUTIL_FLOAT || out->type == MUTIL_DOUBLE;
  if (s.type != out->type) {
    if ((s.type == MUTIL_FLOAT || s.type == MUTIL_DOUBLE) && !float_out)
      return MUTIL_ERR_ILLEGAL_TYPE;
    if (!fits_element_type(real_scalar_value(s), out->type)) return MUTIL_ERR_ILLEGAL_TYPE;
  }
  if (in->type != out->type && in->type >= MUTIL_FLOAT && !float_out) return MUTIL_ERR_ILLEGAL_TYPE;
  if (out->type == MUTIL_SINT8 || out->type < 0 || out->type > MUTIL_DOUBLE)
    return MUTIL_ERR_ILLEGAL_TYPE;
  TempMatrix t;
  if (const _mutil_errcode e = convert_operand(in, out->type, ctx, t)) return e;
  return dispatch_real(out->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return with_scalar<Op>(view<T>(&t.m), scalar_to<T>(s), ctx, view<T>(out));
  });
}

// The universal forms: operands converted to the output's type, then the typed routine.
template <class Op>
_mutil_errcode elementwise(const _univ_mat* a, const _univ_mat* b, mutil_interrupt_context* ctx,
                           _univ_mat* out) {
  return binary(a, b, ctx, out, [&](auto x, auto y, auto o) { return elementwise<Op>(x, y, ctx, o); });
}

_mutil_errcode multiply(const _univ_mat* a, const _univ_mat* b, mutil_interrupt_context* ctx,
                        _univ_mat* out) {
  return binary(a, b, ctx, out, [&](auto x, auto y, auto o) { return multiply(x, y, ctx, o); });
}

_mutil_errcode absolute(const _univ_mat* in, mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (in->type != out->type) return MUTIL_ERR_ILLEGAL_TYPE;
  switch (in->type) {
    case MUTIL_UINT8:
    case MUTIL_UINT16:
    case MUTIL_UINT32: return matuniv_assign(in, ctx, out);
    case MUTIL_SINT16: return absolute(view<int16_t>(in), ctx, view<int16_t>(out));
    case MUTIL_SINT32: return absolute(view<int32_t>(in), ctx, view<int32_t>(out));
    case MUTIL_FLOAT: return absolute(view<float>(in), ctx, view<float>(out));
    case MUTIL_DOUBLE: return absolute(view<double>(in), ctx, view<double>(out));
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

_mutil_errcode rescale(const _univ_mat* in, _univ_scalar low, _univ_scalar high,
                       mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (in->type != out->type || low.type != in->type || high.type != in->type)
    return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_real(in->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return rescale(view<T>(in), scalar_as<T>(low), scalar_as<T>(high), ctx, view<T>(out));
  });
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

#define NUMLIB_ARITHMETIC(P, M, T, V)                                                        \
  NUMLIB_ENTRY_2(P, add, M, elementwise<OpAdd>)                                              \
  NUMLIB_ENTRY_2(P, subtract, M, elementwise<OpSub>)                                         \
  NUMLIB_ENTRY_2(P, multiply_elem, M, elementwise<OpMul>)                                    \
  NUMLIB_ENTRY_2(P, multiply, M, multiply)                                                   \
  _mutil_errcode P##_add_scalar(const M* in, V s, mutil_interrupt_context* ctx, M* out) {    \
    return with_scalar<OpAdd>(in, static_cast<T>(s), ctx, out);                                \
  }                                                                                          \
  _mutil_errcode P##_multiply_scalar(const M* in, V s, mutil_interrupt_context* ctx,         \
                                     M* out) {                                               \
    return with_scalar<OpMul>(in, static_cast<T>(s), ctx, out);                                \
  }                                                                                          \
  _mutil_errcode P##_rescale(const M* in, T low, T high, mutil_interrupt_context* ctx,       \
                             M* out) {                                                       \
    return rescale(in, low, high, ctx, out);                                                 \
  }
NUMLIB_ARITHMETIC(matuniv, _univ_mat, _univ_scalar, _univ_scalar)
#include "numlib/arithmetic_types.def"

#define NUMLIB_ABS(P, M, T) \
  NUMLIB_ENTRY_1(P, abs, M, absolute)
NUMLIB_ABS_TYPES(NUMLIB_ABS)
#undef NUMLIB_ABS

}  // extern "C"
