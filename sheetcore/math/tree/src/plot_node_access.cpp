#include "sheetmath/plot_selection.h"

#include "sheetmath/tree.h"

namespace {

PlotFormatAccess& plot_access() {
  static PlotFormatAccess access;
  return access;
}

bool has_plot_format(const tree* plot) {
  return plot != nullptr && plot->NTYPE() == nw::PLOT && plot_access().has_format != nullptr &&
         plot_access().has_format(plot);
}

PlotGraphAccess& plot_graph_access_slot() {
  static PlotGraphAccess access;
  return access;
}

NewPlotFormat& new_plot_format_slot() {
  static NewPlotFormat attach = nullptr;
  return attach;
}

}  // namespace

void set_plot_format_access(const PlotFormatAccess& access) { plot_access() = access; }
void set_plot_graph_access(const PlotGraphAccess& access) { plot_graph_access_slot() = access; }
void set_new_plot_format(NewPlotFormat attach) { new_plot_format_slot() = attach; }
void attach_new_plot_format(tree* plot, docDocument* document, int kind) {
  if (new_plot_format_slot() != nullptr) new_plot_format_slot()(plot, document, kind);
}
const PlotGraphAccess& plot_graph_access() { return plot_graph_access_slot(); }

int plot_graph_kind(const tree* plot) {
  return has_plot_format(plot) && plot_access().graph_kind(plot) != 0 ? 1 : 0;
}

void grow_plot(tree* plot, int width_cells, int height_cells) {
  if (has_plot_format(plot)) plot_access().grow(plot, width_cells, height_cells);
}

void route_plot_selection(const tree* plot, dspGraphicsContext* context, int mode, int x, int y) {
  if (!has_plot_format(plot)) return;
  if (GraphSelectionRoute* route = plot_access().selection_route(plot)) route->route_selection(context, mode, x, y);
}
