// Binary erosion, dilation, opening and closing of two-valued images with a u8 mask.
#include <algorithm>

#include "img_support.h"
#include "numlib/image_shapes.h"

namespace numlib {
namespace {

template <class T>
_mutil_errcode check_binary(const mutil_matrix<T>* image, const _u8_mat* mask, T fg, T bg,
                            const mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(image, mask, out)) return e;
  if (!same_shape(image, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (out->data == image->data || static_cast<const void*>(out->data) == mask->data)
    return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (same_plain(fg, bg)) return MUTIL_ERR_ILLEGAL_VALUE;
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode erode(const mutil_matrix<T>* image, const _u8_mat* mask, int32_t orow,
                     int32_t ocol, T fg, T bg, mutil_interrupt_context* ctx,
                     mutil_matrix<T>* out) {
  if (const _mutil_errcode e = check_binary(image, mask, fg, bg, out)) return e;
  const int64_t R = image->nrow, C = image->ncol, KR = mask->nrow, KC = mask->ncol;
  const int64_t n = std::count_if(mask->data, mask->data + KR * KC, [](uint8_t b) { return b; });
  Work work(ctx, double(KR * KC));
  const double row_units = ((3.0 * KC + 3) * KR + 4) * C;
  for (int64_t r = 0; r < R; ++r) {
    for (int64_t c = 0; c < C; ++c) {
      int64_t hits = 0;
      for (int64_t j = 0; j < KR; ++j) {
        const int64_t y = r + j - orow;
        if (y < 0 || y >= R) continue;
        for (int64_t k = 0; k < KC; ++k) {
          const int64_t x = c + k - ocol;
          if (mask->data[j * KC + k] && x >= 0 && x < C && image->data[y * C + x] == fg) ++hits;
        }
      }
      out->data[r * C + c] = hits == n ? fg : bg;
    }
    if (work.add(row_units)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode dilate(const mutil_matrix<T>* image, const _u8_mat* mask, int32_t orow,
                      int32_t ocol, T fg, T bg, mutil_interrupt_context* ctx,
                      mutil_matrix<T>* out) {
  if (const _mutil_errcode e = check_binary(image, mask, fg, bg, out)) return e;
  const int64_t R = image->nrow, C = image->ncol, KR = mask->nrow, KC = mask->ncol;
  std::fill(out->data, out->data + R * C, bg);
  Work work(ctx);
  const double row_units = ((3.0 * KC + 3) * KR + 2) * C;
  for (int64_t i = 0; i < R; ++i) {
    for (int64_t j = 0; j < C; ++j) {
      if (image->data[i * C + j] != fg) continue;
      for (int64_t k = 0; k < KR; ++k) {
        const int64_t y = i + k - orow;
        if (y < 0 || y >= R) continue;
        for (int64_t l = 0; l < KC; ++l) {
          const int64_t x = j + l - ocol;
          if (mask->data[k * KC + l] && x >= 0 && x < C) out->data[y * C + x] = fg;
        }
      }
    }
    if (work.add(row_units)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode binary_dispatch(const _univ_mat* image, const _univ_mat* mask, int32_t orow,
                               int32_t ocol, const _univ_scalar& fg, const _univ_scalar& bg,
                               bool grow, mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!image || !mask || !out) return MUTIL_ERR_NULL_POINTER;
  if (image->type != out->type || mask->type != MUTIL_UINT8 || fg.type != image->type ||
      bg.type != image->type || image->type >= MUTIL_DCOMPLEX)
    return MUTIL_ERR_ILLEGAL_TYPE;
  const auto* m = view<uint8_t>(mask);
  auto run = [&](auto tag) {
    using T = typename decltype(tag)::type;
    const T f = scalar_as<T>(fg), b = scalar_as<T>(bg);
    return grow ? dilate(view<T>(image), m, orow, ocol, f, b, ctx, view<T>(out))
                : erode(view<T>(image), m, orow, ocol, f, b, ctx, view<T>(out));
  };
  switch (image->type) {
    NUMLIB_IMAGE_TYPES(NUMLIB_RUN_CASE)
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

_mutil_errcode binary_pair(const _univ_mat* image, const _univ_mat* mask,
                           const _univ_scalar& fg, const _univ_scalar& bg, bool open,
                           mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!image || !out || !mask) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  Scratch temp;
  if (const _mutil_errcode e = temp.like(image, image->type)) return e;
  if (const _mutil_errcode e = binary_dispatch(image, mask, 0, 0, fg, bg, !open, ctx, &temp.m))
    return e;
  return binary_dispatch(&temp.m, mask, 0, 0, fg, bg, open, ctx, out);
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

#define NUMLIB_BINARY(P, M, T)                                                                 \
  _mutil_errcode P##_binary_erode(const M* image, const _u8_mat* mask, int32_t origin_row,     \
                                  int32_t origin_col, T foreground, T background,              \
                                  mutil_interrupt_context* ctx, M* out) {                      \
    return erode(image, mask, origin_row, origin_col, foreground, background, ctx, out);       \
  }                                                                                            \
  _mutil_errcode P##_binary_dilate(const M* image, const _u8_mat* mask, int32_t origin_row,    \
                                   int32_t origin_col, T foreground, T background,             \
                                   mutil_interrupt_context* ctx, M* out) {                     \
    return dilate(image, mask, origin_row, origin_col, foreground, background, ctx, out);      \
  }
NUMLIB_IMAGE_TYPES(NUMLIB_BINARY)
#undef NUMLIB_BINARY

_mutil_errcode imguniv_binary_erode(const _univ_mat* image, const _univ_mat* mask,
                                    int32_t origin_row, int32_t origin_col,
                                    _univ_scalar foreground, _univ_scalar background,
                                    mutil_interrupt_context* ctx, _univ_mat* out) {
  return binary_dispatch(image, mask, origin_row, origin_col, foreground, background, false,
                         ctx, out);
}

_mutil_errcode imguniv_binary_dilate(const _univ_mat* image, const _univ_mat* mask,
                                     int32_t origin_row, int32_t origin_col,
                                     _univ_scalar foreground, _univ_scalar background,
                                     mutil_interrupt_context* ctx, _univ_mat* out) {
  return binary_dispatch(image, mask, origin_row, origin_col, foreground, background, true,
                         ctx, out);
}

_mutil_errcode imguniv_binary_open(const _univ_mat* image, const _univ_mat* mask,
                                   _univ_scalar foreground, _univ_scalar background,
                                   mutil_interrupt_context* ctx, _univ_mat* out) {
  return binary_pair(image, mask, foreground, background, true, ctx, out);
}

_mutil_errcode imguniv_binary_close(const _univ_mat* image, const _univ_mat* mask,
                                    _univ_scalar foreground, _univ_scalar background,
                                    mutil_interrupt_context* ctx, _univ_mat* out) {
  return binary_pair(image, mask, foreground, background, false, ctx, out);
}

}  // extern "C"
