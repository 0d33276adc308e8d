#include "plot3d/point_symbols.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace plot3d {

namespace {
// Sizes beyond any symbol bitmap (or not numbers) count as this many pixels.
constexpr float kLargestSymbol = 256.0f;
int rounded_symbol_size(float size) {
  if (!(size < kLargestSymbol)) return static_cast<int>(kLargestSymbol);
  return static_cast<int>(std::floor(std::max(size, 0.0f) + 0.5f));
}
}  // namespace

bool use_opengl_points(float size, float largest, int32_t symbol) {
  const int rounded = rounded_symbol_size(size);
  const auto s = static_cast<PointSymbolKind>(symbol);
  if (s == PointSymbolKind::dot && size <= largest) return true;
  if (rounded <= 1) return true;
  return rounded <= 2 && (s == PointSymbolKind::box || s == PointSymbolKind::diamond);
}

namespace symbol_raster {

struct Canvas {
  int side;
  int pen;
  std::vector<uint8_t>& px;
  void set(int x, int y) {
    if (x >= 0 && y >= 0 && x < side && y < side) px[static_cast<size_t>(y * side + x)] = 1;
  }
  void dot(int x, int y) {
    // A pen wider than one pixel paints a square around each pixel of the line.
    const int lo = -(pen - 1) / 2, hi = pen / 2;
    for (int dy = lo; dy <= hi; ++dy)
      for (int dx = lo; dx <= hi; ++dx) set(x + dx, y + dy);
  }
  // The line without its last pixel, as the raster rule has it.
  void line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
      dot(x0, y0);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  // The polygon filled (pixel centres inside) and outlined.
  void polygon(const std::vector<std::array<int, 2>>& p) {
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const double cx = x + 0.5, cy = y + 0.5;
        bool inside = false;
        for (size_t a = 0, b = p.size() - 1; a < p.size(); b = a++) {
          const double ya = p[a][1], yb = p[b][1], xa = p[a][0], xb = p[b][0];
          if ((ya > cy) != (yb > cy) && cx < (xb - xa) * (cy - ya) / (yb - ya) + xa) inside = !inside;
        }
        if (inside) set(x, y);
      }
    }
    for (size_t a = 0; a + 1 < p.size(); ++a) line(p[a][0], p[a][1], p[a + 1][0], p[a + 1][1]);
  }
};

}  // namespace symbol_raster

SymbolBitmap make_symbol_bitmap(int32_t symbol, float size, int pen) {
  SymbolBitmap b;
  const int a = rounded_symbol_size(size);
  if (a <= 0) return b;
  b.side = a;
  b.pixels.assign(static_cast<size_t>(a) * static_cast<size_t>(a), 0);
  const auto s = static_cast<PointSymbolKind>(symbol);
  const bool widePen = pen >= 2 && (s == PointSymbolKind::x || s == PointSymbolKind::plus);
  symbol_raster::Canvas c{a, widePen ? pen : 1, b.pixels};
  // The corners of the x and the box: centre +- half the rectangle, rounded.
  auto corners = [](int left, int top, int right, int bottom) {
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0, h = (right - left) / 2.0;
    return std::array<int, 4>{int(std::floor(cx - h + 0.5)), int(std::floor(cx + h + 0.5)), int(std::floor(cy - h + 0.5)),
                              int(std::floor(cy + h + 0.5))};
  };
  switch (s) {
    case PointSymbolKind::x: {
      const auto [L, R, T, B] = corners(0, 0, a - 1, a - 1);
      c.line(L, T, R + 1, B + 1);
      c.line(L, B, R + 1, T - 1);
      break;
    }
    case PointSymbolKind::plus: {
      const int cy = a / 2, cx = a / 2;
      c.line(0, cy, a + 1, cy);
      c.line(cx, 0, cx, a + 1);
      break;
    }
    case PointSymbolKind::box: {
      const auto [L, R, T, B] = corners(0, 0, a, a);
      c.polygon({{L - 1, T}, {R, T}, {R, B}, {L, B}, {L, T - 1}});
      break;
    }
    case PointSymbolKind::diamond: {
      const int right = a - 1, bottom = a - 1;
      const int cx = (right + 1) / 2, cy = (bottom + 1) / 2;
      c.polygon({{cx, 0}, {right, cy}, {cx, bottom}, {0, cy}, {cx, 0}});
      break;
    }
    default: {
      if (a == 1) {
        c.set(0, 0);
        break;
      }
      const double r = a / 2.0;
      for (int y = 0; y < a; ++y)
        for (int x = 0; x < a; ++x) {
          const double dx = (x + 0.5 - r) / r, dy = (y + 0.5 - r) / r;
          if (dx * dx + dy * dy <= 1.0) c.set(x, y);
        }
      break;
    }
  }
  return b;
}

std::vector<uint8_t> SymbolBitmap::packed() const {
  const int rowBytes = ((side + 31) / 32) * 4;
  std::vector<uint8_t> out(static_cast<size_t>(rowBytes) * static_cast<size_t>(side), 0);
  for (int y = 0; y < side; ++y) {
    const int row = side - 1 - y;  // bottom-up
    for (int x = 0; x < side; ++x) {
      if (at(x, y)) out[static_cast<size_t>(row * rowBytes + x / 8)] |= static_cast<uint8_t>(0x80u >> (x % 8));
    }
  }
  return out;
}

std::vector<int> sort_point_indices(MeshModel& model, int coordinate) {
  const int M = model.rows(), count = model.rows() * model.columns();
  std::vector<float> key(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) key[static_cast<size_t>(k)] = model.vertex(k % M, k / M)[coordinate];
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[static_cast<size_t>(a)] < key[static_cast<size_t>(b)]; });
  return order;
}

}  // namespace plot3d
