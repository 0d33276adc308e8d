#include "sheetmath/notation_edits.h"

#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

tree* insert_lambda(tree* current) {
  if (!current || current->type != nw::NULLO || !current->parent) return current;
  tree* lambda = buynode(nw::LAMBDA);
  tree* parameter = buynullo();
  tree* body = buynullo();
  if (!lambda || !parameter || !body) {
    for (tree* t : {lambda, parameter, body})
      if (t) sellnode(t);
    return current;
  }
  lambda->hangLeft(parameter);
  lambda->hangRight(body);
  tree* parent = current->parent;
  if (parent->left == current) parent->hangLeft(lambda);
  else parent->hangRight(lambda);
  current->parent = nullptr;
  sellnode(current);
  return parameter;
}
