// What the equation parts ask of a 2-D plot node: its graph kind, its size in grid cells, the
// graph object's handling of a selection event (a graph object that takes selections implements
// GraphSelectionRoute), its layout, drawing and answer. The graphs install the answers; unset, a
// plot has no format.
#pragma once

class tree;
class docDocument;
class LayoutHost;
class dspIC;
class dspGraphicsContext;
class ecb;
class NumericalFormat;
struct sAnyval;

class GraphSelectionRoute {
 public:
  virtual ~GraphSelectionRoute() = default;
  virtual void route_selection(dspGraphicsContext* context, int mode, int x, int y) = 0;
};

struct PlotFormatAccess {
  // Whether the node is a PLOT node with a format; the rest are asked only of such nodes.
  bool (*has_format)(const tree* plot) = nullptr;
  // 0 X-Y, anything else polar.
  int (*graph_kind)(const tree* plot) = nullptr;
  // Grows the size in grid cells by the given steps; a size that would not stay positive is kept.
  void (*grow)(tree* plot, int width_cells, int height_cells) = nullptr;
  // The graph object when it takes selections, or null.
  GraphSelectionRoute* (*selection_route)(const tree* plot) = nullptr;
};
void set_plot_format_access(const PlotFormatAccess& access);

// 0 X-Y, 1 polar (0 without a format).
int plot_graph_kind(const tree* plot);
// Grows a plot's size in grid cells; nothing without a format.
void grow_plot(tree* plot, int width_cells, int height_cells);
// Routes a selection event to the plot's graph object, when it takes selections.
void route_plot_selection(const tree* plot, dspGraphicsContext* context, int mode, int x, int y);

// What laying out and drawing a plot ask of its graph object; the graphs install these.
// `layout` lays the graph out from the region's answer with the placeholders of the PLOT node
// around it and sets the node's box (false without a graph); `draw` draws it in that box.
// `answer_taken` runs once a new answer is in the region and its automatic limits are filled:
// the limits the graph derives from the answer (the y limits of equal scales) are written.
struct PlotGraphAccess {
  bool (*layout)(dspIC* ic, LayoutHost* host, tree* plot, const sAnyval* answer) = nullptr;
  void (*draw)(dspGraphicsContext* gc, tree* plot) = nullptr;
  void (*answer_taken)(ecb& region, tree* plot, const sAnyval* answer, const NumericalFormat& format) = nullptr;
};
void set_plot_graph_access(const PlotGraphAccess& access);
const PlotGraphAccess& plot_graph_access();

// Gives a new PLOT node of a document its format: the document's default of the kind (0 X-Y,
// 1 polar). The layer that keeps the defaults installs it; unset, a new plot gets its format
// when it is first laid out.
using NewPlotFormat = void (*)(tree* plot, docDocument* document, int kind);
void set_new_plot_format(NewPlotFormat attach);
void attach_new_plot_format(tree* plot, docDocument* document, int kind);
