// Turning an equation whose top node is an old 3-D plot into a component equation that hosts
// a new 3-D plot control: the tree is rebuilt, the control made by its ProgID, the old format
// applied to it and the old node freed.
#pragma once

#include <cstdint>

#include "graphs/old_3d_plot_conversion.h"
#include "platform/dispatch.h"

class ecb;
class tree;
class threeDgraphData;

// The data records a SURFACE node points at (not owned by this pointer).
threeDgraphData* surface_node_data(const tree* surface);
void set_surface_node_data(tree* surface, threeDgraphData* data);

struct Converted3DPlot {
  ts::ComPtr<IDispatch> control;  // null when the control could not be made
  tree* gui_node = nullptr;       // the node that hosts it
  Plot3DSize size;                // pixels; 0 x 0 when nothing was applied
  int32_t extent_cx = 0;          // the item's extent in HIMETRIC (96 dots per inch)
  int32_t extent_cy = 0;
};

// Converts the region when its top node is a SURFACE node; false (nothing changed) otherwise.
// The SURFACE node is freed with its format line and data records (the records are owned by
// the node). Without a control the equation keeps its new shape with an empty placeholder.
bool convert_3d_plot_to_control(ecb& region, const GridUnits& grid, Converted3DPlot& out);
