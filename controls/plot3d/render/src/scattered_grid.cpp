#include "plot3d/scattered_grid.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace plot3d {

namespace scattered {

struct Circle {
  double x, y, r2;
};

Circle circumcircle(const std::array<double, 3>& a, const std::array<double, 3>& b, const std::array<double, 3>& c) {
  const double bx = b[0] - a[0], by = b[1] - a[1], cx = c[0] - a[0], cy = c[1] - a[1];
  const double d = 2 * (bx * cy - by * cx);
  if (d == 0) return {0, 0, std::numeric_limits<double>::infinity()};
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
  return {a[0] + ux, a[1] + uy, ux * ux + uy * uy};
}

double cross(const std::array<double, 3>& o, const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

}  // namespace scattered

bool ScatteredInterpolator::build(const std::vector<std::array<double, 3>>& input) {
  using scattered::circumcircle;
  using scattered::cross;
  points_.clear();
  triangles_.clear();
  hull_.clear();
  std::set<std::pair<double, double>> seen;
  for (const auto& p : input) {
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
    if (seen.insert({p[0], p[1]}).second) points_.push_back(p);
  }
  const int n = static_cast<int>(points_.size());
  if (n < 3) return false;
  double lox = points_[0][0], hix = lox, loy = points_[0][1], hiy = loy;
  for (const auto& p : points_) {
    lox = std::min(lox, p[0]);
    hix = std::max(hix, p[0]);
    loy = std::min(loy, p[1]);
    hiy = std::max(hiy, p[1]);
  }
  const double span = std::max(hix - lox, hiy - loy);
  if (span == 0) return false;
  // Work on coordinates scaled to the unit square, inside a far super triangle.
  std::vector<std::array<double, 3>> w(points_.size());
  for (size_t k = 0; k < points_.size(); ++k) w[k] = {(points_[k][0] - lox) / span, (points_[k][1] - loy) / span, 0};
  constexpr double kFar = 1e4;
  w.push_back({-kFar, -kFar, 0});
  w.push_back({kFar, -kFar, 0});
  w.push_back({0.5, kFar, 0});
  struct Tri {
    std::array<int, 3> v;
    scattered::Circle c;
  };
  std::vector<Tri> tris{{{n, n + 1, n + 2}, circumcircle(w[size_t(n)], w[size_t(n + 1)], w[size_t(n + 2)])}};
  for (int k = 0; k < n; ++k) {
    const auto& p = w[static_cast<size_t>(k)];
    std::map<std::pair<int, int>, int> edges;
    std::vector<Tri> keep;
    keep.reserve(tris.size() + 2);
    for (const Tri& t : tris) {
      const double dx = p[0] - t.c.x, dy = p[1] - t.c.y;
      if (dx * dx + dy * dy < t.c.r2) {
        for (int e = 0; e < 3; ++e) {
          int a = t.v[static_cast<size_t>(e)], b = t.v[static_cast<size_t>((e + 1) % 3)];
          ++edges[{std::min(a, b), std::max(a, b)}];
        }
      } else {
        keep.push_back(t);
      }
    }
    for (const auto& [e, count] : edges) {
      if (count != 1) continue;
      std::array<int, 3> v{e.first, e.second, k};
      if (cross(w[size_t(v[0])], w[size_t(v[1])], w[size_t(v[2])]) == 0) continue;
      keep.push_back({v, circumcircle(w[size_t(v[0])], w[size_t(v[1])], w[size_t(v[2])])});
    }
    tris = std::move(keep);
  }
  std::map<std::pair<int, int>, int> edgeUse;
  for (const Tri& t : tris) {
    if (t.v[0] >= n || t.v[1] >= n || t.v[2] >= n) continue;
    std::array<int, 3> v = t.v;
    if (cross(points_[size_t(v[0])], points_[size_t(v[1])], points_[size_t(v[2])]) < 0) std::swap(v[1], v[2]);
    triangles_.push_back(v);
    for (int e = 0; e < 3; ++e) {
      const int a = v[static_cast<size_t>(e)], b = v[static_cast<size_t>((e + 1) % 3)];
      ++edgeUse[{std::min(a, b), std::max(a, b)}];
    }
  }
  for (const auto& [e, count] : edgeUse) {
    if (count == 1) hull_.push_back({e.first, e.second});
  }
  return !triangles_.empty();
}

std::optional<double> ScatteredInterpolator::inside(double x, double y) const {
  const std::array<double, 3> q{x, y, 0};
  for (const auto& t : triangles_) {
    const auto& a = points_[size_t(t[0])];
    const auto& b = points_[size_t(t[1])];
    const auto& c = points_[size_t(t[2])];
    const double area = scattered::cross(a, b, c);
    const double wa = scattered::cross(b, c, q) / area, wb = scattered::cross(c, a, q) / area;
    const double wc = 1 - wa - wb;
    constexpr double kTol = -1e-12;
    if (wa >= kTol && wb >= kTol && wc >= kTol) return wa * a[2] + wb * b[2] + wc * c[2];
  }
  return std::nullopt;
}

double ScatteredInterpolator::at(double x, double y) const {
  if (auto v = inside(x, y)) return *v;
  double best = std::numeric_limits<double>::infinity(), value = 0;
  for (const auto& e : hull_) {
    const auto& a = points_[size_t(e[0])];
    const auto& b = points_[size_t(e[1])];
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double len2 = dx * dx + dy * dy;
    const double s = len2 > 0 ? std::clamp(((x - a[0]) * dx + (y - a[1]) * dy) / len2, 0.0, 1.0) : 0.0;
    const double px = a[0] + s * dx, py = a[1] + s * dy;
    const double d2 = (x - px) * (x - px) + (y - py) * (y - py);
    if (d2 < best) {
      best = d2;
      value = a[2] + s * (b[2] - a[2]);
    }
  }
  return value;
}

namespace {
constexpr int64_t kLargestScatteredGrid = int64_t{1} << 22;
}  // namespace

bool fit_scattered_points(MeshModel& model) {
  model.restore_stored_grid();
  if (!model.can_interpolate()) return false;
  const int rows = model.InterpolatedRows, columns = model.InterpolatedColumns;
  if (rows < 2 || columns < 2) return false;
  // Sizes come from saved settings: a grid beyond a few million nodes is refused.
  if (static_cast<int64_t>(rows) * columns > kLargestScatteredGrid) return false;
  std::vector<std::array<double, 3>> points;
  points.reserve(static_cast<size_t>(model.rows()));
  for (int i = 0; i < model.rows(); ++i) {
    const Vec3 v = model.vertex(i, 0);
    points.push_back({v.x, v.z, v.y});
  }
  ScatteredInterpolator interpolator;
  if (!interpolator.build(points)) return false;
  const Extent b = model.box_in_force();
  const double stepX = (double(b.max.x) - b.min.x) / (rows - 1);
  const double stepZ = (double(b.max.z) - b.min.z) / (columns - 1);
  std::vector<float> heights(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  for (int j = 0; j < columns; ++j) {
    for (int i = 0; i < rows; ++i) {
      heights[static_cast<size_t>(i + j * rows)] = float(interpolator.at(b.min.x + i * stepX, b.min.z + j * stepZ));
    }
  }
  return model.install_height_grid(std::move(heights), rows, columns);
}

}  // namespace plot3d
