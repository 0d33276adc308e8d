// Polygon resampling by arc length and simplification within a tolerance.
#include <cmath>
#include <new>
#include <vector>

#include "numlib/image_polygons.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

_mutil_errcode resample(const _dbl_mat* in, int32_t closed, mutil_interrupt_context* ctx,
                        _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(in, out)) return e;
  if (in->ncol != 2 || in->nrow <= 1 || out->ncol != 2 || out->nrow <= 1)
    return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t n = in->nrow, M = out->nrow;
  const double* p = in->data;
  // Recorded points (indices into the input) and their arc lengths.
  std::vector<int32_t> at;
  std::vector<double> arc;
  double T = 0;
  const int32_t edges = closed ? n : n - 1;
  for (int32_t i = 0; i < edges; ++i) {
    const int32_t j = (i + 1) % n;
    const double l = std::hypot(p[2 * j] - p[2 * i], p[2 * j + 1] - p[2 * i + 1]);
    if (T == 0 ? l != 0 : l / T > 1e-8) {
      at.push_back(i);
      arc.push_back(T);
      T += l;
    }
  }
  if (!closed) {
    at.push_back(n - 1);
    arc.push_back(T);
  }
  const int32_t K = static_cast<int32_t>(at.size());
  Work work(ctx);
  if (work.add(20.0 * n)) return MUTIL_ERR_INTERRUPT;
  // Coincident points have no length to share out.
  if (K < 2) return MUTIL_ERR_ILLEGAL_SIZE;
  if (closed) {
    at.push_back(at.front());
    arc.push_back(T);
  }
  const int32_t last = closed ? K : K - 1;
  auto put = [&](int32_t j, double x, double y) {
    out->data[2 * j] = x;
    out->data[2 * j + 1] = y;
  };
  put(0, p[2 * at[0]], p[2 * at[0] + 1]);
  int32_t i = 1;
  for (int32_t j = 1; j < M; ++j) {
    const double s = j * T / M;
    if (i > last) return MUTIL_ERR_ILLEGAL_VALUE;
    if (std::fabs(arc[size_t(i)] - s) <= 1e-8 * (std::fabs(arc[size_t(i)]) + std::fabs(s))) {
      put(j, p[2 * at[size_t(i)]], p[2 * at[size_t(i)] + 1]);
      ++i;
      continue;
    }
    while (arc[size_t(i)] < s) {
      if (++i > last) return MUTIL_ERR_ILLEGAL_VALUE;
    }
    const double w = (arc[size_t(i)] - s) / (arc[size_t(i)] - arc[size_t(i - 1)]);
    const double* a = p + 2 * at[size_t(i - 1)];
    const double* b = p + 2 * at[size_t(i)];
    put(j, w * a[0] + (1 - w) * b[0], w * a[1] + (1 - w) * b[1]);
  }
  return work.add(30.0 * M) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode smooth(const _dbl_mat* in, double tolerance, int32_t closed,
                      mutil_interrupt_context* ctx, _dbl_mat* out) {
  if (const _mutil_errcode e = validate(in)) return e;
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (in->ncol != 2 || in->nrow < 3) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!(tolerance >= 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  const int32_t n = in->nrow;
  const double* p = in->data;
  const double tt = tolerance * tolerance;
  std::vector<double> kept{p[0], p[1]};
  double ax = p[0], ay = p[1], S = 0, qx = 0, qy = 0, g = 0, tx = 0, ty = 0;
  bool turn = false;
  for (int32_t v = 1; v <= n; ++v) {
    if (v == n && !closed) {
      kept.push_back(p[2 * (n - 1)]);
      kept.push_back(p[2 * (n - 1) + 1]);
      break;
    }
    const int32_t c = v % n;
    const double cx = p[2 * c], cy = p[2 * c + 1];
    double rx = cx - ax, ry = cy - ay;
    S += qx * ry - qy * rx;
    double G = rx * rx + ry * ry;
    bool keep = false;
    if (S * S > tt * G) {
      keep = true;
    } else if (G >= g) {
      turn = false;
    } else {
      if (!turn) {
        tx = ax + qx, ty = ay + qy;
        turn = true;
      }
      keep = (cx - tx) * (cx - tx) + (cy - ty) * (cy - ty) > tt;
    }
    if (keep) {
      ax += qx, ay += qy;
      kept.push_back(ax);
      kept.push_back(ay);
      S = 0;
      rx = cx - ax, ry = cy - ay;
      G = rx * rx + ry * ry;
      turn = false;
    }
    qx = rx, qy = ry, g = G;
  }
  Work work(ctx);
  if (work.add(50.0 * n)) return MUTIL_ERR_INTERRUPT;
  if (const _mutil_errcode e = matdbl_malloc(out, static_cast<int32_t>(kept.size() / 2), 2))
    return e;
  std::copy(kept.begin(), kept.end(), out->data);
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode pgndbl_resample_linear(const _dbl_mat* in, int32_t closed,
                                      mutil_interrupt_context* ctx, _dbl_mat* out) {
  return memory_guarded([&] { return resample(in, closed, ctx, out); });
}

NUMLIB_ON_DOUBLES_WITH(pgnuniv_resample_linear, int32_t, pgndbl_resample_linear)

_mutil_errcode pgndbl_smooth(const _dbl_mat* in, double tolerance, int32_t closed,
                             mutil_interrupt_context* ctx, _dbl_mat* out) {
  return memory_guarded([&] { return smooth(in, tolerance, closed, ctx, out); });
}

_mutil_errcode pgnuniv_smooth(const _univ_mat* in, double tolerance, int32_t closed,
                              mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  if (in->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  const _mutil_errcode e = pgndbl_smooth(view<double>(in), tolerance, closed, ctx,
                                         view<double>(out));
  if (!e) out->type = MUTIL_DOUBLE;
  return e;
}

}  // extern "C"
