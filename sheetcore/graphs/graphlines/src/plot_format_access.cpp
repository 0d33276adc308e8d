// The equation editor reaches a plot's 2-D graph format through these answers.
#include "graphs/d2_graph_format.h"
#include "graphs/plot_nodes.h"
#include "sheetmath/plot_selection.h"

namespace {

bool plot_has_format(const tree* plot) { return plot_node_format(plot) != nullptr; }

int plot_format_kind(const tree* plot) { return plot_node_format(plot)->kind; }

void grow_plot_format(tree* plot, int width_cells, int height_cells) {
  d2_graph_format* f = plot_node_format(plot);
  const int w = f->width + width_cells;
  const int h = f->height + height_cells;
  if (w > 0) f->width = w;
  if (h > 0) f->height = h;
}

GraphSelectionRoute* plot_selection_route(const tree* plot) {
  const d2_graph_format* f = plot_node_format(plot);
  return f->graph != nullptr ? dynamic_cast<GraphSelectionRoute*>(f->graph.get()) : nullptr;
}

struct PlotFormatAccessRegistration {
  PlotFormatAccessRegistration() {
    set_plot_format_access({&plot_has_format, &plot_format_kind, &grow_plot_format, &plot_selection_route});
  }
};
const PlotFormatAccessRegistration plot_format_access_registration;

}  // namespace
