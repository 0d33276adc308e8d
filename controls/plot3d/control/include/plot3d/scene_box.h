// The plot's axes box as its stored properties describe it: every value automation stored for
// the box, its axes and its planes is handed to the drawing box through the same setters
// scripts use, so that a refused value leaves the drawing as it was.
#pragma once

#include "plot3d/axes_box.h"
#include "plot3d/plot_state.h"

namespace plot3d {

// Objects: 0 the box, 1 to 3 its X, Y and Z axes, 4 to 6 its XY, XZ and YZ planes.
void apply_box_properties(const BoxProperties& properties, AxesBox& box);

}  // namespace plot3d
