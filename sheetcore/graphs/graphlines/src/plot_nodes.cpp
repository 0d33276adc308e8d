#include "graphs/plot_nodes.h"

#include "sheetmath/tree.h"

d2_graph_format* plot_node_format(const tree* plot) {
  if (!plot || plot->NTYPE() != nw::PLOT) return nullptr;
  return reinterpret_cast<d2_graph_format*>(plot->options);
}

void set_plot_node_format(tree* plot, d2_graph_format* format) {
  if (plot && plot->NTYPE() == nw::PLOT) plot->options = reinterpret_cast<uintptr_t>(format);
}

namespace {

tree* bind_of_side(tree* side) {
  if (!side || !side->left) return nullptr;
  tree* bind = side->left->left;
  return bind && bind->NTYPE() == nw::BIND ? bind : nullptr;
}

}  // namespace

tree* plot_limit_bind(tree* plot, bool x_side) {
  if (!plot || plot->NTYPE() != nw::PLOT) return nullptr;
  return bind_of_side(x_side ? plot->right : plot->left);
}

PlotLimitNodes plot_limit_nodes(tree* plot) {
  PlotLimitNodes nodes;
  if (tree* y = plot_limit_bind(plot, false)) {
    nodes.node[0] = y->left;
    nodes.node[1] = y->right;
  }
  if (tree* x = plot_limit_bind(plot, true)) {
    nodes.node[2] = x->left;
    nodes.node[3] = x->right;
  }
  return nodes;
}

