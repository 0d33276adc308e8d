// What the cursor asks of a 2-D plot: its graph kind and the graph object's handling of a
// selection event (a graph object that takes selections implements GraphSelectionRoute).
#pragma once

class tree;
class dspGraphicsContext;
class d2_graph_format;

class GraphSelectionRoute {
 public:
  virtual ~GraphSelectionRoute() = default;
  virtual void route_selection(dspGraphicsContext* context, int mode, int x, int y) = 0;
};

// The format a PLOT node's options word points to, or null.
d2_graph_format* plot_format(const tree* plot);
// 0 X-Y, 1 polar (0 without a format).
int plot_graph_kind(const tree* plot);
