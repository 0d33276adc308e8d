// Contour levels of one data direction and the lines traced through a grid model's cells.
// Each cell is split by its centre (the mean of the corners (i, j-1) and (i-1, j)) into four
// triangles, so saddles resolve by the centre value.
#pragma once

#include <array>
#include <vector>

#include "plot3d/plot_model.h"

namespace plot3d {

// Direction 0 data x, 1 data y, 2 data z; its drawing axis.
inline int drawing_axis_of(int direction) { return direction == 0 ? 2 : direction == 1 ? 0 : 1; }

struct ContourLevels {
  double minimum = 0;
  double maximum = 0;
  std::vector<double> values;
};

// The levels of a direction over the model's box in force: with `automatic` the marks of the
// nice scale of 15 marks, else count + 2 levels from the minimum to the maximum; none when the
// range is empty. A level below 0.001 of the step in magnitude is exactly 0.
ContourLevels contour_levels(PlotModel& model, int direction, bool automatic, int count);

struct ContourLine {
  int level = 0;                               // index into the levels
  bool closed = false;                         // traced round inside the grid
  std::vector<std::array<double, 3>> points;   // data x, y, z
};

// Traces every line of every level; a grid of fewer than 2 rows or columns has none.
std::vector<ContourLine> trace_contours(MeshModel& model, int direction, const std::vector<double>& levels);

}  // namespace plot3d
