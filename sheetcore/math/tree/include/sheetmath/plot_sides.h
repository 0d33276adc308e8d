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

inline bool plot_side_bind(const tree* n) { return n != nullptr && n->NTYPE() == nw::BIND; }

// Whether the side has the nested shape.
inline bool plot_side_nested(const tree* side) {
  return plot_side_bind(side) && plot_side_bind(side->left) && plot_side_bind(side->left->left) &&
         plot_side_bind(side->left->right);
}

// The parts of a nested side; all null for a side of another shape.
inline PlotSideParts plot_side_parts(tree* side) {
  if (!plot_side_nested(side)) return {};
  return {side->left->left->left, side->left->left->right, side->left->right->left, side->left->right->right,
          side->right};
}

// The parts a side has, whatever its shape: a side that is no BIND is the expression list of the
// older shape; in a BIND the limits and the markers are read where their own BIND stands.
inline PlotSideParts plot_side_read(tree* side) {
  PlotSideParts s;
  if (!plot_side_bind(side)) {
    s.list = side;
    return s;
  }
  s.list = side->right;
  if (tree* settings = side->left; plot_side_bind(settings)) {
    if (plot_side_bind(settings->left)) {
      s.upper = settings->left->left;
      s.lower = settings->left->right;
    }
    if (plot_side_bind(settings->right)) {
      s.marker1 = settings->right->left;
      s.marker2 = settings->right->right;
    }
  }
  return s;
}
