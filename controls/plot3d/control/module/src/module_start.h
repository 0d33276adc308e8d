// What the module reads once for the process when its first plot is made.
#pragma once

#include "plot3d/colormap_table.h"

namespace plot3d {

// The ".cmp" colormaps of the folder "cmaps" beside the program, read on the first call.
const ColormapTable& module_colormaps();
// Reads that folder again (a folder without ".cmp" files keeps the maps): a plot's property
// sheet offers the maps the folder holds when it opens.
void reread_module_colormaps();

}  // namespace plot3d
