// Centred convolution and correlation over the signal routines; window mean and variance by
// running column sums.
#include "numlib/image_filters.h"
#include "numlib/matrix.h"
#include "numlib/signal.h"
#include "typed.h"

namespace numlib {
namespace {

_mutil_errcode centred_filter(const _univ_mat* image, const _univ_mat* kernel, int32_t boundary,
                              bool convolve, mutil_interrupt_context* ctx, _univ_mat* out) {
  if (const _mutil_errcode e = matuniv_validate(kernel)) return e;
  const int32_t row_origin = kernel->nrow - kernel->nrow / 2;
  const int32_t col_origin = kernel->ncol - kernel->ncol / 2;
  const uint32_t rule = static_cast<uint32_t>(boundary);
  return convolve ? siguniv_convolve(image, kernel, 1, 1, row_origin, col_origin, rule, ctx, out)
                  : siguniv_correlate(image, kernel, 1, 1, row_origin, col_origin, rule, ctx,
                                      out);
}

// Pixel reads under the window rules: zeros outside (0) or the nearest pixel (3).
struct Reader {
  const _dbl_mat* m;
  bool replicate;
  bool inside(int64_t r, int64_t c) const {
    return r >= 0 && r < m->nrow && c >= 0 && c < m->ncol;
  }
  double operator()(int64_t r, int64_t c) const {
    if (replicate) {
      r = r < 0 ? 0 : (r >= m->nrow ? m->nrow - 1 : r);
      c = c < 0 ? 0 : (c >= m->ncol ? m->ncol - 1 : c);
      return m->data[r * m->ncol + c];
    }
    return inside(r, c) ? m->data[r * m->ncol + c] : 0.0;
  }
};

_mutil_errcode check_window(const _dbl_mat* image, int32_t a, int32_t b, int32_t boundary,
                            const _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(image, out)) return e;
  if (!same_shape(image, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (image->data == out->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (a > image->nrow || b > image->ncol) return MUTIL_ERR_ILLEGAL_SIZE;
  if (a < 0 || b < 0 || a % 2 == 0 || b % 2 == 0) return MUTIL_ERR_ILLEGAL_SIZE;
  if (boundary != 0 && boundary != 3) return MUTIL_ERR_ILLEGAL_VALUE;
  return MUTIL_ERR_OK;
}

// Sum of f(v) over rows i-ha..i+ha of column c.
template <class F>
double column_sum(const Reader& v, int64_t i, int64_t ha, int64_t c, F f) {
  double s = 0;
  for (int64_t r = i - ha; r <= i + ha; ++r) s += f(v(r, c));
  return s;
}

// The change of the window's sum of f when its centre moves from column c - 1 to c.
template <class F>
double window_step(const Reader& v, int64_t i, int64_t ha, int64_t hb, int64_t c, F f) {
  return column_sum(v, i, ha, c + hb, f) - column_sum(v, i, ha, c - hb - 1, f);
}

double plain(double x) { return x; }
double square(double x) { return x * x; }

// An a x b window over the image: its half sizes, the image's columns, its area.
struct Window {
  Reader v;
  int64_t ha, hb, C;
  double area;
};

// The window's statistic at every pixel, row by row: row(w, i, y, work) fills output row i and
// answers true when the caller asked to stop.
template <class Row>
_mutil_errcode window_rows(const _dbl_mat* image, int32_t a, int32_t b, int32_t boundary,
                           mutil_interrupt_context* ctx, _dbl_mat* out, Row row) {
  if (const _mutil_errcode e = check_window(image, a, b, boundary, out)) return e;
  const Window w{Reader{image, boundary == 3}, a / 2, b / 2, image->ncol, double(a) * b};
  Work work(ctx);
  for (int64_t i = 0; i < image->nrow; ++i)
    if (row(w, i, out->data + i * w.C, work)) return MUTIL_ERR_INTERRUPT;
  return MUTIL_ERR_OK;
}

_mutil_errcode window_mean(const _dbl_mat* image, int32_t a, int32_t b, int32_t boundary,
                           mutil_interrupt_context* ctx, _dbl_mat* out) {
  return window_rows(image, a, b, boundary, ctx, out,
                     [a](const Window& w, int64_t i, double* y, Work& work) {
    const auto& [v, ha, hb, C, area] = w;
    double s = 0;
    for (int64_t c = -hb; c <= hb; ++c) s += column_sum(v, i, ha, c, plain);
    y[0] = s / area;
    for (int64_t c = 1; c < C; ++c) {
      const double d = window_step(v, i, ha, hb, c, plain);
      y[c] = y[c - 1] + d / area;
    }
    return work.add(8 * area + 3 + (13.0 * a + 3) * C);
  });
}

_mutil_errcode window_variance(const _dbl_mat* image, int32_t a, int32_t b, int32_t boundary,
                               mutil_interrupt_context* ctx, _dbl_mat* out) {
  return window_rows(image, a, b, boundary, ctx, out,
                     [a](const Window& w, int64_t i, double* y, Work& work) {
    const auto& [v, ha, hb, C, area] = w;
    double s1 = 0, s2 = 0;
    for (int64_t c = -hb; c <= hb; ++c) {
      s1 += column_sum(v, i, ha, c, plain);
      s2 += column_sum(v, i, ha, c, square);
    }
    double m = s1 / area;
    y[0] = s2 / area - m * m;
    work.count(8 * area + 6);
    for (int64_t c = 1; c < C; ++c) {
      const double d2 = window_step(v, i, ha, hb, c, square);
      const double d1 = window_step(v, i, ha, hb, c, plain);
      y[c] = y[c - 1] + m * m + d2 / area;
      m += d1 / area;
      y[c] -= m * m;
    }
    return work.add((15.0 * a + 8) * C);
  });
}

_mutil_errcode window_dispatch(const _univ_mat* image, int32_t a, int32_t b, int32_t boundary,
                               mutil_interrupt_context* ctx, _univ_mat* out, bool variance) {
  if (const _mutil_errcode e = require_doubles(image, out)) return e;
  const auto* in = view<double>(image);
  auto* o = view<double>(out);
  return variance ? window_variance(in, a, b, boundary, ctx, o)
                  : window_mean(in, a, b, boundary, ctx, o);
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_convolve(const _univ_mat* image, const _univ_mat* kernel,
                                int32_t boundary, mutil_interrupt_context* ctx, _univ_mat* out) {
  return centred_filter(image, kernel, boundary, true, ctx, out);
}

_mutil_errcode imguniv_correlate(const _univ_mat* image, const _univ_mat* kernel,
                                 int32_t boundary, mutil_interrupt_context* ctx, _univ_mat* out) {
  return centred_filter(image, kernel, boundary, false, ctx, out);
}

_mutil_errcode imgdbl_local_mean(const _dbl_mat* image, int32_t rows, int32_t cols,
                                 int32_t boundary, mutil_interrupt_context* ctx, _dbl_mat* out) {
  return window_mean(image, rows, cols, boundary, ctx, out);
}

_mutil_errcode imgdbl_local_variance(const _dbl_mat* image, int32_t rows, int32_t cols,
                                     int32_t boundary, mutil_interrupt_context* ctx,
                                     _dbl_mat* out) {
  return window_variance(image, rows, cols, boundary, ctx, out);
}

_mutil_errcode imguniv_local_mean(const _univ_mat* image, int32_t rows, int32_t cols,
                                  int32_t boundary, mutil_interrupt_context* ctx,
                                  _univ_mat* out) {
  return window_dispatch(image, rows, cols, boundary, ctx, out, false);
}

_mutil_errcode imguniv_local_variance(const _univ_mat* image, int32_t rows, int32_t cols,
                                      int32_t boundary, mutil_interrupt_context* ctx,
                                      _univ_mat* out) {
  return window_dispatch(image, rows, cols, boundary, ctx, out, true);
}

}  // extern "C"
