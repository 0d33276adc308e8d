#include "layout_tree_edits.h"

#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

void put_in_place_of(tree* old, tree* fresh) {
  tree* p = old->parent;
  if (!p) {
    fresh->parent = nullptr;
    fresh->clrAttr(nattr::LEFT_CHILD | nattr::RIGHT_CHILD | nattr::LINK_BIT);
    return;
  }
  if (p->left == old) p->hangLeft(fresh);
  else p->hangRight(fresh);
}

tree* insert_parens_above(tree* node) {
  tree* parens = buynode(CLOSED_PARENS);
  if (!parens) return nullptr;
  put_in_place_of(node, parens);
  parens->hangRight(node);
  return parens;
}
