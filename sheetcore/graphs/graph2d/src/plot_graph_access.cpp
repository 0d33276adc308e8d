// The graph of a PLOT node laid out and drawn for its equation region.
#include "draw/graphics_context.h"
#include "graphs/plot_nodes.h"
#include "sheetgraph/equal_scales.h"
#include "sheetgraph/graph2d.h"
#include "sheetgraph/plot_arguments.h"
#include "sheetgraph/plot_value.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree.h"

namespace plot_graph_access_cpp {

bool layout_plot_graph(dspIC* ic, LayoutHost* host, tree* plot, const sAnyval* answer) {
  d2_graph_format* format = plot_node_format(plot);
  if (format == nullptr) {
    format = new_2d_graph_format();
    if (format == nullptr) return false;
    set_plot_node_format(plot, format);
  }
  grfGraph2D& graph = grfGraph2D::of(*format);
  PlotData data = plot_data_from_value(answer);
  // Only limits left to the graph are rounded to the axis grid (x upper, x lower, y upper,
  // y lower).
  const PlotArgumentNodes nodes = plot_argument_nodes(plot);
  const tree* limits[4] = {nodes.x.upper, nodes.x.lower, nodes.y.upper, nodes.y.lower};
  for (int k = 0; k < 4; ++k)
    data.automatic[k] = limits[k] == nullptr || limits[k]->NTYPE() == nw::NULLO || limits[k]->tstAttr(nattr::AUTO_FILLED);
  fill_equal_scales_limits(data, *format);
  graph.set_plot_data(std::move(data));
  graph.bind_plot_node(plot);
  plot->box = layout_plot_arguments(ic, host, plot, graph);
  return true;
}

void draw_plot_graph(dspGraphicsContext* gc, tree* plot) {
  d2_graph_format* format = plot_node_format(plot);
  if (format == nullptr || format->graph == nullptr) return;
  const shpRect saved = gc->prepare_offset_for_child(plot->box);
  grfGraph2D::of(*format).show(gc);
  gc->unprepare_offset_for_child(saved);
}

void plot_answer_taken(ecb& region, tree* plot, const sAnyval* answer, const NumericalFormat& number_format) {
  if (const d2_graph_format* format = plot_node_format(plot))
    write_equal_scales_limits(region, plot, *format, plot_data_from_value(answer), number_format);
}

struct PlotGraphAccessRegistration {
  PlotGraphAccessRegistration() {
    set_plot_graph_access({&layout_plot_graph, &draw_plot_graph, &plot_answer_taken});
  }
};
const PlotGraphAccessRegistration plot_graph_access_registration;

}  // namespace plot_graph_access_cpp
