// What the graph format lines need of a plot's expression nodes: the format a PLOT node
// points at and the four axis-limit nodes whose automatic flags the format block carries.
#pragma once

class tree;
class d2_graph_format;

// The format a PLOT node points at (not owned by this pointer); null for any other node.
d2_graph_format* plot_node_format(const tree* plot);
void set_plot_node_format(tree* plot, d2_graph_format* format);

// The limit nodes of a PLOT node in the order of the format block: Y upper, Y lower, X upper,
// X lower. Each side's left operand's left operand is BIND(upper, lower); a node that is not
// there is null.
// The BIND(upper, lower) node of a PLOT node's X side (x_side) or Y side; null when missing.
tree* plot_limit_bind(tree* plot, bool x_side);
struct PlotLimitNodes {
  tree* node[4] = {};
};
PlotLimitNodes plot_limit_nodes(tree* plot);
