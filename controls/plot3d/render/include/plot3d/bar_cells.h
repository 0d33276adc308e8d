// The boxes of a bar plot in its three layouts (0 matrix, 1 stacked, 2 side by side); each bar
// is axis-parallel, y0 its lower and y1 its higher end.
#pragma once

#include <vector>

#include "plot3d/plot_model.h"

namespace plot3d {

struct BarCell {
  float x0, x1, y0, y1, z0, z1;
  int row;     // the series (stacked and side-by-side colours)
  Vec3 vertex; // the grid value (matrix colours)
};

// None for a layout outside 0..2.
std::vector<BarCell> bar_cells(MeshModel& model);

}  // namespace plot3d
