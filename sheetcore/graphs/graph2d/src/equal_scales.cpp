#include "sheetgraph/equal_scales.h"

#include "graphs/auto_limits.h"
#include "graphs/plot_limits.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/grid_units.h"
#include "sheetgraph/axis_scale.h"
#include "sheetmath/tree.h"

namespace equal_scales_cpp {

bool applies(const PlotData& data, const d2_graph_format& format) {
  return !format.is_polar() && format.equal_scales != 0 && data.info.size() >= INFO_COLUMNS;
}

// The plot area an X-Y graph of this format lays out (its size does not depend on the data).
shpPoint plot_area_size(const d2_graph_format& format) {
  const shpPoint grid = machine_grid_units();
  if (grid.x <= 0 || grid.y <= 0) return {0, 0};
  return {graph_side_pixels(format.width, grid.x), graph_side_pixels(format.height, grid.y)};
}

}  // namespace equal_scales_cpp

bool fill_equal_scales_limits(PlotData& data, const d2_graph_format& format) {
  using namespace equal_scales_cpp;
  if (!applies(data, format)) return false;
  EqualScalesInput in;
  in.x_upper_typed = !data.automatic[0];
  in.x_lower_typed = !data.automatic[1];
  in.y_upper_automatic = data.automatic[2];
  in.y_lower_automatic = data.automatic[3];
  const shpPoint size = plot_area_size(format);
  in.graph_width = size.x;
  in.graph_height = size.y;
  in.format_width = format.width;
  in.format_height = format.height;
  in.first_trace_points = data.traces.empty() ? 0 : static_cast<int>(data.traces[0].size() / 2);
  LimitPair limits{};
  return equal_scales_y_limits(data.info, in, limits);
}

int write_equal_scales_limits(ecb& region, tree* plot, const d2_graph_format& format, PlotData data,
                              const NumericalFormat& number_format) {
  using namespace equal_scales_cpp;
  if (plot == nullptr || !applies(data, format)) return 0;
  const PlotLimitNodes nodes = plot_limit_nodes(plot);  // y upper, y lower, x upper, x lower
  for (int k = 0; k < 2; ++k)
    if (tree* node = nodes.node[k]; node != nullptr && node->NTYPE() == nw::NULLO) node->setAttr(nattr::AUTO_FILLED);
  const shpPoint size = plot_area_size(format);
  return scale_y_axis(region, plot, format, {data.info, data.traces}, size.x, size.y, &number_format);
}
