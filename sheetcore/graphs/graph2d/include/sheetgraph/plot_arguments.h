// The placeholders of a PLOT node laid out around its graph. Each side of the node (left: y,
// right: x) is BIND(BIND(BIND(upper, lower), BIND(marker 1, marker 2)), expression list); a side
// of the older shape (the expression list alone) is built up to it on its first layout.
#pragma once

#include <array>

#include "sheetcore/geometry.h"
#include "sheetmath/plot_sides.h"

class dspIC;
class grfGraph2D;
class LayoutHost;

struct PlotArgumentNodes {
  PlotSideParts y;
  PlotSideParts x;
  // Both sides have the nested shape.
  bool complete() const { return y.list != nullptr && x.list != nullptr; }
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

// The rows of a 2-D graph's x side, from left to right the lower limit, the expressions and
// the upper limit (widths of 0 for those not shown): row 0 under the axis for each unless it
// would come closer than `gap` to one before it in that row, then the next row.
struct XSideRows {
  std::array<int, 3> row{};
  int count = 1;
};
XSideRows x_side_rows(int left, int right, int gap, const std::array<int, 3>& widths);

// Lays out the graph of a PLOT node whose operands are laid out already, with the room its
// placeholders need, then places them around it and hides those the format and the editing
// state do not show. The node's box (origin at its top left) is the result.
shpBox layout_plot_arguments(dspIC* ic, LayoutHost* host, tree* plot, grfGraph2D& graph);
