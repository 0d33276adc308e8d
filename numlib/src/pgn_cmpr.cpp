// Polygon comparison: nearest points, the Hausdorff distance and corresponding points of two
// shapes normalised for position and size.
#include <cmath>
#include <new>
#include <vector>

#include "img_support.h"
#include "numlib/image_polygons.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

struct Nearest {
  double d2 = 0, x = 0, y = 0, param = 0;
};

// The point of the polygon (or open polyline) nearest to (x, y) with its arc parameter. An
// open polyline of one point has no edge: that point itself is the nearest.
_mutil_errcode nearest_point(double x, double y, const _dbl_mat* poly, int32_t closed,
                             mutil_interrupt_context* ctx, Nearest& out) {
  const int32_t n = poly->nrow;
  const double* p = poly->data;
  out = Nearest{};
  if (!closed && n == 1) {
    out = Nearest{(x - p[0]) * (x - p[0]) + (y - p[1]) * (y - p[1]), p[0], p[1], 0};
  }
  bool first = true;
  for (int32_t e = closed ? 0 : 1; e < n; ++e) {
    const int32_t pe = (e + n - 1) % n;
    const double Px = p[2 * pe], Py = p[2 * pe + 1], Qx = p[2 * e], Qy = p[2 * e + 1];
    const double u = Qx - Px, v = Qy - Py, L2 = u * u + v * v;
    Nearest cand;
    const double dq = (x - Qx) * (x - Qx) + (y - Qy) * (y - Qy);
    if ((x - Px) * u + (y - Py) * v <= 1e-8 * L2) {
      cand = Nearest{(x - Px) * (x - Px) + (y - Py) * (y - Py), Px, Py, double(e - 1)};
    } else if ((x - Qx) * u + (y - Qy) * v < -1e-8 * L2) {
      const double cross = (y - Qy) * u - (x - Qx) * v;
      const double D = cross * cross / L2;
      const double t = std::sqrt(std::max(0.0, (dq - D) / L2));
      cand = Nearest{D, Qx - t * u, Qy - t * v, e - t};
    } else {
      cand = Nearest{dq, Qx, Qy, double(e)};
    }
    if (cand.param < 0) cand.param += n;
    if (first || cand.d2 < out.d2) out = cand;
    first = false;
  }
  Work work(ctx);
  return work.add(30.0 * n) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode hausdorff(const _dbl_mat* a, const _dbl_mat* b, int32_t closed,
                         mutil_interrupt_context* ctx, double* distance) {
  if (const _mutil_errcode e = validate_all(a, b)) return e;
  if (a->ncol != 2 || b->ncol != 2) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!distance) return MUTIL_ERR_NULL_POINTER;
  double worst = 0;
  for (const auto& [from, to] : {std::pair{b, a}, std::pair{a, b}}) {
    for (int32_t k = 0; k < from->nrow; ++k) {
      Nearest np;
      if (const _mutil_errcode e =
              nearest_point(from->data[2 * k], from->data[2 * k + 1], to, closed, ctx, np))
        return e;
      worst = std::max(worst, np.d2);
    }
  }
  *distance = std::sqrt(worst);
  return MUTIL_ERR_OK;
}

struct Frame {
  double mx = 0, my = 0, s = 0;
};

_mutil_errcode frame_of(const _dbl_mat* poly, int32_t closed, int32_t m,
                        mutil_interrupt_context* ctx, Frame& f) {
  Scratch r;
  if (const _mutil_errcode e = r.alloc(m, 2, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = pgndbl_resample_linear(poly, closed, ctx, view<double>(&r.m)))
    return e;
  const double* d = static_cast<const double*>(r.m.data);
  double sx = 0, sy = 0, sq = 0;
  for (int32_t k = 0; k < m; ++k) {
    sx += d[2 * k];
    sy += d[2 * k + 1];
    sq += d[2 * k] * d[2 * k] + d[2 * k + 1] * d[2 * k + 1];
  }
  f.mx = sx / m;
  f.my = sy / m;
  const double V = sq / m - f.mx * f.mx - f.my * f.my;
  f.s = V > 0 ? 1 / std::sqrt(V) : 0;
  Work work(ctx);
  return work.add(20.0 * m) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode normalised(const _dbl_mat* poly, const Frame& f, Scratch& out) {
  if (const _mutil_errcode e = out.alloc(poly->nrow, 2, MUTIL_DOUBLE)) return e;
  double* d = static_cast<double*>(out.m.data);
  for (int32_t k = 0; k < poly->nrow; ++k) {
    d[2 * k] = (poly->data[2 * k] - f.mx) * f.s;
    d[2 * k + 1] = (poly->data[2 * k + 1] - f.my) * f.s;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode correspond(const _dbl_mat* a, const _dbl_mat* b, int32_t closed,
                          mutil_interrupt_context* ctx, _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(a, b, out)) return e;
  if (a->ncol != 2 || b->ncol != 2 || a->nrow <= 1 || b->nrow <= 1 || out->nrow != a->nrow ||
      out->ncol != 2)
    return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t na = a->nrow, nb = b->nrow;
  int32_t m = std::max(10 * na, 10 * nb);
  if (m <= 500) m = 500;
  Frame fa, fb;
  if (const _mutil_errcode e = frame_of(a, closed, m, ctx, fa)) return e;
  if (const _mutil_errcode e = frame_of(b, closed, m, ctx, fb)) return e;
  Scratch an, bn;
  if (const _mutil_errcode e = normalised(a, fa, an)) return e;
  if (const _mutil_errcode e = normalised(b, fb, bn)) return e;
  Work work(ctx);
  if (work.add(5.0 * (na + nb))) return MUTIL_ERR_INTERRUPT;
  const double back = fb.s == 0 ? 0 : 1 / fb.s;
  const double* ad = static_cast<const double*>(an.m.data);
  std::vector<double> tau(static_cast<size_t>(na)), delta(static_cast<size_t>(na));
  for (int32_t i = 0; i < na; ++i) {
    Nearest np;
    if (const _mutil_errcode e =
            nearest_point(ad[2 * i], ad[2 * i + 1], view<double>(&bn.m), closed, ctx, np))
      return e;
    out->data[2 * i] = np.x * back + fb.mx;
    out->data[2 * i + 1] = np.y * back + fb.my;
    tau[size_t(i)] = np.param;
  }
  double sum = 0;
  for (int32_t i = 0; i < na; ++i) {
    double d = tau[size_t(i)] - tau[size_t((i + na - 1) % na)];
    if (d > nb / 2.0) d -= nb;
    if (d < -nb / 2.0) d += nb;
    delta[size_t(i)] = d;
    sum += d;
  }
  if (sum == 0) sum = delta[0];
  // Vertices that would step back repeat their predecessor's point; two passes at most, so
  // steps that sum to about zero cannot keep the repair going.
  auto repair = [&](int32_t i) {
    const int32_t before = (i + na - 1) % na;
    out->data[2 * i] = out->data[2 * before];
    out->data[2 * i + 1] = out->data[2 * before + 1];
    delta[size_t((i + 1) % na)] += delta[size_t(i)];
    delta[size_t(i)] = 0;
  };
  for (int32_t i = 0; i < na; ++i)
    if (delta[size_t(i)] * sum < 0) repair(i);
  for (int32_t i = 0; i < na && delta[size_t(i)] * sum < 0; ++i) repair(i);
  return work.add(20.0 * na) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode pgndbl_distance_hausdorff(const _dbl_mat* a, const _dbl_mat* b, int32_t closed,
                                         mutil_interrupt_context* ctx, double* distance) {
  return hausdorff(a, b, closed, ctx, distance);
}

_mutil_errcode pgnuniv_distance_hausdorff(const _univ_mat* a, const _univ_mat* b,
                                          int32_t closed, mutil_interrupt_context* ctx,
                                          double* distance) {
  if (const _mutil_errcode e = require_doubles(a, b)) return e;
  return hausdorff(view<double>(a), view<double>(b), closed, ctx, distance);
}

_mutil_errcode pgndbl_correspond_points(const _dbl_mat* a, const _dbl_mat* b, int32_t closed,
                                        mutil_interrupt_context* ctx, _dbl_mat* out) {
  return memory_guarded([&] { return correspond(a, b, closed, ctx, out); });
}

_mutil_errcode pgnuniv_correspond_points(const _univ_mat* a, const _univ_mat* b, int32_t closed,
                                         mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!a || !b || !out) return MUTIL_ERR_NULL_POINTER;
  if (a->type != MUTIL_DOUBLE || b->type != MUTIL_DOUBLE || out->type != MUTIL_DOUBLE)
    return MUTIL_ERR_ILLEGAL_TYPE;
  return pgndbl_correspond_points(view<double>(a), view<double>(b), closed, ctx,
                                  view<double>(out));
}

}  // extern "C"
