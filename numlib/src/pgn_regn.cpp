// Boundary chains of regions, chains to polygons, and polygon rendering as area coverage and as
// one-pixel lines.
#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>
#include <vector>

#include "numlib/assign.h"
#include "numlib/image_polygons.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

constexpr int ROW_STEP[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int COL_STEP[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int32_t CHAIN_BLOCK = 1000;
constexpr double INACTIVE = 1e37;

template <class T>
bool equal_pixel(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    return !(a < b) && !(b < a);
  } else {
    return a == b;
  }
}

template <class T>
_mutil_errcode trace(const mutil_matrix<T>* image, int32_t seed_row, int32_t seed_col,
                     mutil_interrupt_context* ctx, _pgn_chain* chain) {
  if (!chain) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode e = validate(image)) return e;
  const int32_t R = image->nrow, C = image->ncol;
  if (seed_row < 0 || seed_row >= R || seed_col < 0 || seed_col >= C)
    return MUTIL_ERR_ILLEGAL_VALUE;
  auto at = [&](int32_t r, int32_t c) { return image->data[int64_t{r} * C + c]; };
  const T v = at(seed_row, seed_col);
  int32_t start = seed_col;
  while (start > 0 && equal_pixel(at(seed_row, start - 1), v)) --start;
  chain->start_row = seed_row;
  chain->start_col = start;
  pgn_chain_malloc(chain, 0);
  auto inside = [&](int32_t r, int32_t c, int d) {
    const int32_t nr = r + ROW_STEP[d], nc = c + COL_STEP[d];
    return nr >= 0 && nr < R && nc >= 0 && nc < C && equal_pixel(at(nr, nc), v);
  };
  bool isolated = true;
  for (int d = 0; d < 8 && isolated; ++d) isolated = !inside(seed_row, start, d);
  if (isolated) return MUTIL_ERR_OK;

  if (const _mutil_errcode e = pgn_chain_malloc(chain, CHAIN_BLOCK)) return e;
  int32_t used = 0, capacity = CHAIN_BLOCK;
  int32_t r = seed_row, c = start;
  int p = 6;
  double steps = 0;
  for (;;) {
    const int first = (2 * (p / 2) + 7) % 8;
    int d = first;
    for (int i = 0; i < 8; ++i) {
      d = (first + i) % 8;
      if (inside(r, c, d)) break;
    }
    if (r == seed_row && c == start && used > 0 && d == chain->codes[0]) break;
    if (used > 0 && chain->codes[used - 1] == d) {
      ++chain->runs[used - 1];
    } else {
      if (used == capacity) {
        capacity += CHAIN_BLOCK;
        if (const _mutil_errcode e = pgn_chain_realloc(chain, capacity)) {
          pgn_chain_free(chain);
          return e;
        }
      }
      chain->codes[used] = static_cast<uint8_t>(d);
      chain->runs[used] = 1;
      ++used;
    }
    r += ROW_STEP[d];
    c += COL_STEP[d];
    p = d;
    ++steps;
  }
  Work work(ctx);
  if (work.add(50 * steps)) {
    pgn_chain_free(chain);
    return MUTIL_ERR_INTERRUPT;
  }
  if (const _mutil_errcode e = pgn_chain_realloc(chain, used)) {
    pgn_chain_free(chain);
    return e;
  }
  return MUTIL_ERR_OK;
}

// Corner k of pixel (r, c): 0 upper right, 1 lower right, 2 lower left, 3 upper left.
void push_corner(std::vector<double>& v, int32_t r, int32_t c, int k) {
  k = ((k % 4) + 4) % 4;
  v.push_back(c + 0.5 - ((k / 2) % 2));
  v.push_back(r - 0.5 + (((k + 1) / 2) % 2));
}

_mutil_errcode to_matrix(const std::vector<double>& xy, _dbl_mat* out) {
  const int32_t n = static_cast<int32_t>(xy.size() / 2);
  if (const _mutil_errcode e = matdbl_malloc(out, n, 2)) return e;
  std::copy(xy.begin(), xy.end(), out->data);
  return MUTIL_ERR_OK;
}

_mutil_errcode chain_to_polygon(const _pgn_chain* chain, mutil_interrupt_context* ctx,
                                _dbl_mat* out) {
  if (!chain || !out) return MUTIL_ERR_NULL_POINTER;
  int32_t r = chain->start_row, c = chain->start_col;
  std::vector<double> xy;
  if (chain->length <= 0) {
    for (int k : {2, 3, 0, 1}) push_corner(xy, r, c, k);
    return to_matrix(xy, out);
  }
  if (!chain->runs || !chain->codes) return MUTIL_ERR_NULL_POINTER;
  int b = chain->codes[chain->length - 1];
  if (b > 7) return MUTIL_ERR_ILLEGAL_VALUE;
  Work work(ctx);
  for (int32_t i = 0; i < chain->length; ++i) {
    const int d = chain->codes[i];
    const int32_t m = chain->runs[i];
    if (d > 7 || m < 1) return MUTIL_ERR_ILLEGAL_VALUE;
    if (b % 2) {
      const int h = ((d - b + 2) % 8 + 8) % 8;
      if (h == 7) return MUTIL_ERR_ILLEGAL_VALUE;
      const int s = (b / 2 + 3) % 4;
      for (int k = s; k <= s + h / 2; ++k) push_corner(xy, r, c, k);
    } else {
      const int e = ((d - b + 1) % 8 + 8) % 8;
      if (e >= 6) return MUTIL_ERR_ILLEGAL_VALUE;
      const int s = b / 2;
      for (int k = s; k <= s + e / 2 - 1; ++k) push_corner(xy, r, c, k);
    }
    if (d % 2 == 0) {
      r += ROW_STEP[d] * m;
      c += COL_STEP[d] * m;
    } else {
      r += ROW_STEP[d];
      c += COL_STEP[d];
      static constexpr int CORNERS[8][2] = {{}, {3, 0}, {}, {0, 1}, {}, {1, 2}, {}, {2, 3}};
      for (int32_t step = 1; step < m; ++step) {
        push_corner(xy, r, c, CORNERS[d][0]);
        push_corner(xy, r, c, CORNERS[d][1]);
        r += ROW_STEP[d];
        c += COL_STEP[d];
      }
    }
    b = d;
    if (work.add(50)) return MUTIL_ERR_INTERRUPT;
  }
  return to_matrix(xy, out);
}

// One edge's piece within the current row band, its ends ordered by x.
struct Piece {
  double xl = INACTIVE, yl = 0, xr = 0, yr = 0;
  bool active() const { return xl != INACTIVE; }
};

// Coordinates that are not numbers, or infinite, have no pixels.
bool all_finite(const _dbl_mat* polygon) {
  return std::all_of(polygon->data, polygon->data + polygon->nelem,
                     [](double v) { return std::isfinite(v); });
}

class RegionRenderer {
 public:
  RegionRenderer(const _dbl_mat* polygon, _dbl_mat* out) : p_(polygon), out_(out) {
    n_ = polygon->nrow;
    pieces_.resize(size_t(n_));
  }

  double x(int32_t k) const { return p_->data[2 * wrap(k)]; }
  double y(int32_t k) const { return p_->data[2 * wrap(k) + 1]; }
  int32_t wrap(int32_t k) const { return ((k % n_) + n_) % n_; }
  double slope(int32_t k) const { return (x(k + 1) - x(k)) / (y(k + 1) - y(k)); }
  // The point of edge k at height yy.
  double x_at(int32_t k, double yy) const { return x(k) + slope(k) * (yy - y(k)); }

  // Activates edge k as the piece from vertex h's end (hx, hy) to the far end (fx, fy).
  void activate(int32_t k, double hx, double hy, double fx, double fy) {
    Piece& pc = pieces_[size_t(k)];
    if (fx < hx || fx == hx) {
      pc = Piece{fx, fy, hx, hy};
    } else {
      pc = Piece{hx, hy, fx, fy};
    }
  }

  void take_up(int32_t h, int32_t t, bool first_row) {
    const double top = t - 0.5, bottom = t + 0.5;
    const int32_t g = wrap(h - 1), s = wrap(h + 1);
    const double yh = y(h);
    if (y(g) >= bottom) {  // incoming edge g -> h
      double hx = x(h), hy = yh;
      if (yh < top) hx = x_at(g, top), hy = top;
      activate(g, hx, hy, x_at(g, bottom), bottom);
    }
    const double ys = y(s);
    if (ys >= top && ys != yh) {  // outgoing edge h -> s
      double fx = x(s), fy = ys;
      if (ys >= bottom) fx = x_at(h, bottom), fy = bottom;
      double hx = x(h), hy = yh;
      if (yh < top) hx = x_at(h, top), hy = top;
      activate(h, hx, hy, fx, fy);
    } else if (first_row && ys < top && yh >= top) {
      // From inside the first band to above it: only the part inside the band counts.
      activate(h, x(h), yh, x_at(h, top), top);
    }
  }

  void contribute(int32_t k, int32_t t) {
    Piece& pc = pieces_[size_t(k)];
    const int32_t C = out_->ncol;
    double* row = out_->data + int64_t{t} * C;
    const double F = y(k) > y(k + 1) ? 1.0 : -1.0;
    const double S = slope(k);
    const double M = S == 0 ? 0.0 : 1.0 / S;
    const double h = std::fabs(pc.yr - pc.yl);
    const double fn = std::floor(pc.xl + 0.5), fd = std::floor(pc.xr + 0.5);
    if (fn < C) {
      const int64_t N = static_cast<int64_t>(std::max(fn, -1.0));
      const int64_t D = static_cast<int64_t>(std::clamp(fd, -1.0, double(C)));
      if (N >= 0 && N == D && D < C) {
        row[N] += h * (2.0 * N + 1 - pc.xl - pc.xr) * F / 2;
      } else {
        if (N >= 0 && N < D) {
          const double W = pc.yl + M * (N + 0.5 - pc.xl);
          row[N] += (N + 0.5 - pc.xl) * std::fabs(pc.yl - W) * F / 2;
        }
        for (int64_t j = std::max<int64_t>(N + 1, 0); j < D && j < C; ++j)
          row[j] += std::fabs(M) * (j - pc.xl) * F;
        if (D >= 0 && D < C && N < D) {
          const double Y = pc.yl + M * (D - 0.5 - pc.xl);
          row[D] += std::fabs((pc.yr - pc.yl) - (pc.yr - Y) * (pc.xr - D + 0.5) / 2) * F;
        }
      }
      for (int64_t j = std::max<int64_t>(D + 1, 0); j < C; ++j) row[j] += h * F;
    }
    advance(k, t);
  }

  void advance(int32_t k, int32_t t) {
    Piece& pc = pieces_[size_t(k)];
    const double S = slope(k);
    const int32_t lower = y(k + 1) > y(k) ? wrap(k + 1) : k;
    const double vx = x(lower), vy = y(lower);
    Piece next;
    double *lx, *ly;
    if (pc.yr > pc.yl) {
      next = Piece{pc.xr, pc.yr, pc.xr + S, pc.yr + 1};
      lx = &next.xr, ly = &next.yr;
    } else {
      next = Piece{pc.xl + S, pc.yl + 1, pc.xl, pc.yl};
      lx = &next.xl, ly = &next.yl;
    }
    if (vy < *ly) {
      if (vy >= t + 0.5) {
        *lx = vx, *ly = vy;
      } else {
        pc = Piece{};
        return;
      }
    }
    if (next.yr == next.yl) {
      pc = Piece{};
      return;
    }
    if (next.xl > next.xr) next.xr = next.xl;
    pc = next;
  }

  _mutil_errcode run(mutil_interrupt_context* ctx) {
    std::vector<int32_t> order(static_cast<size_t>(n_));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return y(a) < y(b); });
    std::fill(out_->data, out_->data + out_->nelem, 0.0);
    const double d0 = std::max(0.0, std::floor(y(order.front()) + 0.5));
    const double e0 = std::min(double(out_->nrow - 1), std::floor(y(order.back()) + 0.5));
    Work work(ctx);
    if (work.add(3.0 * n_)) return MUTIL_ERR_INTERRUPT;
    if (!(e0 >= d0)) return MUTIL_ERR_OK;
    const int32_t d = static_cast<int32_t>(d0), e = static_cast<int32_t>(e0);
    size_t taken = 0;
    for (int32_t t = d; t <= e; ++t) {
      while (taken < order.size() && y(order[taken]) < t + 0.5) {
        take_up(order[taken++], t, t == d);
        work.count(30);
      }
      for (int32_t k = 0; k < n_; ++k) {
        if (!pieces_[size_t(k)].active()) continue;
        contribute(k, t);
        work.count(50.0 * out_->ncol + 100);
      }
      if (work.poll()) return MUTIL_ERR_INTERRUPT;
    }
    return MUTIL_ERR_OK;
  }

 private:
  const _dbl_mat* p_;
  _dbl_mat* out_;
  int32_t n_;
  std::vector<Piece> pieces_;
};

_mutil_errcode render_region(const _dbl_mat* polygon, mutil_interrupt_context* ctx,
                             _dbl_mat* out) {
  if (const _mutil_errcode e = validate_all(polygon, out)) return e;
  if (polygon->ncol != 2 || polygon->nrow < 2) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!all_finite(polygon)) return MUTIL_ERR_ILLEGAL_VALUE;
  return memory_guarded([&] {
    RegionRenderer renderer(polygon, out);
    return renderer.run(ctx);
  });
}

// Clips a segment's ends to [-1/2, L] along one axis: a the clipped coordinates, b the other
// ones, da and db the segment's extent along each. False when the whole segment is outside.
bool clip_axis(double& a0, double& b0, double& a1, double& b1, double da, double db, double L) {
  if (a0 < -0.5) {
    if (a1 < -0.5) return false;
    b0 -= db * (a0 + 0.5) / da, a0 = -0.5;
  } else if (a0 > L) {
    if (a1 > L) return false;
    b0 -= db * (a0 - L) / da, a0 = L;
  }
  if (a1 < -0.5) {
    b1 -= db * (a1 + 0.5) / da, a1 = -0.5;
  } else if (a1 > L) {
    b1 -= db * (a1 - L) / da, a1 = L;
  }
  return true;
}

// The pixels of one segment, clipped to the square [-1/2, m - 1/2].
void rasterise(double x0, double y0, double x1, double y1, int32_t m,
               std::vector<std::pair<int64_t, int64_t>>& points) {
  points.clear();
  const double dx = x1 - x0, dy = y1 - y0, L = m - 0.5;
  if (!clip_axis(x0, y0, x1, y1, dx, dy, L) || !clip_axis(y0, x0, y1, x1, dy, dx, L)) return;
  const double u = x0, v = y0;
  // Steps along the major axis a; b is the minor one. In the column-stepping case the roles of
  // x and y are exchanged.
  const bool by_row = std::fabs(dy) >= std::fabs(dx);
  const double a_delta = by_row ? dy : dx;
  const bool forward = a_delta > 0;
  const double sa = by_row ? (forward ? y0 : y1) : (forward ? x0 : x1);
  const double sb = by_row ? (forward ? x0 : x1) : (forward ? y0 : y1);
  const double ea = by_row ? (forward ? y1 : y0) : (forward ? x1 : x0);
  const double E = (by_row ? dx : dy) * (forward ? 1 : -1);
  const double H = (by_row ? dy : dx) * (forward ? 1 : -1);
  const double ua = by_row ? v : u, ub = by_row ? u : v;
  int64_t a = static_cast<int64_t>(std::floor(sa + 0.5));
  int64_t b = static_cast<int64_t>(std::floor(sb + 0.5));
  const int64_t last = std::min<int64_t>(static_cast<int64_t>(std::floor(ea + 0.5)), m - 1);
  double G = E >= 0 ? E * (double(a) + 1 - ua) - H * (double(b) + 0.5 - ub)
                    : E * (double(a) + 1 - ua) - H * (double(b) - 0.5 - ub);
  for (; a <= last; ++a) {
    points.emplace_back(by_row ? b : a, by_row ? a : b);
    if (E >= 0) {
      if (G > 0) {
        ++b;
        G += E - H;
      } else {
        G += E;
      }
    } else {
      if (G > 0) {
        G += E;
      } else {
        --b;
        G += E + H;
      }
    }
  }
}

template <class T>
void write_points(const std::vector<std::pair<int64_t, int64_t>>& points, T value,
                  _univ_mat* out) {
  T* data = static_cast<T*>(out->data);
  for (const auto& [px, py] : points)
    if (py >= 0 && py < out->nrow && px >= 0 && px < out->ncol) data[py * out->ncol + px] = value;
}

_mutil_errcode write_segment(const std::vector<std::pair<int64_t, int64_t>>& points,
                             const _univ_scalar& line, _univ_mat* out) {
  switch (out->type) {
    case MUTIL_UINT8: write_points(points, line.value.u8, out); break;
    case MUTIL_UINT16:
    case MUTIL_SINT16: write_points(points, line.value.u16, out); break;
    case MUTIL_UINT32:
    case MUTIL_SINT32: write_points(points, line.value.u32, out); break;
    case MUTIL_DOUBLE: write_points(points, line.value.dbl, out); break;
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode render_line(const _dbl_mat* polygon, uint8_t closed, _univ_scalar line,
                           _univ_scalar background, mutil_interrupt_context* ctx,
                           _univ_mat* out) {
  if (!out || line.type != out->type || background.type != out->type)
    return MUTIL_ERR_ILLEGAL_TYPE;
  if (const _mutil_errcode e = validate(polygon)) return e;
  if (const _mutil_errcode e = matuniv_assign_scalar(background, ctx, out)) return e;
  if (polygon->ncol != 2 || polygon->nrow < 2) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!all_finite(polygon)) return MUTIL_ERR_ILLEGAL_VALUE;
  const int32_t m = std::max(out->nrow, out->ncol);
  const int32_t n = polygon->nrow;
  const double* P = polygon->data;
  try {
    std::vector<std::pair<int64_t, int64_t>> points;
    points.reserve(size_t(m));
    for (int32_t k = closed ? 0 : 1; k < n; ++k) {
      const int32_t from = k, to = k == 0 ? n - 1 : k - 1;
      rasterise(P[2 * from], P[2 * from + 1], P[2 * to], P[2 * to + 1], m, points);
      Work raster(ctx);
      if (raster.add(10.0 * double(points.size()))) return MUTIL_ERR_INTERRUPT;
      if (const _mutil_errcode e = write_segment(points, line, out)) return e;
      Work writer(ctx);
      if (writer.add(10.0 * double(points.size()))) return MUTIL_ERR_INTERRUPT;
    }
  } catch (const std::bad_alloc&) {
    return MUTIL_ERR_MEM_ALLOC;
  }
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode pgn_chain_malloc(_pgn_chain* chain, int32_t length) {
  if (!chain) return MUTIL_ERR_NULL_POINTER;
  if (length < 0) return MUTIL_ERR_ILLEGAL_VALUE;
  if (length == 0) {
    chain->length = 0;
    chain->runs = nullptr;
    chain->codes = nullptr;
    return MUTIL_ERR_OK;
  }
  if (length > INT32_MAX / 4) return MUTIL_ERR_ILLEGAL_SIZE;
  void* runs = nullptr;
  void* codes = nullptr;
  if (const _mutil_errcode e = mutil_malloc(length * 4, &runs)) return e;
  if (const _mutil_errcode e = mutil_malloc(length, &codes)) {
    mutil_free(runs, length * 4);
    return e;
  }
  chain->runs = static_cast<int32_t*>(runs);
  chain->codes = static_cast<uint8_t*>(codes);
  chain->length = length;
  return MUTIL_ERR_OK;
}

_mutil_errcode pgn_chain_realloc(_pgn_chain* chain, int32_t length) {
  if (!chain) return MUTIL_ERR_NULL_POINTER;
  if (length == 0) return pgn_chain_free(chain);
  if (chain->length <= 0 || !chain->runs || !chain->codes) return pgn_chain_malloc(chain, length);
  if (length < 0) return MUTIL_ERR_ILLEGAL_VALUE;
  if (length > INT32_MAX / 4) return MUTIL_ERR_ILLEGAL_SIZE;
  void* runs = chain->runs;
  if (const _mutil_errcode e = mutil_realloc(&runs, length * 4, chain->length * 4)) return e;
  chain->runs = static_cast<int32_t*>(runs);
  void* codes = chain->codes;
  if (const _mutil_errcode e = mutil_realloc(&codes, length, chain->length)) return e;
  chain->codes = static_cast<uint8_t*>(codes);
  chain->length = length;
  return MUTIL_ERR_OK;
}

_mutil_errcode pgn_chain_free(_pgn_chain* chain) {
  if (!chain || (!chain->runs && !chain->codes)) return MUTIL_ERR_OK;
  if (chain->runs) mutil_free(chain->runs, chain->length * 4);
  if (chain->codes) mutil_free(chain->codes, chain->length);
  chain->runs = nullptr;
  chain->codes = nullptr;
  chain->length = 0;
  return MUTIL_ERR_OK;
}

#define NUMLIB_TRACE(P, M, T)                                                                \
  _mutil_errcode P##_boundary_chain_from_region(const M* image, int32_t seed_row,            \
                                                int32_t seed_col,                            \
                                                mutil_interrupt_context* ctx,                \
                                                _pgn_chain* chain) {                         \
    return trace(image, seed_row, seed_col, ctx, chain);                                     \
  }
NUMLIB_IMAGE_TYPES_OF(NUMLIB_TRACE, pgn)
#undef NUMLIB_TRACE

_mutil_errcode pgnu32_boundary_chain_from_region(const _u32_mat* image, int32_t seed_row,
                                                 int32_t seed_col, mutil_interrupt_context* ctx,
                                                 _pgn_chain* chain) {
  return trace(view<int32_t>(image), seed_row, seed_col, ctx, chain);
}

_mutil_errcode pgnuniv_boundary_chain_from_region(const _univ_mat* image, int32_t seed_row,
                                                  int32_t seed_col, mutil_interrupt_context* ctx,
                                                  _pgn_chain* chain) {
  if (!image || !chain) return MUTIL_ERR_NULL_POINTER;
  switch (image->type) {
    case MUTIL_UINT8: return trace(view<uint8_t>(image), seed_row, seed_col, ctx, chain);
    case MUTIL_UINT16: return trace(view<uint16_t>(image), seed_row, seed_col, ctx, chain);
    case MUTIL_UINT32:
    case MUTIL_SINT32: return trace(view<int32_t>(image), seed_row, seed_col, ctx, chain);
    case MUTIL_DOUBLE: return trace(view<double>(image), seed_row, seed_col, ctx, chain);
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

_mutil_errcode pgndbl_boundary_chain_to_polygon(const _pgn_chain* chain,
                                                mutil_interrupt_context* ctx,
                                                _dbl_mat* polygon) {
  return memory_guarded([&] { return chain_to_polygon(chain, ctx, polygon); });
}

_mutil_errcode pgnuniv_boundary_chain_to_polygon(const _pgn_chain* chain,
                                                 mutil_interrupt_context* ctx,
                                                 _univ_mat* polygon) {
  if (!chain || !polygon) return MUTIL_ERR_NULL_POINTER;
  if (polygon->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  return pgndbl_boundary_chain_to_polygon(chain, ctx, view<double>(polygon));
}

NUMLIB_DOUBLE_ENTRY_1(pgn, render_region, render_region)

_mutil_errcode pgndbl_render_line(const _dbl_mat* polygon, uint8_t closed, _univ_scalar line,
                                  _univ_scalar background, mutil_interrupt_context* ctx,
                                  _univ_mat* out) {
  if (!polygon) return MUTIL_ERR_NULL_POINTER;
  return render_line(polygon, closed, line, background, ctx, out);
}

_mutil_errcode pgnuniv_render_line(const _univ_mat* polygon, uint8_t closed, _univ_scalar line,
                                   _univ_scalar background, mutil_interrupt_context* ctx,
                                   _univ_mat* out) {
  if (!polygon || !out) return MUTIL_ERR_NULL_POINTER;
  if (polygon->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  return render_line(view<double>(polygon), closed, line, background, ctx, out);
}

}  // extern "C"
