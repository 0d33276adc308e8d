// The Wiener filter: each pixel pulled towards its local mean by the local and the mean variance.
#include "img_support.h"
#include "numlib/image_filters.h"
#include "numlib/image_geometry.h"
#include "typed.h"

namespace numlib {
namespace {

_mutil_errcode wiener(const _dbl_mat* image, int32_t rows, int32_t cols, int32_t boundary,
                      mutil_interrupt_context* ctx, _dbl_mat* out) {
  if (const _mutil_errcode e = imgdbl_local_mean(image, rows, cols, boundary, ctx, out)) return e;
  Scratch var;
  if (const _mutil_errcode e = var.alloc(image->nrow, image->ncol, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e =
          imgdbl_local_variance(image, rows, cols, boundary, ctx, view<double>(&var.m)))
    return e;
  const double* s2 = static_cast<const double*>(var.m.data);
  const int32_t n = image->nelem;
  double noise = 0;
  for (int32_t k = 0; k < n; ++k) noise += s2[k];
  noise /= n;
  Work work(ctx);
  if (work.add(n)) return MUTIL_ERR_INTERRUPT;
  for (int32_t k = 0; k < n; ++k) {
    const double mu = out->data[k], x = image->data[k];
    out->data[k] = noise == 0 ? x : mu + (x - mu) * s2[k] / (noise + s2[k]);
  }
  return work.add(4.0 * n) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imgdbl_filter_wiener(const _dbl_mat* image, int32_t rows, int32_t cols,
                                    int32_t boundary, mutil_interrupt_context* ctx,
                                    _dbl_mat* out) {
  return wiener(image, rows, cols, boundary, ctx, out);
}

_mutil_errcode imguniv_filter_wiener(const _univ_mat* image, int32_t rows, int32_t cols,
                                     int32_t boundary, mutil_interrupt_context* ctx,
                                     _univ_mat* out) {
  if (const _mutil_errcode e = require_doubles(image, out)) return e;
  return wiener(view<double>(image), rows, cols, boundary, ctx, view<double>(out));
}

}  // extern "C"
