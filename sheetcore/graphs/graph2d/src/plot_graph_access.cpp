// The graph of a PLOT node laid out and drawn for its equation region.
#include "draw/graphics_context.h"
#include "graphs/plot_nodes.h"
#include "sheetgraph/graph2d.h"
#include "sheetgraph/plot_value.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree.h"

namespace plot_graph_access_cpp {

bool layout_plot_graph(dspIC* ic, tree* plot, const sAnyval* answer) {
  d2_graph_format* format = plot_node_format(plot);
  if (format == nullptr) {
    format = new_2d_graph_format();
    if (format == nullptr) return false;
    set_plot_node_format(plot, format);
  }
  grfGraph2D& graph = grfGraph2D::of(*format);
  graph.set_plot_data(plot_data_from_value(answer));
  const shpRect box = graph.pack(ic);
  plot->box = shpBox(0, 0, box.right(), box.bottom(), 0, 0);
  return true;
}

void draw_plot_graph(dspGraphicsContext* gc, tree* plot) {
  d2_graph_format* format = plot_node_format(plot);
  if (format == nullptr || format->graph == nullptr) return;
  const shpRect saved = gc->prepare_offset_for_child(plot->box);
  grfGraph2D::of(*format).show(gc);
  gc->unprepare_offset_for_child(saved);
}

struct PlotGraphAccessRegistration {
  PlotGraphAccessRegistration() { set_plot_graph_access({&layout_plot_graph, &draw_plot_graph}); }
};
const PlotGraphAccessRegistration plot_graph_access_registration;

}  // namespace plot_graph_access_cpp
