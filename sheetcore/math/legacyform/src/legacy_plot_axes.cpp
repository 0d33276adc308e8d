// The axis operands of graphs saved before limits and markers were kept apart.
#include "sheetmath/legacy_eq_form.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace legacy_plot_axes {

// The limit as the axis keeps it: a copy, or an empty placeholder when the axis chooses its own.
tree* kept_limit(const tree* old, bool automatic) {
  if (automatic || old == nullptr || old->type == nw::NULLO) return buynullo();
  return copytree(old);
}

bool convert_side(tree* side, bool automatic) {
  if (side == nullptr || side->NTYPE() != nw::BIND) return false;
  tree* limits = side->left;
  if (limits == nullptr || limits->left == nullptr || limits->right == nullptr) return false;
  tree* first = kept_limit(limits->left, automatic);
  tree* second = kept_limit(limits->right, automatic);
  tree* markers = buynode(nw::BIND);
  tree* settings = buynode(nw::BIND);
  if (first == nullptr || second == nullptr || markers == nullptr || settings == nullptr) {
    selltree(first);
    selltree(second);
    sellnode(markers);
    sellnode(settings);
    return false;
  }
  tree* l1 = limits->left;
  tree* l2 = limits->right;
  l1->parent = l2->parent = nullptr;
  limits->left = limits->right = nullptr;
  markers->hangLeft(l2);
  markers->hangRight(l1);
  limits->hangLeft(first);
  limits->hangRight(second);
  limits->parent = nullptr;
  side->left = nullptr;
  settings->hangLeft(limits);
  settings->hangRight(markers);
  side->hangLeft(settings);
  return true;
}

}  // namespace legacy_plot_axes

OldPlotAxes convert_old_plot_axes(tree* plot, bool x_automatic, bool y_automatic) {
  OldPlotAxes done;
  if (plot == nullptr || plot->NTYPE() != nw::PLOT) return done;
  done.x = legacy_plot_axes::convert_side(plot->right, x_automatic);
  done.y = legacy_plot_axes::convert_side(plot->left, y_automatic);
  return done;
}
