#include "sheetmath/notation_edits.h"

#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

tree* insert_lambda(tree* current) {
  if (!current || current->type != nw::NULLO || !current->parent) return current;
  tree* lambda = buynode_with_placeholders(nw::LAMBDA);
  if (!lambda) return current;
  tree* parent = current->parent;
  if (parent->left == current) parent->hangLeft(lambda);
  else parent->hangRight(lambda);
  current->parent = nullptr;
  sellnode(current);
  return lambda->left;
}
