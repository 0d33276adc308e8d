// Grey-scale erosion, dilation, opening and closing with a grey-valued structuring element;
// integer results saturate at the element type's range.
#include <algorithm>
#include <limits>

#include "img_support.h"
#include "numlib/image_shapes.h"

namespace numlib {
namespace {

// Sum or difference of two elements, saturated for integers.
template <class T>
T combine(T a, T b, bool add) {
  if constexpr (std::is_floating_point_v<T>) {
    return add ? a + b : a - b;
  } else {
    const int64_t v = add ? int64_t{a} + b : int64_t{a} - b;
    return static_cast<T>(std::clamp<int64_t>(v, std::numeric_limits<T>::min(),
                                              std::numeric_limits<T>::max()));
  }
}

template <class T>
_mutil_errcode grey(const mutil_matrix<T>* image, const mutil_matrix<T>* element, int32_t orow,
                    int32_t ocol, int32_t border, bool dilate, mutil_interrupt_context* ctx,
                    mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(image, element, out)) return e;
  if (!same_shape(image, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (out->data == image->data || out->data == element->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (border != 0 && border != 3) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t R = image->nrow, C = image->ncol, KR = element->nrow, KC = element->ncol;
  auto pixel = [&](int64_t r, int64_t c) -> T {
    if (border == 3) {
      r = std::clamp<int64_t>(r, 0, R - 1);
      c = std::clamp<int64_t>(c, 0, C - 1);
    } else if (r < 0 || r >= R || c < 0 || c >= C) {
      return T{};
    }
    return image->data[r * C + c];
  };
  Work work(ctx);
  const double row_units = (double(KR) * KC * C + 1) * 8;
  for (int64_t r = 0; r < R; ++r) {
    for (int64_t c = 0; c < C; ++c) {
      T best{};
      for (int64_t k = 0; k < KR; ++k) {
        for (int64_t l = 0; l < KC; ++l) {
          const T h = element->data[k * KC + l];
          const T v = dilate ? combine(pixel(r + orow - k, c + ocol - l), h, true)
                             : combine(pixel(r + k - orow, c + l - ocol), h, false);
          if ((k == 0 && l == 0) || (dilate ? v > best : v < best)) best = v;
        }
      }
      out->data[r * C + c] = best;
    }
    if (work.add(row_units)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode grey_dispatch(const _univ_mat* image, const _univ_mat* element, int32_t orow,
                             int32_t ocol, int32_t border, bool dilate,
                             mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!image || !element || !out) return MUTIL_ERR_NULL_POINTER;
  TempMatrix in, el;
  if (const _mutil_errcode e = convert_operand(image, out->type, ctx, in)) return e;
  if (const _mutil_errcode e = convert_operand(element, out->type, ctx, el)) return e;
  auto run = [&](auto tag) {
    using T = typename decltype(tag)::type;
    return grey(view<T>(&in.m), view<T>(&el.m), orow, ocol, border, dilate, ctx, view<T>(out));
  };
  switch (out->type) {
    NUMLIB_IMAGE_TYPES(NUMLIB_RUN_CASE)
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

// Opening: erosion then dilation through a work image of the image's type; closing reversed.
_mutil_errcode grey_pair(const _univ_mat* image, const _univ_mat* element, int32_t border,
                         bool open, mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!image) return MUTIL_ERR_NULL_POINTER;
  Scratch temp;
  if (const _mutil_errcode e = temp.like(image, image->type)) return e;
  if (const _mutil_errcode e = grey_dispatch(image, element, 0, 0, border, !open, ctx, &temp.m))
    return e;
  return grey_dispatch(&temp.m, element, 0, 0, border, open, ctx, out);
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

#define NUMLIB_GREY(P, M, T)                                                                   \
  _mutil_errcode P##_grayscale_erode(const M* image, const M* element, int32_t origin_row,     \
                                     int32_t origin_col, int32_t border,                       \
                                     mutil_interrupt_context* ctx, M* out) {                   \
    return grey(image, element, origin_row, origin_col, border, false, ctx, out);              \
  }                                                                                            \
  _mutil_errcode P##_grayscale_dilate(const M* image, const M* element, int32_t origin_row,    \
                                      int32_t origin_col, int32_t border,                      \
                                      mutil_interrupt_context* ctx, M* out) {                  \
    return grey(image, element, origin_row, origin_col, border, true, ctx, out);               \
  }
NUMLIB_IMAGE_TYPES(NUMLIB_GREY)
#undef NUMLIB_GREY

_mutil_errcode imguniv_grayscale_erode(const _univ_mat* image, const _univ_mat* element,
                                       int32_t origin_row, int32_t origin_col, int32_t border,
                                       mutil_interrupt_context* ctx, _univ_mat* out) {
  return grey_dispatch(image, element, origin_row, origin_col, border, false, ctx, out);
}

_mutil_errcode imguniv_grayscale_dilate(const _univ_mat* image, const _univ_mat* element,
                                        int32_t origin_row, int32_t origin_col, int32_t border,
                                        mutil_interrupt_context* ctx, _univ_mat* out) {
  return grey_dispatch(image, element, origin_row, origin_col, border, true, ctx, out);
}

_mutil_errcode imguniv_grayscale_open(const _univ_mat* image, const _univ_mat* element,
                                      int32_t border, mutil_interrupt_context* ctx,
                                      _univ_mat* out) {
  return grey_pair(image, element, border, true, ctx, out);
}

_mutil_errcode imguniv_grayscale_close(const _univ_mat* image, const _univ_mat* element,
                                       int32_t border, mutil_interrupt_context* ctx,
                                       _univ_mat* out) {
  return grey_pair(image, element, border, false, ctx, out);
}

}  // extern "C"
