// Window/level mapping of grey images to 8-bit display images.
#include <cmath>
#include <vector>

#include "numlib/image_points.h"
#include "typed.h"

namespace numlib {
namespace {

// The window's two ends in order, whether they came reversed, and the scale between them.
struct Window {
  Window(double a, double b) : low(a), high(b) {
    if (low > high) {
      std::swap(low, high);
      inverted = true;
    }
    scale = low == high ? 0.0L : 256.0L / (static_cast<long double>(high) - low);
  }
  uint8_t map(long double x) const {
    if (x <= low) return inverted ? 255 : 0;
    if (x >= high) return inverted ? 0 : 255;
    if (std::isnan(x)) return 0;
    const long double t = (x - low) * scale;
    const long double v = std::floor(inverted ? 256.0L - t : t);
    return static_cast<uint8_t>(static_cast<int64_t>(v) & 0xFF);
  }
  double low, high;
  long double scale = 0;
  bool inverted = false;
};

template <class T>
_mutil_errcode window_level(const mutil_matrix<T>* src, double low, double high,
                            mutil_interrupt_context* ctx, _u8_mat* dst) {
  if (const _mutil_errcode e = validate_all(src, dst)) return e;
  if (!same_shape(src, dst)) return MUTIL_ERR_ILLEGAL_SIZE;
  const Window w(low, high);
  Work work(ctx);
  // u8 and u16 images with at least as many pixels as values look every value up once.
  constexpr int64_t values = sizeof(T) <= 2 && std::is_unsigned_v<T> ? int64_t{1} << (8 * sizeof(T)) : 0;
  if (values > 0 && src->nelem >= values - 1) {
    std::vector<uint8_t> table(static_cast<size_t>(values));
    for (int64_t v = 0; v < values; ++v) table[static_cast<size_t>(v)] = w.map(static_cast<long double>(v));
    if (work.add(values == 256 ? 2048 : 524288)) return MUTIL_ERR_INTERRUPT;
    for (int32_t i = 0; i < src->nelem; ++i) dst->data[i] = table[src->data[i]];
  } else {
    for (int32_t i = 0; i < src->nelem; ++i) dst->data[i] = w.map(static_cast<long double>(src->data[i]));
  }
  return work.add(8.0 * src->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_map_window_level(const _univ_mat* src, double low, double high,
                                        mutil_interrupt_context* ctx, _univ_mat* dst) {
  if (!src || !dst) return MUTIL_ERR_NULL_POINTER;
  if (dst->type != MUTIL_UINT8) return MUTIL_ERR_ILLEGAL_TYPE;
  auto run = [&](auto tag) {
    using T = typename decltype(tag)::type;
    return window_level(view<T>(src), low, high, ctx, view<uint8_t>(dst));
  };
  switch (src->type) {
    NUMLIB_WINDOW_LEVEL_TYPES(NUMLIB_RUN_CASE)
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

#define NUMLIB_WINDOW_LEVEL(P, M, T)                                                     \
  _mutil_errcode P##_map_window_level(const M* src, double low, double high,             \
                                      mutil_interrupt_context* ctx, _u8_mat* dst) {      \
    return window_level(src, low, high, ctx, dst);                                       \
  }
NUMLIB_WINDOW_LEVEL_TYPES(NUMLIB_WINDOW_LEVEL)

}  // extern "C"
