// Grid models of analytic surfaces for the geometry and drawing tests.
#pragma once

#include <functional>
#include <memory>

#include "plot3d/plot_model.h"

namespace plot3d::testing_surface {

// z = f(x, y) on rows x columns points with x (rows) and y (columns) running from lo to hi.
inline std::unique_ptr<MeshModel> xyz_grid(int rows, int columns, double lo, double hi,
                                           const std::function<double(double, double)>& f) {
  auto m = std::make_unique<MeshModel>();
  std::vector<Vec3> v;
  Vec3 mn{1e30f, 1e30f, 1e30f}, mx{-1e30f, -1e30f, -1e30f};
  for (int j = 0; j < columns; ++j) {
    for (int i = 0; i < rows; ++i) {
      const double x = rows > 1 ? lo + (hi - lo) * i / (rows - 1) : lo;
      const double y = columns > 1 ? lo + (hi - lo) * j / (columns - 1) : lo;
      const Vec3 p{float(y), float(f(x, y)), float(x)};
      v.push_back(p);
      for (int a = 0; a < 3; ++a) {
        mn[a] = std::min(mn[a], p[a]);
        mx[a] = std::max(mx[a], p[a]);
      }
    }
  }
  m->dataRange = Extent::make(mn, mx);
  m->set_grid(std::move(v), rows, columns);
  return m;
}

// The same as a height grid over row and column numbers (x = row, y = column).
inline std::unique_ptr<HeightModel> height_grid(int rows, int columns, double, double,
                                                const std::function<double(double, double)>& f) {
  auto m = std::make_unique<HeightModel>();
  std::vector<float> h;
  float lo = 1e30f, hi = -1e30f;
  for (int j = 0; j < columns; ++j) {
    for (int i = 0; i < rows; ++i) {
      h.push_back(float(f(i, j)));
      lo = std::min(lo, h.back());
      hi = std::max(hi, h.back());
    }
  }
  m->dataRange = Extent::make({0, lo, 0}, {float(columns - 1), hi, float(rows - 1)});
  m->set_heights(std::move(h), rows, columns);
  return m;
}

}  // namespace plot3d::testing_surface
