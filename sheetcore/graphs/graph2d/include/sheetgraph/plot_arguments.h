// The placeholders of a PLOT node laid out around its graph. Each side of the node (left: y,
// right: x) is BIND(BIND(BIND(upper, lower), BIND(marker 1, marker 2)), expression list); a side
// of the older shape (the expression list alone) is built up to it on its first layout.
#pragma once

#include "sheetcore/geometry.h"

class dspIC;
class grfGraph2D;
class LayoutHost;
class tree;

struct PlotArgumentNodes {
  tree* y_upper = nullptr;
  tree* y_lower = nullptr;
  tree* y_list = nullptr;
  tree* x_upper = nullptr;
  tree* x_lower = nullptr;
  tree* x_list = nullptr;
  tree* y_marker1 = nullptr;
  tree* y_marker2 = nullptr;
  tree* x_marker1 = nullptr;
  tree* x_marker2 = nullptr;
  // Both sides have the nested shape.
  bool complete() const { return y_list != nullptr && x_list != nullptr; }
};

// The nodes of a PLOT node whose sides have the nested shape (all null otherwise).
PlotArgumentNodes plot_argument_nodes(tree* plot);

// Builds each side of the older shape up to the nested one around its expression list, with
// four new empty placeholders; true when a side changed.
bool upgrade_plot_sides(tree* plot);

// The number of y expressions: 1 plus the SEQUENCE links down the list's left operands.
int plot_expression_count(const tree* list);

// Whether the region shows the PLOT node with an error (its parent is an error wrapper).
bool plot_shows_error(const tree* plot);

// Lays out the graph of a PLOT node whose operands are laid out already, with the room its
// placeholders need, then places them around it and hides those the format and the editing
// state do not show. The node's box (origin at its top left) is the result.
shpBox layout_plot_arguments(dspIC* ic, LayoutHost* host, tree* plot, grfGraph2D& graph);
