// The axes box as the axes and back-planes pages edit it: read from the box properties the plot
// keeps (as automation set them) and written back as the properties that changed.
#pragma once

#include "plot3d/pages/axes_page.h"
#include "plot3d/plot_state.h"

namespace plot3d {

pages::AxesBox page_axes_box(const PlotState& plot);
void store_page_axes_box(PlotState& plot, const pages::AxesBox& box);

}  // namespace plot3d
