// The parts of one side of a PLOT node (left: y, right: x) once it has the nested shape
// BIND(BIND(BIND(upper, lower), BIND(marker 1, marker 2)), expression list).
#pragma once

#include "sheetmath/tree.h"

struct PlotSideParts {
  tree* upper = nullptr;
  tree* lower = nullptr;
  tree* marker1 = nullptr;
  tree* marker2 = nullptr;
  tree* list = nullptr;
};

// Whether the side has the nested shape.
inline bool plot_side_nested(const tree* side) {
  auto bind = [](const tree* n) { return n != nullptr && n->NTYPE() == nw::BIND; };
  return bind(side) && bind(side->left) && bind(side->left->left) && bind(side->left->right);
}

// The parts of a nested side; all null for a side of another shape.
inline PlotSideParts plot_side_parts(tree* side) {
  if (!plot_side_nested(side)) return {};
  return {side->left->left->left, side->left->left->right, side->left->right->left, side->left->right->right,
          side->right};
}
