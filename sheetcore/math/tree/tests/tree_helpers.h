// Small builders of trees for the tests.
#pragma once

#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

inline tree* name(const char* t) { return buyname(t); }

inline tree* op(uint32_t word, tree* l, tree* r) {
  tree* n = buynode(word);
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

// A region: EROOT over the expression.
inline tree* region(tree* expr) {
  tree* root = buynode(CLOSED_EROOT);
  root->hangRight(expr);
  return root;
}

// A matrix of rows x cols elements named by `names` (column by column).
inline tree* matrix(int rows, int cols, const char* const* names) {
  tree* parens = buynode(CLOSED_PARENS);
  tree* prev = nullptr;
  for (int k = 0; k < rows * cols; ++k) {
    tree* cell = buynode(nw::INARRAY);
    cell->count = rows;
    set_matrix_columns(cell, cols);
    cell->hangRight(name(names[k]));
    if (prev) prev->hangLeft(cell);
    else parens->hangRight(cell);
    prev = cell;
  }
  return parens;
}
