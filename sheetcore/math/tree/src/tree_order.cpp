#include <cstring>
#include <utility>
#include <vector>

#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

bool tree_order_less(const tree* a, const tree* b) {
  // Pairs still to compare, the next one on top: the first difference decides.
  std::vector<std::pair<const tree*, const tree*>> stack{{a, b}};
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    if (!x || !y) {
      if (x != y) return !x;
      continue;
    }
    if (x->kind() != y->kind()) return x->kind() < y->kind();
    if (x->kind() == nk::NAME) {
      const int c = std::strcmp(x->text_or_empty(), y->text_or_empty());  // unsigned bytes
      if (c != 0) return c < 0;
      continue;
    }
    stack.emplace_back(x->left, y->left);
    stack.emplace_back(x->right, y->right);
  }
  return false;
}
