// Sobel gradient and edges: hysteresis, or a single threshold, on the squared magnitude.
#include "img_support.h"
#include "numlib/arithmetic.h"
#include "numlib/compare.h"
#include "numlib/image_filters.h"

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_gradient_sobel(const _univ_mat* image, mutil_interrupt_context* ctx,
                                      _univ_mat* vertical, _univ_mat* horizontal) {
  if (vertical && vertical == horizontal) return MUTIL_ERR_ILLEGAL_ADDRESS;
  double k[9] = {-1, 0, 1, -2, 0, 2, -1, 0, 1};
  _univ_mat kernel{3, 3, 9, k, MUTIL_DOUBLE};
  if (const _mutil_errcode e = imguniv_correlate(image, &kernel, 0, ctx, horizontal)) return e;
  const double kv[9] = {-1, -2, -1, 0, 0, 0, 1, 2, 1};
  for (int i = 0; i < 9; ++i) k[i] = kv[i];
  return imguniv_correlate(image, &kernel, 0, ctx, vertical);
}

_mutil_errcode imguniv_edge_sobel(const _univ_mat* image, double low, double high,
                                  _univ_scalar edge, _univ_scalar background,
                                  mutil_interrupt_context* ctx, _univ_mat* out) {
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  if (low > high || !(low > 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  Scratch gy, gx;
  if (const _mutil_errcode e = gy.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = gx.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = imguniv_gradient_sobel(image, ctx, &gy.m, &gx.m)) return e;
  if (const _mutil_errcode e = matuniv_multiply_elem(&gy.m, &gy.m, ctx, &gy.m)) return e;
  if (const _mutil_errcode e = matuniv_multiply_elem(&gx.m, &gx.m, ctx, &gx.m)) return e;
  if (const _mutil_errcode e = matuniv_add(&gy.m, &gx.m, ctx, &gy.m)) return e;
  const double lo = low * low, hi = high * high;
  if (lo != hi) return imguniv_threshold_hysteresis(&gy.m, lo, hi, edge, background, ctx, out);
  return matuniv_threshold(&gy.m, lo, 1e37, background, edge, ctx, out);
}

}  // extern "C"
