// The cursor's stops in reading order and the marked expression's node.
#include <cstdlib>
#include <limits>

#include "sheetmath/eq_editing.h"
#include "sheetmath/tree.h"

namespace {

bool passed_over(const tree* t) {
  switch (t->kind()) {
    case nk::BIND:
    case nk::EROOT:
    case nk::SERROR:
    case nk::NERROR:
    case nk::INARRAY:
      return true;
    default:
      return false;
  }
}

// Distance from a point to a box (0 inside, edges included).
long box_distance(const shpBox& b, int x, int y) {
  const long dx = x < b.left() ? b.left() - x : x > b.right() ? x - b.right() : 0;
  const long dy = y < b.top() ? b.top() - y : y > b.bottom() ? y - b.bottom() : 0;
  return dx + dy;
}

}  // namespace

void eqCursorStream::rebuild(tree* root, tree* node) {
  stops_.clear();
  current_ = -1;
  // In-order walk over the visible operands, with an explicit stack.
  std::vector<tree*> pending;
  tree* t = root;
  while (t != nullptr || !pending.empty()) {
    while (t != nullptr && !t->tstAttr(nattr::HIDDEN)) {
      pending.push_back(t);
      t = (t->type & HAS_LEFT_OPERAND) != 0 ? t->left : nullptr;
    }
    if (pending.empty()) break;
    tree* n = pending.back();
    pending.pop_back();
    if (!passed_over(n)) stops_.push_back(n);
    t = (n->type & HAS_RIGHT_OPERAND) != 0 ? n->right : nullptr;
  }
  set_current(node);
}

void eqCursorStream::set_current(tree* node) {
  current_ = -1;
  for (size_t i = 0; i < stops_.size(); ++i)
    if (stops_[i] == node) {
      current_ = static_cast<int>(i);
      return;
    }
}

tree* eqCursorStream::nearest_stop(tree* node, int y, int x, int) const {
  if (node == nullptr) return nullptr;
  tree* best = nullptr;
  long best_distance = std::numeric_limits<long>::max();
  for (tree* s : stops_) {
    if (s == node) return node;
    if (!tree_contains_node(s, node)) continue;
    const long d = box_distance(s->box, x, y);
    if (d < best_distance) {
      best = s;
      best_distance = d;
    }
  }
  return best != nullptr ? best : node;
}

tree* eqMarkRecord::marked_node() const {
  if (!complete()) return nullptr;
  for (tree* a = first; a != nullptr; a = a->parent)
    if (tree_contains_node(last, a)) {
      while (a != nullptr && a->kind() == nk::BIND) a = a->parent;
      return a;
    }
  return nullptr;
}
