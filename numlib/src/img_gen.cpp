// Generated shapes: a filled disk or rectangle over a background, clipped to the matrix.
#include <algorithm>
#include <cmath>

#include "img_support.h"
#include "numlib/image_shapes.h"

namespace numlib {
namespace {

template <class T>
void fill(mutil_matrix<T>* out, T v) {
  std::fill(out->data, out->data + int64_t{out->nrow} * out->ncol, v);
}

template <class T>
_mutil_errcode disk(int32_t cr, int32_t cc, double r, T value, T background,
                    mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate(out)) return e;
  if (std::isnan(r) || r < 0.5) return MUTIL_ERR_ILLEGAL_TYPE;
  if (same_plain(value, background)) return MUTIL_ERR_ILLEGAL_VALUE;
  const double reach = std::ceil(r);
  if (cr + reach < 0 || cr - reach > out->nrow || cc + reach < 0 || cc - reach > out->ncol)
    return MUTIL_ERR_ILLEGAL_SIZE;
  fill(out, background);
  const int64_t first = static_cast<int64_t>(std::max(0.0, cr - reach));
  const int64_t last = static_cast<int64_t>(std::min(out->nrow - 1.0, cr + reach));
  if (first > last) return MUTIL_ERR_ILLEGAL_SIZE;
  Work work(ctx);
  bool any = false;
  for (int64_t i = first; i <= last; ++i) {
    const double d = double(i) - cr;
    if (std::fabs(d) <= r) {
      const double h = std::floor(std::sqrt(r * r - d * d));
      const int64_t c0 = static_cast<int64_t>(std::max(0.0, cc - h));
      const int64_t c1 = static_cast<int64_t>(std::min(out->ncol - 1.0, cc + h));
      for (int64_t c = c0; c <= c1; ++c) out->data[i * out->ncol + c] = value;
      any = any || c0 <= c1;
    }
    if (work.add(5 * r + 3)) return MUTIL_ERR_INTERRUPT;
  }
  return any ? MUTIL_ERR_OK : MUTIL_ERR_ILLEGAL_SIZE;
}

template <class T>
_mutil_errcode rectangle(int32_t top, int32_t left, int32_t height, int32_t width, T value,
                         T background, mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate(out)) return e;
  if (height <= 0 || width <= 0) return MUTIL_ERR_ILLEGAL_TYPE;
  if (value == background) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t bottom = int64_t{top} + height, right = int64_t{left} + width;
  if (bottom - 1 < 0 || top >= out->nrow || right - 1 < 0 || left >= out->ncol)
    return MUTIL_ERR_ILLEGAL_SIZE;
  fill(out, background);
  Work work(ctx);
  const int64_t c0 = std::max<int64_t>(0, left), c1 = std::min<int64_t>(out->ncol, right);
  for (int64_t i = std::max<int64_t>(0, top); i < std::min<int64_t>(out->nrow, bottom); ++i) {
    std::fill(out->data + i * out->ncol + c0, out->data + i * out->ncol + c1, value);
    if (work.add(3.0 * height * width)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

// Calls f with the typed output and both values for the four morphology types.
template <class F>
_mutil_errcode dispatch_shape(const _univ_scalar& a, const _univ_scalar& b, _univ_mat* out,
                              F&& f) {
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (a.type != out->type || b.type != out->type || out->type >= MUTIL_DCOMPLEX)
    return MUTIL_ERR_ILLEGAL_TYPE;
  switch (out->type) {
    case MUTIL_UINT8: return f(view<uint8_t>(out), a.value.u8, b.value.u8);
    case MUTIL_UINT16: return f(view<uint16_t>(out), a.value.u16, b.value.u16);
    case MUTIL_SINT32: return f(view<int32_t>(out), a.value.s32, b.value.s32);
    case MUTIL_DOUBLE: return f(view<double>(out), a.value.dbl, b.value.dbl);
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

#define NUMLIB_SHAPES(P, M, T)                                                                 \
  _mutil_errcode P##_generate_disk(int32_t centre_row, int32_t centre_col, double radius,      \
                                   T value, T background, mutil_interrupt_context* ctx,        \
                                   M* out) {                                                   \
    return disk(centre_row, centre_col, radius, value, background, ctx, out);                  \
  }                                                                                            \
  _mutil_errcode P##_generate_rectangle(int32_t top, int32_t left, int32_t height,             \
                                        int32_t width, T value, T background,                  \
                                        mutil_interrupt_context* ctx, M* out) {                \
    return rectangle(top, left, height, width, value, background, ctx, out);                   \
  }
NUMLIB_IMAGE_TYPES(NUMLIB_SHAPES)
#undef NUMLIB_SHAPES

_mutil_errcode imguniv_generate_disk(int32_t centre_row, int32_t centre_col, double radius,
                                     _univ_scalar value, _univ_scalar background,
                                     mutil_interrupt_context* ctx, _univ_mat* out) {
  return dispatch_shape(value, background, out, [&](auto* o, auto v, auto b) {
    return disk(centre_row, centre_col, radius, v, b, ctx, o);
  });
}

_mutil_errcode imguniv_generate_rectangle(int32_t top, int32_t left, int32_t height,
                                          int32_t width, _univ_scalar value,
                                          _univ_scalar background, mutil_interrupt_context* ctx,
                                          _univ_mat* out) {
  return dispatch_shape(value, background, out, [&](auto* o, auto v, auto b) {
    return rectangle(top, left, height, width, v, b, ctx, o);
  });
}

}  // extern "C"
