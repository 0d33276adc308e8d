// Trees as short texts for comparisons: (KEYWORD left right), '-' for an absent child, leaves
// by their text; a matrix's INARRAY chain as [e1 e2 ...] in chain order.
#pragma once

#include <string>

#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

inline std::string print_tree(const tree* t) {
  if (!t) return "-";
  if (t->kind() == nk::NAME || t->kind() == nk::STRING) return t->text_or_empty();
  if (t->kind() == nk::NULLO) return "_";
  if (t->kind() == nk::INARRAY) {
    std::string s = "[";
    for (const tree* c = t; c && c->kind() == nk::INARRAY; c = c->left) {
      if (c != t) s += " ";
      s += print_tree(c->right);
    }
    return s + "]";
  }
  std::string k = node_type_name(t->type);
  if (!t->left && !t->right) return "(" + k + ")";
  return "(" + k + " " + print_tree(t->left) + " " + print_tree(t->right) + ")";
}
