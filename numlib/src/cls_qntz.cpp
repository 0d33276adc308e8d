// Scalar quantisers: each element to the index of its nearest level, on a line or on a circle.
#include <cmath>

#include "numlib/image_classify.h"
#include "typed.h"

namespace numlib {
namespace {

constexpr double PI = 3.141592653589793;

template <class T>
_mutil_errcode check_vectors(const mutil_matrix<T>* input, const mutil_matrix<T>* levels,
                             const _u32_mat* indices) {
  if (const _mutil_errcode e = validate_all(input, levels, indices)) return e;
  if (input->ncol != 1 || levels->ncol != 1 || indices->ncol != 1 ||
      indices->nelem < input->nelem)
    return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t i = 1; i < levels->nelem; ++i)
    if (!(levels->data[i] >= levels->data[i - 1])) return MUTIL_ERR_ACCESS_BOUNDS;
  return MUTIL_ERR_OK;
}

// The last level at or below x (0 below the first), moved up one when the next level is
// strictly nearer.
template <class T>
uint32_t nearest_level(const T* levels, int32_t n, T x) {
  int32_t step = n / 2, rest = n - step, o = 0;
  do {
    if (x >= levels[o + step]) {
      o += step;
      step = rest;
    }
    const int32_t half = step / 2;
    rest = step - half;
    step = half;
  } while (step != 0);
  if (o + 1 < n && (o > 0 || x >= levels[0]) &&
      std::fabs(double(x) - double(levels[o])) > std::fabs(double(levels[o + 1]) - double(x)))
    ++o;
  return static_cast<uint32_t>(o);
}

template <class T>
_mutil_errcode quantize_linear(const mutil_matrix<T>* input, const mutil_matrix<T>* levels,
                               mutil_interrupt_context* ctx, _u32_mat* indices) {
  if (const _mutil_errcode e = check_vectors(input, levels, indices)) return e;
  Work work(ctx);
  const double per_element = std::log(double(levels->nelem));
  for (int32_t i = 0; i < input->nelem; ++i) {
    indices->data[i] = nearest_level(levels->data, levels->nelem, input->data[i]);
    if (work.add(per_element)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <class T>
bool within_pi(const mutil_matrix<T>* m) {
  for (int32_t i = 0; i < m->nelem; ++i)
    if (!(double(m->data[i]) >= -PI && double(m->data[i]) <= PI)) return false;
  return true;
}

template <class T>
_mutil_errcode quantize_angle(const mutil_matrix<T>* input, const mutil_matrix<T>* levels,
                              mutil_interrupt_context* ctx, _u32_mat* indices) {
  if (const _mutil_errcode e = check_vectors(input, levels, indices)) return e;
  if (!within_pi(input) || !within_pi(levels)) return MUTIL_ERR_ACCESS_BOUNDS;
  const int32_t n = levels->nelem;
  const double first = levels->data[0], last = levels->data[n - 1];
  for (int32_t i = 0; i < input->nelem; ++i) {
    uint32_t o = nearest_level(levels->data, n, input->data[i]);
    if (o == 0 || o == uint32_t(n - 1)) {
      const double x = input->data[i] < 0 ? double(input->data[i]) + 2 * PI : double(input->data[i]);
      double d0 = std::fabs(first - x), d1 = std::fabs(last - x);
      if (d0 > PI) d0 = std::fabs(d0 - 2 * PI);
      if (d1 > PI) d1 = std::fabs(d1 - 2 * PI);
      o = d0 > d1 ? uint32_t(n - 1) : 0;
    }
    indices->data[i] = o;
  }
  return Work(ctx).add(3.0 * input->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode check_dispatch(const _univ_mat* input, const _univ_mat* levels,
                              const _univ_mat* indices) {
  if (!input || !levels || !indices) return MUTIL_ERR_NULL_POINTER;
  if (levels->type != input->type || indices->type != MUTIL_UINT32) return MUTIL_ERR_ILLEGAL_TYPE;
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode clsuniv_scalar_quantize_linear(const _univ_mat* input, const _univ_mat* levels,
                                              mutil_interrupt_context* ctx, _univ_mat* indices) {
  if (const _mutil_errcode e = check_dispatch(input, levels, indices)) return e;
  return dispatch_real(input->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return quantize_linear(view<T>(input), view<T>(levels), ctx, view<uint32_t>(indices));
  });
}

_mutil_errcode clsuniv_scalar_quantize_angle(const _univ_mat* input, const _univ_mat* levels,
                                             mutil_interrupt_context* ctx, _univ_mat* indices) {
  if (const _mutil_errcode e = check_dispatch(input, levels, indices)) return e;
  if (input->type == MUTIL_FLOAT)
    return quantize_angle(view<float>(input), view<float>(levels), ctx, view<uint32_t>(indices));
  if (input->type == MUTIL_DOUBLE)
    return quantize_angle(view<double>(input), view<double>(levels), ctx, view<uint32_t>(indices));
  return MUTIL_ERR_ILLEGAL_TYPE;
}

#define NUMLIB_SCALAR_QUANTIZE(P, M, T)                                                  \
  _mutil_errcode P##_scalar_quantize_linear(const M* input, const M* levels,            \
                                            mutil_interrupt_context* ctx,               \
                                            _u32_mat* indices) {                        \
    return quantize_linear(input, levels, ctx, indices);                                \
  }
NUMLIB_QUANTIZE_TYPES(NUMLIB_SCALAR_QUANTIZE)

_mutil_errcode clsflt_scalar_quantize_angle(const _flt_mat* input, const _flt_mat* levels,
                                            mutil_interrupt_context* ctx, _u32_mat* indices) {
  return quantize_angle(input, levels, ctx, indices);
}

_mutil_errcode clsdbl_scalar_quantize_angle(const _dbl_mat* input, const _dbl_mat* levels,
                                            mutil_interrupt_context* ctx, _u32_mat* indices) {
  return quantize_angle(input, levels, ctx, indices);
}

}  // extern "C"
