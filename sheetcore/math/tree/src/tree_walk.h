// Iterative pre-order walks over trees (no recursion, any depth).
#pragma once

#include <vector>

#include "sheetmath/tree.h"

// Calls `hit` on the node, then its left and right subtrees; true at the first hit.
template <class F>
bool any_node(const tree* top, F&& hit) {
  std::vector<const tree*> stack;
  if (top) stack.push_back(top);
  while (!stack.empty()) {
    const tree* t = stack.back();
    stack.pop_back();
    if (hit(t)) return true;
    if (t->right) stack.push_back(t->right);
    if (t->left) stack.push_back(t->left);
  }
  return false;
}
