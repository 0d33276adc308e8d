// Two-pass chamfer distance transform to the pixels equal to a feature value.
#include <cmath>
#include <algorithm>
#include <cstring>

#include "numlib/image_filters.h"
#include "typed.h"

namespace numlib {
namespace {

// The feature test of each type: doubles as numbers, integers by their bit pattern.
template <class T>
bool is_feature(T v, T feature) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<double>(v) == static_cast<double>(feature);
  } else {
    return v == feature;
  }
}

template <class T>
_mutil_errcode distance(const mutil_matrix<T>* image, int32_t metric, T feature,
                        mutil_interrupt_context* ctx, _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(image, out)) return e;
  if (!same_shape(image, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (static_cast<const void*>(image->data) == static_cast<const void*>(out->data))
    return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (metric < 0 || metric > 2) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t R = image->nrow, C = image->ncol;
  static const double DIAGONAL[] = {std::sqrt(2.0), 2.0, 1.0};
  const double initial = metric == 0   ? std::sqrt(double(R * R + C * C)) + 1
                         : metric == 1 ? double(R + C + 1)
                                       : double(std::max(R, C) + 1);
  const double diag = DIAGONAL[metric];
  double* d = out->data;
  bool any = false;
  for (int64_t k = 0; k < R * C; ++k) {
    const bool f = is_feature(image->data[k], feature);
    d[k] = f ? 0.0 : initial;
    any = any || f;
  }
  if (!any) return MUTIL_ERR_ILLEGAL_VALUE;
  Work work(ctx);
  if (work.add(double(R * C))) return MUTIL_ERR_INTERRUPT;
  auto relax = [](double& t, double candidate) {
    if (t > candidate) t = candidate;
  };
  for (int64_t r = 0; r < R; ++r) {
    double* row = d + r * C;
    const double* up = r > 0 ? row - C : nullptr;
    for (int64_t c = 0; c < C; ++c) {
      double& t = row[c];
      if (t == 0) continue;
      if (up) {
        if (c > 0) relax(t, up[c - 1] + diag);
        relax(t, up[c] + 1);
        if (c + 1 < C) relax(t, up[c + 1] + diag);
      }
      if (c > 0) relax(t, row[c - 1] + 1);
    }
    if (work.add(20.0 * C)) return MUTIL_ERR_INTERRUPT;
  }
  for (int64_t r = R - 1; r >= 0; --r) {
    double* row = d + r * C;
    const double* down = r + 1 < R ? row + C : nullptr;
    for (int64_t c = C - 1; c >= 0; --c) {
      double& t = row[c];
      if (t == 0) continue;
      if (down) {
        if (c + 1 < C) relax(t, down[c + 1] + diag);
        relax(t, down[c] + 1);
        if (c > 0) relax(t, down[c - 1] + diag);
      }
      if (c + 1 < C) relax(t, row[c + 1] + 1);
    }
    if (work.add(20.0 * C)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

#define NUMLIB_DISTANCE(P, M, T)                                                               \
  _mutil_errcode P##_transform_distance(const M* image, int32_t metric, T feature,             \
                                        mutil_interrupt_context* ctx, _dbl_mat* out) {         \
    return distance(image, metric, feature, ctx, out);                                         \
  }
NUMLIB_IMAGE_TYPES(NUMLIB_DISTANCE)
#undef NUMLIB_DISTANCE

// Signed and unsigned 32-bit images share the bit-pattern test.
_mutil_errcode imgu32_transform_distance(const _u32_mat* image, int32_t metric, uint32_t feature,
                                         mutil_interrupt_context* ctx, _dbl_mat* out) {
  return distance(view<int32_t>(image), metric, static_cast<int32_t>(feature), ctx, out);
}

_mutil_errcode imguniv_transform_distance(const _univ_mat* image, int32_t metric,
                                          _univ_scalar feature, mutil_interrupt_context* ctx,
                                          _univ_mat* out) {
  if (!image || !out) return MUTIL_ERR_NULL_POINTER;
  if (out->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (feature.type != image->type) return MUTIL_ERR_ILLEGAL_TYPE;
  auto* o = view<double>(out);
  switch (image->type) {
    case MUTIL_UINT8:
      return distance(view<uint8_t>(image), metric, feature.value.u8, ctx, o);
    case MUTIL_UINT16:
      return distance(view<uint16_t>(image), metric, feature.value.u16, ctx, o);
    case MUTIL_UINT32:
    case MUTIL_SINT32:
      return distance(view<int32_t>(image), metric, feature.value.s32, ctx, o);
    case MUTIL_DOUBLE:
      return distance(view<double>(image), metric, feature.value.dbl, ctx, o);
    default:
      return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

}  // extern "C"
