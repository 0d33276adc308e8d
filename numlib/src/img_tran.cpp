// Image rotation (quarter turns, then three shears) and scaling (nearest pixel or area average).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "img_support.h"
#include "numlib/assign.h"
#include "numlib/cast.h"
#include "numlib/image_geometry.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

constexpr double PI = 3.14159265358979323846;

struct Corner {
  int64_t x, y;
};
using Corners = std::array<Corner, 4>;

Corners corners_of(int64_t rows, int64_t cols) {
  return {Corner{0, 0}, Corner{0, rows - 1}, Corner{cols - 1, 0}, Corner{cols - 1, rows - 1}};
}

// Shears the corners (horizontal: x moves with y; vertical: y moves with x), then shifts them so
// that the smallest moved coordinate is 0.
void shear_corners(Corners& k, double f, bool horizontal) {
  int64_t lo = INT64_MAX;
  for (const Corner& c : k) lo = std::min(lo, horizontal ? c.y : c.x);
  for (Corner& c : k) {
    if (horizontal) {
      c.x += static_cast<int64_t>(std::floor(f * double(c.y - lo)));
    } else {
      c.y += static_cast<int64_t>(std::floor(f * double(c.x - lo)));
    }
  }
  int64_t least = INT64_MAX;
  for (const Corner& c : k) least = std::min(least, horizontal ? c.x : c.y);
  for (Corner& c : k) (horizontal ? c.x : c.y) -= least;
}

int64_t extent(const Corners& k, bool along_x) {
  int64_t lo = INT64_MAX, hi = INT64_MIN;
  for (const Corner& c : k) {
    lo = std::min(lo, along_x ? c.x : c.y);
    hi = std::max(hi, along_x ? c.x : c.y);
  }
  return hi - lo + 1;
}

// One shear pass over the canvas in place. Lines are rows for a horizontal shear and columns
// for a vertical one; positions run along a line.
template <class T>
_mutil_errcode shear_pass(mutil_matrix<T>* canvas, Corners& k, double f, bool horizontal,
                          bool interpolate, mutil_interrupt_context* ctx) {
  const int64_t R = canvas->nrow, C = canvas->ncol;
  const int64_t length = horizontal ? C : R, lines = horizontal ? R : C;
  auto pos = [&](const Corner& c) { return horizontal ? c.x : c.y; };
  auto line = [&](const Corner& c) { return horizontal ? c.y : c.x; };
  int64_t pmin = INT64_MAX, pmax = INT64_MIN, lmin = INT64_MAX, lmax = INT64_MIN;
  for (const Corner& c : k) {
    pmin = std::min(pmin, pos(c)), pmax = std::max(pmax, pos(c));
    lmin = std::min(lmin, line(c)), lmax = std::max(lmax, line(c));
  }
  int64_t lo = INT64_MAX, hi = INT64_MIN;
  for (const Corner& c : k) {
    const int64_t s = pos(c) + static_cast<int64_t>(std::floor(f * double(line(c) - lmin)));
    lo = std::min(lo, s), hi = std::max(hi, s);
  }
  if (lmin < 0 || lmax >= lines || pmin < 0 || pmax >= length || hi - lo >= length)
    return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t step = horizontal ? 1 : C;
  Work work(ctx, 60);
  for (int64_t l = lmin; l <= lmax; ++l) {
    T* px = canvas->data + (horizontal ? l * C : l);
    auto at = [&](int64_t p) -> T& { return px[p * step]; };
    const double O = f * double(l - lmin);
    const int64_t kk = static_cast<int64_t>(std::floor(O));
    const int64_t d = kk - lo;
    double w = interpolate ? 1 - (O - double(kk)) : 0;
    int64_t E = std::max(pmin, lo - kk) - 2, B = std::min(hi - kk, pmax) + 2;
    int64_t carry_at;
    double carry = 0;
    if (d < 0) {
      E = std::max(E, lo - kk);
      B = std::min(B, length - 1);
      w = 1 - w;
      for (int64_t x = E; x <= B; ++x) {
        const double v = double(at(x));
        at(x + d) = static_cast<T>(v - v * w + carry);
        carry = v * w;
      }
      carry_at = B + d + 1;
    } else {
      B = std::min(B, lo - kk + length - 1);
      E = std::max<int64_t>(E, 0);
      for (int64_t x = B; x >= E; --x) {
        const double v = double(at(x));
        at(x + d) = static_cast<T>(v - v * w + carry);
        carry = v * w;
      }
      carry_at = E + d - 1;
    }
    const bool carried = carry_at >= 0 && carry_at < length;
    if (carried) at(carry_at) = static_cast<T>(carry);
    for (int64_t x = std::max(pmin, int64_t{0}); x <= E + d - 1; ++x)
      if (!(carried && x == carry_at)) at(x) = T(0);
    for (int64_t x = std::max(B + d + 1, int64_t{0}); x <= pmax && x < length; ++x)
      if (!(carried && x == carry_at)) at(x) = T(0);
    if (work.add(20 + 10.0 * double(B - E))) return MUTIL_ERR_INTERRUPT;
  }
  shear_corners(k, f, horizontal);
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode shear_rotate(const _univ_mat* image, double e, bool interpolate,
                            mutil_interrupt_context* ctx, _univ_mat* out) {
  const double t = -std::tan(e * PI / 360), s = std::sin(e * PI / 180);
  const int64_t R = image->nrow, C = image->ncol;
  Corners k = corners_of(R, C);
  shear_corners(k, t, true);
  const int64_t width1 = extent(k, true);
  shear_corners(k, s, false);
  const int64_t height = extent(k, false);
  shear_corners(k, t, true);
  const int64_t width3 = extent(k, true);
  const int64_t rows = std::max(height, R), cols = std::max({width3, width1, C});
  if (rows > INT32_MAX || cols > INT32_MAX) return MUTIL_ERR_ILLEGAL_SIZE;
  Scratch canvas;
  if (const _mutil_errcode err = canvas.alloc(int32_t(rows), int32_t(cols), image->type))
    return err;
  if (const _mutil_errcode err = matuniv_assign_zeropad(image, ctx, &canvas.m)) return err;
  auto* cv = view<T>(&canvas.m);
  k = corners_of(R, C);
  if (const _mutil_errcode err = shear_pass(cv, k, t, true, interpolate, ctx)) return err;
  if (const _mutil_errcode err = shear_pass(cv, k, s, false, interpolate, ctx)) return err;
  if (const _mutil_errcode err = shear_pass(cv, k, t, true, interpolate, ctx)) return err;
  int64_t x0 = INT64_MAX, y0 = INT64_MAX;
  for (const Corner& c : k) x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
  const int64_t out_rows = extent(k, false), out_cols = extent(k, true);
  if (y0 < 0 || x0 < 0 || y0 + out_rows > rows || x0 + out_cols > cols)
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (const _mutil_errcode err =
          matuniv_malloc(out, int32_t(out_rows), int32_t(out_cols), image->type))
    return err;
  if (const _mutil_errcode err = matuniv_extract(&canvas.m, int32_t(y0), int32_t(x0), ctx, out)) {
    matuniv_free(out);
    return err;
  }
  return MUTIL_ERR_OK;
}

// Runs f on a double copy of the image and converts its result back with rounding and clipping.
template <class F>
_mutil_errcode through_double(const _univ_mat* image, mutil_interrupt_context* ctx,
                              _univ_mat* out, F&& f) {
  Scratch in, result;
  if (const _mutil_errcode e = in.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = matuniv_cast(image, 0, ctx, &in.m)) return e;
  if (const _mutil_errcode e = f(&in.m, &result.m)) return e;
  if (const _mutil_errcode e = matuniv_malloc(out, result.m.nrow, result.m.ncol, image->type))
    return e;
  if (const _mutil_errcode e = matuniv_cast(&result.m, 1, ctx, out)) {
    matuniv_free(out);
    return e;
  }
  return MUTIL_ERR_OK;
}

bool shear_type(int32_t type) {
  return type == MUTIL_UINT8 || type == MUTIL_UINT16 || type == MUTIL_SINT16 ||
         type == MUTIL_UINT32 || type == MUTIL_SINT32 || type == MUTIL_DOUBLE;
}

_mutil_errcode rotate(const _univ_mat* image, double angle, bool interpolate,
                      mutil_interrupt_context* ctx, _univ_mat* out) {
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (interpolate && image->type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  if (interpolate && image->type != MUTIL_DOUBLE)
    return through_double(image, ctx, out, [&](const _univ_mat* in, _univ_mat* res) {
      return rotate(in, angle, true, ctx, res);
    });
  if (!(std::fabs(angle) < 1e9)) return MUTIL_ERR_ILLEGAL_VALUE;
  double e = std::fmod(angle, 360.0);
  if (e < -180) e += 360;
  if (e > 180) e -= 360;
  Scratch half, quarter;
  const _univ_mat* current = image;
  if (std::fabs(e) > 90) {
    if (const _mutil_errcode err = half.like(image, image->type)) return err;
    if (const _mutil_errcode err = matuniv_flip_left_right(image, ctx, &half.m)) return err;
    if (const _mutil_errcode err = matuniv_flip_up_down(&half.m, ctx, &half.m)) return err;
    current = &half.m;
    e += e >= 0 ? -180 : 180;
  }
  if (std::fabs(e) > 45) {
    if (const _mutil_errcode err = quarter.alloc(current->ncol, current->nrow, image->type))
      return err;
    if (const _mutil_errcode err = matuniv_transpose(current, ctx, &quarter.m)) return err;
    const _mutil_errcode err = e >= 0 ? matuniv_flip_left_right(&quarter.m, ctx, &quarter.m)
                                      : matuniv_flip_up_down(&quarter.m, ctx, &quarter.m);
    if (err) return err;
    current = &quarter.m;
    e += e >= 0 ? -90 : 90;
  }
  if (e == 0) {
    if (const _mutil_errcode err =
            matuniv_malloc(out, current->nrow, current->ncol, image->type))
      return err;
    if (const _mutil_errcode err = matuniv_assign(current, ctx, out)) {
      matuniv_free(out);
      return err;
    }
    return MUTIL_ERR_OK;
  }
  if (!shear_type(image->type)) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_real(image->type, [&](auto tag) -> _mutil_errcode {
    using T = typename decltype(tag)::type;
    if constexpr (std::is_same_v<T, float>) {
      return MUTIL_ERR_ILLEGAL_TYPE;
    } else {
      return shear_rotate<T>(current, e, interpolate, ctx, out);
    }
  });
}

// floor(v) limited to n - 1 before it becomes an integer (tiny factors give huge positions).
int64_t clamp_index(double v, int64_t n) {
  return static_cast<int64_t>(std::min(std::floor(v), double(n - 1)));
}

// Overlap of [q, q + 1) with [a, b), divided by the interval's length.
double share(double q, double a, double b) {
  return std::max(0.0, std::min(q + 1, b) - std::max(q, a)) / (b - a);
}

_mutil_errcode scale(const _univ_mat* image, double rf, double cf, bool average,
                     mutil_interrupt_context* ctx, _univ_mat* out) {
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  if (average && image->type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (average && image->type != MUTIL_DOUBLE)
    return through_double(image, ctx, out, [&](const _univ_mat* in, _univ_mat* res) {
      return scale(in, rf, cf, true, ctx, res);
    });
  if (!(rf > 0) || !(cf > 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t R = image->nrow, C = image->ncol;
  const double rows_d = std::ceil(rf * double(R)), cols_d = std::ceil(cf * double(C));
  if (!(rows_d <= INT32_MAX) || !(cols_d <= INT32_MAX)) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t RO = int64_t(rows_d), CO = int64_t(cols_d);
  if (!average && !shear_type(image->type)) return MUTIL_ERR_ILLEGAL_TYPE;
  if (const _mutil_errcode e = matuniv_malloc(out, int32_t(RO), int32_t(CO), image->type))
    return e;
  Work work(ctx);
  if (!average) {
    const int size = element_size(image->type);
    const char* src = static_cast<const char*>(image->data);
    char* dst = static_cast<char*>(out->data);
    for (int64_t t = 0; t < RO; ++t) {
      const int64_t q = clamp_index((double(t) + 0.5) / rf, R);
      for (int64_t j = 0; j < CO; ++j) {
        const int64_t i = clamp_index((double(j) + 0.5) / cf, C);
        std::memcpy(dst + (t * CO + j) * size, src + (q * C + i) * size, size_t(size));
      }
      if (work.add((double(CO) + 1) * 3)) {
        matuniv_free(out);
        return MUTIL_ERR_INTERRUPT;
      }
    }
    return MUTIL_ERR_OK;
  }
  const double* src = static_cast<const double*>(image->data);
  double* dst = static_cast<double*>(out->data);
  std::fill(dst, dst + RO * CO, 0.0);
  const double row_units = (((1 / cf + 1) * 5 + 3) * double(CO) + 5) * (1 / rf + 1);
  for (int64_t t = 0; t < RO; ++t) {
    const double a = double(t) / rf, b = double(t + 1) / rf;
    const int64_t qlast = clamp_index(std::ceil(b), R);
    for (int64_t q = clamp_index(a, R + 1); q <= qlast; ++q) {
      work.count(5);
      const double rw = share(double(q), a, b);
      if (!(rw > 0)) continue;
      for (int64_t j = 0; j < CO; ++j) {
        const double ca = double(j) / cf, cb = double(j + 1) / cf;
        const int64_t ilast = clamp_index(std::ceil(cb), C);
        for (int64_t i = clamp_index(ca, C + 1); i <= ilast; ++i) {
          const double cw = share(double(i), ca, cb);
          if (cw > 0) dst[t * CO + j] += cw * src[q * C + i] * rw;
        }
      }
    }
    if (work.add(row_units)) {
      matuniv_free(out);
      return MUTIL_ERR_INTERRUPT;
    }
  }
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_rotate(const _univ_mat* image, double angle, uint8_t interpolate,
                              mutil_interrupt_context* ctx, _univ_mat* out) {
  return rotate(image, angle, interpolate != 0, ctx, out);
}

_mutil_errcode imguniv_scale(const _univ_mat* image, double row_factor, double col_factor,
                             uint8_t average, mutil_interrupt_context* ctx, _univ_mat* out) {
  return scale(image, row_factor, col_factor, average != 0, ctx, out);
}

}  // extern "C"
