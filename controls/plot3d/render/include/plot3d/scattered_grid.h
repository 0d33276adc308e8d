// Gridding of scattered points: linear interpolation over their Delaunay triangulation
// (what scipy's griddata(method="linear") computes); outside the points' convex hull the value
// of the nearest point of the hull.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "plot3d/plot_model.h"

namespace plot3d {

class ScatteredInterpolator {
 public:
  // Points (x, y) with values; repeated positions keep the first. False when fewer than three
  // distinct points or all lie on one line.
  bool build(const std::vector<std::array<double, 3>>& points);
  // The value inside the hull, none outside it.
  std::optional<double> inside(double x, double y) const;
  // The value inside the hull, else at the nearest point of the hull's border.
  double at(double x, double y) const;
  size_t triangle_count() const { return triangles_.size(); }

 private:
  std::vector<std::array<double, 3>> points_;
  std::vector<std::array<int, 3>> triangles_;
  std::vector<std::array<int, 2>> hull_;  // border edges
};

// Grids a single-column mesh of scattered points onto InterpolatedRows x InterpolatedColumns
// heights over its box in force and shows that grid; false (nothing changed) when the points
// cannot be gridded, the size is below 2 or the grid would pass 4194304 nodes.
bool fit_scattered_points(MeshModel& model);

}  // namespace plot3d
