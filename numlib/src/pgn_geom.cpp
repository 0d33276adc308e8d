// Polygon measures: shape features, polar conversion, gift-wrapping convex hulls, point tests.
#include <cmath>
#include <vector>

#include "numlib/image_polygons.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

constexpr double PI = 3.14159265358979323846;

_mutil_errcode shape_features(const _dbl_mat* p, mutil_interrupt_context* ctx, double* cx,
                              double* cy, double* area, double* perimeter, double* min_x,
                              double* max_x, double* min_y, double* max_y) {
  if (const _mutil_errcode e = validate(p)) return e;
  if (p->ncol != 2 || p->nrow <= 2) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!cx || !cy || !area || !perimeter || !min_x || !max_x || !min_y || !max_y)
    return MUTIL_ERR_NULL_POINTER;
  const int32_t n = p->nrow;
  const double* v = p->data;
  auto X = [&](int32_t k) { return v[2 * k]; };
  auto Y = [&](int32_t k) { return v[2 * k + 1]; };
  double lo_x = X(0), hi_x = X(0), lo_y = Y(0), hi_y = Y(0);
  double cross = X(n - 1) * Y(0) - Y(n - 1) * X(0);
  double S = cross, Mx = cross * (X(n - 1) + X(0)), My = cross * (Y(n - 1) + Y(0));
  double len = std::hypot(X(0) - X(n - 1), Y(0) - Y(n - 1));
  for (int32_t k = 1; k < n; ++k) {
    if (X(k) > hi_x) hi_x = X(k);
    if (Y(k) > hi_y) hi_y = Y(k);
    if (X(k) < lo_x) lo_x = X(k);
    if (Y(k) < lo_y) lo_y = Y(k);
    cross = X(k - 1) * Y(k) - Y(k - 1) * X(k);
    S += cross;
    Mx += cross * (X(k - 1) + X(k));
    My += cross * (Y(k - 1) + Y(k));
    len += std::hypot(X(k) - X(k - 1), Y(k) - Y(k - 1));
  }
  *min_x = lo_x, *max_x = hi_x, *min_y = lo_y, *max_y = hi_y, *perimeter = len;
  Work work(ctx);
  if (work.add(50.0 * n)) return MUTIL_ERR_INTERRUPT;
  *area = S / 2;
  if (S != 0) {
    *cx = Mx / (3 * S);
    *cy = My / (3 * S);
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode to_polar(const _dbl_mat* rect, double cx, double cy, mutil_interrupt_context* ctx,
                        _dbl_mat* polar) {
  if (const _mutil_errcode e = validate_all(rect, polar)) return e;
  if (rect->ncol != 2 || polar->ncol != 2 || polar->nrow != rect->nrow)
    return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < rect->nrow; ++k) {
    const double dx = rect->data[2 * k] - cx, dy = rect->data[2 * k + 1] - cy;
    double theta;
    if (dx != 0) {
      theta = std::atan(dy / dx);
      if (dx < 0) theta += PI;
      if (theta < 0) theta += 2 * PI;
    } else {
      theta = dy >= 0 ? PI / 2 : 3 * PI / 2;
    }
    polar->data[2 * k] = std::sqrt(dx * dx + dy * dy);
    polar->data[2 * k + 1] = theta;
  }
  Work work(ctx);
  return work.add(20.0 * rect->nrow) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode from_polar(_dbl_mat* rect, double cx, double cy, mutil_interrupt_context* ctx,
                          const _dbl_mat* polar) {
  if (const _mutil_errcode e = validate_all(polar, rect)) return e;
  if (polar->ncol != 2 || rect->ncol != 2 || polar->nrow != rect->nrow)
    return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < polar->nrow; ++k) {
    const double r = polar->data[2 * k], theta = polar->data[2 * k + 1];
    if (!(r >= 0) || !(std::fabs(theta) < 1e9)) return MUTIL_ERR_ILLEGAL_VALUE;
    rect->data[2 * k] = r * std::cos(theta) + cx;
    rect->data[2 * k + 1] = r * std::sin(theta) + cy;
  }
  Work work(ctx);
  return work.add(20.0 * polar->nrow) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode convex_hull(const mutil_matrix<T>* pts, mutil_interrupt_context* ctx,
                           mutil_matrix<T>* hull) {
  if (const _mutil_errcode e = validate(pts)) return e;
  if (!hull) return MUTIL_ERR_NULL_POINTER;
  if (pts->ncol != 2) return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t n = pts->nrow;
  auto X = [&](int32_t k) { return double(pts->data[2 * k]); };
  auto Y = [&](int32_t k) { return double(pts->data[2 * k + 1]); };
  int32_t start = 0;
  for (int32_t k = 1; k < n; ++k)
    if (Y(k) > Y(start) || (Y(k) == Y(start) && X(k) < X(start))) start = k;
  Work work(ctx);
  if (work.add(20.0 * n)) return MUTIL_ERR_INTERRUPT;
  std::vector<int32_t> rows;
  int32_t count = 0;
  double rho = 0;
  int32_t current = start;
  // At most n hull points: rounding can never keep the walk going beyond that.
  while (count < n) {
    rows.push_back(current);
    ++count;
    const double x0 = X(current), y0 = Y(current);
    int32_t best = -1;
    double best_theta = rho - 2 * PI, best_dist = -1;
    for (int32_t i = 0; i < n; ++i) {
      if (i == current) continue;
      const double dx = X(i) - x0, dy = Y(i) - y0;
      double theta;
      if (dx != 0) {
        theta = std::atan(dy / dx);
        if (X(i) < x0) theta += PI;
        if (theta < 0) theta += 2 * PI;
      } else if (dy > 0) {
        theta = PI / 2;
      } else if (dy < 0) {
        theta = 3 * PI / 2;
      } else {
        continue;
      }
      if (theta > rho) theta -= 2 * PI;
      const double dist = dx * dx + dy * dy;
      if (best < 0 || theta > best_theta || (theta == best_theta && dist > best_dist)) {
        best = i;
        best_theta = theta;
        best_dist = dist;
      }
    }
    if (work.add(40.0 * n)) return MUTIL_ERR_INTERRUPT;
    if (best < 0) break;
    rho = best_theta;
    while (rho < 0) rho += 2 * PI;
    current = best;
    if (current == start) break;
  }
  if (const _mutil_errcode e = typed_malloc(hull, count, 2)) return e;
  for (int32_t k = 0; k < count; ++k) {
    hull->data[2 * k] = pts->data[2 * rows[size_t(k)]];
    hull->data[2 * k + 1] = pts->data[2 * rows[size_t(k)] + 1];
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode point_test(const _dbl_mat* p, double x, double y, mutil_interrupt_context* ctx,
                          int32_t* status, int32_t* count) {
  if (!status || !count) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode e = validate(p)) return e;
  if (p->ncol != 2 || p->nrow <= 2) return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t n = p->nrow;
  int32_t st = 1, wind = 0;
  int32_t prev = n - 1;
  for (int32_t k = 0; k < n; prev = k, ++k) {
    const double xp = p->data[2 * prev], yp = p->data[2 * prev + 1];
    const double xk = p->data[2 * k], yk = p->data[2 * k + 1];
    const bool fp = yp >= y, fk = yk >= y;
    if (fp != fk) {
      const double m = (xp - xk) * (yk - y), o = (yp - yk) * (xk - x);
      if (m == o) {
        st = 2;
        break;
      }
      if ((m > o) == fk) wind += yp < yk ? 1 : -1;
    }
    if (fp && fk && yp == y && yk == y && x >= std::min(xp, xk) && x <= std::max(xp, xk)) {
      st = 2;
      break;
    }
  }
  Work work(ctx);
  if (work.add(20.0 * n)) return MUTIL_ERR_INTERRUPT;
  if (st == 2) {
    wind = 0;
  } else {
    st = wind % 2 == 0 ? 1 : 0;
  }
  *status = st;
  *count = wind;
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode pgndbl_shape_features(const _dbl_mat* polygon, mutil_interrupt_context* ctx,
                                     double* cx, double* cy, double* area, double* perimeter,
                                     double* min_x, double* max_x, double* min_y,
                                     double* max_y) {
  return shape_features(polygon, ctx, cx, cy, area, perimeter, min_x, max_x, min_y, max_y);
}

_mutil_errcode pgnuniv_shape_features(const _univ_mat* polygon, mutil_interrupt_context* ctx,
                                      double* cx, double* cy, double* area, double* perimeter,
                                      double* min_x, double* max_x, double* min_y,
                                      double* max_y) {
  if (const _mutil_errcode e = require_doubles(polygon)) return e;
  return shape_features(view<double>(polygon), ctx, cx, cy, area, perimeter, min_x, max_x,
                        min_y, max_y);
}

_mutil_errcode pgndbl_rectangular_to_polar(const _dbl_mat* rect, double cx, double cy,
                                           mutil_interrupt_context* ctx, _dbl_mat* polar) {
  return to_polar(rect, cx, cy, ctx, polar);
}

_mutil_errcode pgnuniv_rectangular_to_polar(const _univ_mat* rect, double cx, double cy,
                                            mutil_interrupt_context* ctx, _univ_mat* polar) {
  if (const _mutil_errcode e = require_doubles(rect, polar)) return e;
  return to_polar(view<double>(rect), cx, cy, ctx, view<double>(polar));
}

_mutil_errcode pgndbl_rectangular_from_polar(_dbl_mat* rect, double cx, double cy,
                                             mutil_interrupt_context* ctx,
                                             const _dbl_mat* polar) {
  return from_polar(rect, cx, cy, ctx, polar);
}

_mutil_errcode pgnuniv_rectangular_from_polar(_univ_mat* rect, double cx, double cy,
                                              mutil_interrupt_context* ctx,
                                              const _univ_mat* polar) {
  if (const _mutil_errcode e = require_doubles(polar, rect)) return e;
  return from_polar(view<double>(rect), cx, cy, ctx, view<double>(polar));
}

NUMLIB_ENTRY_1(pgndbl, convex_hull, _dbl_mat, convex_hull)

NUMLIB_ENTRY_1(pgns32, convex_hull, _s32_mat, convex_hull)

_mutil_errcode pgnuniv_convex_hull(const _univ_mat* points, mutil_interrupt_context* ctx,
                                   _univ_mat* hull) {
  if (!points || !hull) return MUTIL_ERR_NULL_POINTER;
  _mutil_errcode e;
  switch (points->type) {
    case MUTIL_SINT32: e = convex_hull(view<int32_t>(points), ctx, view<int32_t>(hull)); break;
    case MUTIL_DOUBLE: e = convex_hull(view<double>(points), ctx, view<double>(hull)); break;
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
  if (!e) hull->type = points->type;
  return e;
}

_mutil_errcode pgndbl_point_test(const _dbl_mat* polygon, double x, double y,
                                 mutil_interrupt_context* ctx, int32_t* status, int32_t* count) {
  return point_test(polygon, x, y, ctx, status, count);
}

_mutil_errcode pgnuniv_point_test(const _univ_mat* polygon, double x, double y,
                                  mutil_interrupt_context* ctx, int32_t* status,
                                  int32_t* count) {
  if (const _mutil_errcode e = require_doubles(polygon)) return e;
  return point_test(view<double>(polygon), x, y, ctx, status, count);
}

}  // extern "C"
