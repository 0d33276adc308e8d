// Sums, running sums, row and column sums, ranges.
#include <cmath>

#include "assign_kernels.h"
#include "cast_rules.h"
#include "numlib/sums.h"
#include "summ_kernels.h"

namespace numlib {
namespace {

// Row and column sums: integers in their width, floating values in long double.
template <class T>
using Wide = std::conditional_t<std::is_floating_point_v<T>, long double, T>;

template <class T>
_mutil_errcode sum(const mutil_matrix<T>* m, mutil_interrupt_context* ctx, T* out) {
  if (const _mutil_errcode e = validate(m)) return e;
  if (!out) return MUTIL_ERR_NULL_POINTER;
  T s{};
  for (int32_t k = 0; k < m->nelem; ++k) s = wrap_add(s, m->data[k]);
  *out = s;
  return Work(ctx).add(3.0 * m->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode cumulative_sum(const mutil_matrix<T>* in, mutil_interrupt_context* ctx,
                              mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (in->nelem != out->nelem) return MUTIL_ERR_ILLEGAL_SIZE;
  if (const _mutil_errcode e = assign(in, ctx, out)) return e;
  for (int32_t k = 1; k < out->nelem; ++k) out->data[k] = wrap_add(out->data[k - 1], out->data[k]);
  return Work(ctx).add(out->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
T wide_add(T a, T b) {
  return wrap_add(a, b);
}
inline long double wide_add(long double a, long double b) { return a + b; }

// The sum of each row into a column (Rows) or of each column into a row, first to last.
template <bool Rows, class T>
_mutil_errcode sum_lines(const mutil_matrix<T>* in, mutil_interrupt_context* ctx,
                         mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  const int64_t lines = Rows ? in->nrow : in->ncol, length = Rows ? in->ncol : in->nrow;
  if ((Rows ? out->nrow : out->ncol) != lines || (Rows ? out->ncol : out->nrow) != 1)
    return MUTIL_ERR_ILLEGAL_SIZE;
  // Elements of line l: l * first + k * step.
  const int64_t first = Rows ? in->ncol : 1, step = Rows ? 1 : in->ncol;
  Work work(ctx);
  for (int64_t l = 0; l < lines; ++l) {
    Wide<T> s{};
    for (int64_t k = 0; k < length; ++k) s = wide_add(s, Wide<T>(in->data[l * first + k * step]));
    out->data[l] = static_cast<T>(s);
    if (work.add(4.0 * in->ncol)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode range_robust(const mutil_matrix<T>* m, T low, T high, mutil_interrupt_context* ctx,
                            T* lo, T* hi) {
  if (const _mutil_errcode e = validate(m)) return e;
  if (!lo || !hi) return MUTIL_ERR_NULL_POINTER;
  if (!(high >= low)) return MUTIL_ERR_ILLEGAL_VALUE;
  bool found = false;
  T mn{}, mx{};
  for (int32_t k = 0; k < m->nelem; ++k) {
    const T x = m->data[k];
    if (!(low <= x && x <= high)) continue;
    if (!found) {
      mn = mx = x;
      found = true;
    } else {
      if (x > mx) mx = x;
      if (x < mn) mn = x;
    }
  }
  if (Work(ctx).add(8.0 * m->nelem)) return MUTIL_ERR_INTERRUPT;
  if (!found) return MUTIL_ERR_ILLEGAL_VALUE;
  *lo = mn;
  *hi = mx;
  return MUTIL_ERR_OK;
}

// Bounds in the element type: clamped to its limits, rounded inward; 6 when refused.
template <class T>
_mutil_errcode robust_bounds(double low, double high, T& lo, T& hi) {
  if constexpr (std::is_same_v<T, double>) {
    lo = low;
    hi = high;
  } else {
    const double lmin = std::is_same_v<T, float> ? -FLOAT_BOUND : double(range_low<T>());
    const double lmax = std::is_same_v<T, float> ? FLOAT_BOUND : double(range_high<T>());
    if (std::isnan(low) || std::isnan(high)) return MUTIL_ERR_ILLEGAL_VALUE;
    if (low > lmax || high <= lmin) return MUTIL_ERR_ILLEGAL_VALUE;
    const double l = low <= lmin ? lmin : (std::is_integral_v<T> ? std::ceil(low) : low);
    const double h = high > lmax ? lmax : (std::is_integral_v<T> ? std::floor(high) : high);
    lo = static_cast<T>(l);
    hi = static_cast<T>(h);
  }
  return MUTIL_ERR_OK;
}

// Sums governed by the result's type: inputs converted as the binary routines convert them.
template <class F>
_mutil_errcode governed(const _univ_mat* in, int32_t type, mutil_interrupt_context* ctx, F&& f) {
  if (type == MUTIL_SINT8 || type < 0 || type > MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  TempMatrix t;
  if (const _mutil_errcode e = convert_operand(in, type, ctx, t)) return e;
  return dispatch_real(type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return f(view<T>(&t.m), tag);
  });
}

// The universal forms over the typed routines.
_mutil_errcode sum(const _univ_mat* m, mutil_interrupt_context* ctx, _univ_scalar* out) {
  if (!m || !out) return MUTIL_ERR_NULL_POINTER;
  return governed(m, out->type, ctx, [&](auto mat, auto tag) {
    using T = typename decltype(tag)::type;
    T s{};
    const _mutil_errcode e = sum(mat, ctx, &s);
    if (e == MUTIL_ERR_OK || e == MUTIL_ERR_INTERRUPT) scalar_set(*out, s);
    return e;
  });
}

_mutil_errcode cumulative_sum(const _univ_mat* in, mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (in->type != out->type) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_real(in->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return cumulative_sum(view<T>(in), ctx, view<T>(out));
  });
}

template <bool Rows>
_mutil_errcode sum_lines(const _univ_mat* in, mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  return governed(in, out->type, ctx, [&](auto mat, auto tag) {
    using T = typename decltype(tag)::type;
    return sum_lines<Rows>(mat, ctx, view<T>(out));
  });
}

}  // namespace

// An overload of the typed range of summ_kernels.h, which other routines call unqualified: kept
// out of the unnamed namespace so that it hides nothing.
static _mutil_errcode range(const _univ_mat* m, mutil_interrupt_context* ctx, _univ_scalar* min,
                     _univ_scalar* max) {
  if (!m || !min || !max) return MUTIL_ERR_NULL_POINTER;
  return dispatch_real(m->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    T lo{}, hi{};
    const _mutil_errcode e = range(view<T>(m), ctx, &lo, &hi);
    if (e == MUTIL_ERR_OK) {
      scalar_set(*min, lo);
      scalar_set(*max, hi);
      min->type = max->type = m->type;
    }
    return e;
  });
}

}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matuniv_range_robust(const _univ_mat* m, double low, double high,
                                    mutil_interrupt_context* ctx, _univ_scalar* min,
                                    _univ_scalar* max) {
  if (!m) return MUTIL_ERR_NULL_POINTER;
  return dispatch_real(m->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    T l{}, h{};
    if (const _mutil_errcode e = robust_bounds(low, high, l, h)) return e;
    T lo{}, hi{};
    const _mutil_errcode e = range_robust(view<T>(m), l, h, ctx, min ? &lo : nullptr,
                                          max ? &hi : nullptr);
    if (e == MUTIL_ERR_OK) {
      scalar_set(*min, lo);
      scalar_set(*max, hi);
      min->type = max->type = m->type;
    }
    return e;
  });
}

#define NUMLIB_SUMS(P, M, T)                                                                 \
  _mutil_errcode P##_sum(const M* m, mutil_interrupt_context* ctx, T* s) {                   \
    return sum(m, ctx, s);                                                                   \
  }                                                                                          \
  NUMLIB_ENTRY_1(P, cumulative_sum, M, cumulative_sum)                                       \
  NUMLIB_ENTRY_1(P, sum_rows, M, sum_lines<true>)                                            \
  NUMLIB_ENTRY_1(P, sum_cols, M, sum_lines<false>)                                           \
  _mutil_errcode P##_range(const M* m, mutil_interrupt_context* ctx, T* lo, T* hi) {         \
    return range(m, ctx, lo, hi);                                                            \
  }
NUMLIB_SUMS(matuniv, _univ_mat, _univ_scalar)
NUMLIB_REAL_TYPES(NUMLIB_SUMS)

#define NUMLIB_RANGE_ROBUST(P, M, T)                                                         \
  _mutil_errcode P##_range_robust(const M* m, T low, T high, mutil_interrupt_context* ctx,   \
                                  T* lo, T* hi) {                                            \
    return range_robust(m, low, high, ctx, lo, hi);                                          \
  }
NUMLIB_REAL_TYPES(NUMLIB_RANGE_ROBUST)

}  // extern "C"
