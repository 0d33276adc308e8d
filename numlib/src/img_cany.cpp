// Canny edges: derivative-of-Gaussian gradient, non-maximum suppression along the gradient and
// hysteresis thresholding over 8-connected candidate regions.
#include <cmath>

#include "img_support.h"
#include "numlib/compare.h"
#include "numlib/image_filters.h"
#include "numlib/image_regions.h"
#include "sig_buffer.h"

namespace numlib {
namespace {

// Scales whose kernel (4 ceil(sigma) samples) fits the image's smaller side.
bool valid_sigma(double sigma, const _univ_mat* image) {
  if (!(sigma > 0)) return false;
  const double n = 4 * std::ceil(sigma);
  return n <= std::min(image->nrow, image->ncol);
}

bool shares(const _univ_mat* a, const _univ_mat* b) { return a->data && a->data == b->data; }

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_filter_derivative_of_gaussian(const _univ_mat* image, double sigma,
                                                     mutil_interrupt_context* ctx,
                                                     _univ_mat* vertical,
                                                     _univ_mat* horizontal) {
  if (!image || !vertical || !horizontal) return MUTIL_ERR_NULL_POINTER;
  if (vertical->type != MUTIL_DOUBLE || horizontal->type != MUTIL_DOUBLE)
    return MUTIL_ERR_ILLEGAL_TYPE;
  if (shares(image, vertical) || shares(image, horizontal) || shares(vertical, horizontal))
    return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (!valid_sigma(sigma, image)) return MUTIL_ERR_ILLEGAL_VALUE;
  const int32_t n = 4 * static_cast<int32_t>(std::ceil(sigma));
  Buffer<double> g, d;
  if (const _mutil_errcode e = g.alloc(n)) return e;
  if (const _mutil_errcode e = d.alloc(n)) return e;
  const double s2 = sigma * sigma;
  for (int32_t i = 0; i < n; ++i) {
    const double h = i - (n - 1) / 2.0;
    g[i] = std::exp(-h * h / (2 * s2));
    d[i] = -h * g[i] / (2 * M_PI * s2 * s2);
  }
  _univ_mat d_col{n, 1, n, d.get(), MUTIL_DOUBLE}, g_row{1, n, n, g.get(), MUTIL_DOUBLE};
  _univ_mat d_row{1, n, n, d.get(), MUTIL_DOUBLE}, g_col{n, 1, n, g.get(), MUTIL_DOUBLE};
  Scratch temp;
  if (const _mutil_errcode e = temp.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = imguniv_convolve(image, &d_col, 3, ctx, &temp.m)) return e;
  if (const _mutil_errcode e = imguniv_convolve(&temp.m, &g_row, 3, ctx, vertical)) return e;
  if (const _mutil_errcode e = imguniv_convolve(image, &d_row, 3, ctx, &temp.m)) return e;
  return imguniv_convolve(&temp.m, &g_col, 3, ctx, horizontal);
}

_mutil_errcode imgdbl_edge_nonmaxima_suppress(const _dbl_mat* vertical,
                                              const _dbl_mat* horizontal,
                                              mutil_interrupt_context* ctx, _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(vertical, horizontal, out)) return e;
  if (!same_shape(vertical, horizontal) || !same_shape(vertical, out))
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (out->data == vertical->data || out->data == horizontal->data)
    return MUTIL_ERR_ILLEGAL_ADDRESS;
  const int64_t R = out->nrow, C = out->ncol;
  OwnedMatrix<double> mag;
  if (const _mutil_errcode e = mag.alloc(out->nrow, out->ncol)) return e;
  for (int64_t k = 0; k < R * C; ++k)
    mag.m.data[k] = std::sqrt(vertical->data[k] * vertical->data[k] +
                              horizontal->data[k] * horizontal->data[k]);
  for (int64_t c = 0; c < C; ++c) out->data[c] = out->data[(R - 1) * C + c] = 0;
  for (int64_t r = 0; r < R; ++r) out->data[r * C] = out->data[r * C + C - 1] = 0;
  Work work(ctx);
  if (work.add(5.0 * (R * C + R + C))) return MUTIL_ERR_INTERRUPT;
  auto M = [&](int64_t r, int64_t c) { return mag.at(r, c); };
  for (int64_t r = 1; r + 1 < R; ++r) {
    for (int64_t c = 1; c + 1 < C; ++c) {
      const double gy = at(vertical, r, c), gx = at(horizontal, r, c);
      double& y = at(out, r, c);
      if (std::fabs(gx) <= 1e-8 && std::fabs(gy) <= 1e-8) {
        y = 0;
        continue;
      }
      const bool across = std::fabs(gx) > std::fabs(gy);
      const double t = across ? gy / gx : gx / gy;
      const int s = t == 0 ? 0 : static_cast<int>(std::floor(t / std::fabs(t) + 0.5));
      const double e = std::fabs(t);
      double p, q;
      if (across) {
        p = e * M(r + s, c + 1) + (1 - e) * M(r, c + 1);
        q = e * M(r - s, c - 1) + (1 - e) * M(r, c - 1);
      } else {
        p = e * M(r + 1, c + s) + (1 - e) * M(r + 1, c);
        q = e * M(r - 1, c - s) + (1 - e) * M(r - 1, c);
      }
      const double m = M(r, c);
      y = (p > m || q > m) ? 0 : m;
    }
    if (work.add(20.0 * C)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode imguniv_edge_nonmaxima_suppress(const _univ_mat* vertical,
                                               const _univ_mat* horizontal,
                                               mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!vertical || !horizontal || !out) return MUTIL_ERR_NULL_POINTER;
  if (vertical->type != MUTIL_DOUBLE || horizontal->type != MUTIL_DOUBLE ||
      out->type != MUTIL_DOUBLE)
    return MUTIL_ERR_ILLEGAL_TYPE;
  return imgdbl_edge_nonmaxima_suppress(view<double>(vertical), view<double>(horizontal), ctx,
                                        view<double>(out));
}

_mutil_errcode imguniv_threshold_hysteresis(const _univ_mat* in, double low, double high,
                                            _univ_scalar edge, _univ_scalar background,
                                            mutil_interrupt_context* ctx, _univ_mat* out) {
  if (const _mutil_errcode e = matuniv_validate(in)) return e;
  if (const _mutil_errcode e = matuniv_validate(out)) return e;
  if (edge.type != out->type || background.type != out->type) return MUTIL_ERR_ILLEGAL_TYPE;
  if (same_value(edge, background, false)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (!same_shape(in, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (low > high) return MUTIL_ERR_ILLEGAL_VALUE;
  if (in->data == out->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (const _mutil_errcode e = matuniv_threshold(in, -1e37, low, edge, background, ctx, out))
    return e;
  Scratch labels;
  if (const _mutil_errcode e = labels.like(in, MUTIL_UINT32)) return e;
  uint32_t count = 0;
  if (const _mutil_errcode e =
          imguniv_connected_components(out, 1, edge, 1, ctx, &labels.m, &count))
    return e;
  Buffer<uint32_t> mark;
  if (const _mutil_errcode e = mark.fill(count, 0)) return e;
  const auto* L = static_cast<const uint32_t*>(labels.m.data);
  const int64_t n = in->nelem;
  for (int64_t k = 0; k < n; ++k)
    if (element_as_double(in, k) >= high) mark[L[k]] = 1;
  Work work(ctx);
  if (work.add(4.0 * n)) return MUTIL_ERR_INTERRUPT;
  mark[0] = 0;
  for (int64_t k = 0; k < n; ++k) store_scalar(out, k, mark[L[k]] ? edge : background);
  if (work.add(7.0 * n)) return MUTIL_ERR_INTERRUPT;
  return MUTIL_ERR_OK;
}

_mutil_errcode imguniv_edge_canny(const _univ_mat* image, double sigma, double low, double high,
                                  _univ_scalar edge, _univ_scalar background,
                                  mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!image || !out) return MUTIL_ERR_NULL_POINTER;
  if (low > high) return MUTIL_ERR_ILLEGAL_VALUE;
  if (!valid_sigma(sigma, image)) return MUTIL_ERR_ILLEGAL_VALUE;
  Scratch gy, gx, thin;
  if (const _mutil_errcode e = gy.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = gx.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e =
          imguniv_filter_derivative_of_gaussian(image, sigma, ctx, &gy.m, &gx.m))
    return e;
  if (const _mutil_errcode e = thin.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = imguniv_edge_nonmaxima_suppress(&gy.m, &gx.m, ctx, &thin.m))
    return e;
  matuniv_free(&gy.m);
  matuniv_free(&gx.m);
  return imguniv_threshold_hysteresis(&thin.m, low, high, edge, background, ctx, out);
}

}  // extern "C"
