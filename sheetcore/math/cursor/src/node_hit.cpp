// The node under a point of a laid-out tree, and matrix sizes.
#include <vector>

#include "sheetmath/eq_editing.h"
#include "sheetmath/tree.h"

namespace {

constexpr size_t kMaxPending = 1500;

shpRect hit_rect(int y, int x, int extend) {
  shpRect r(x, y, x, y);
  if (extend > 0) r.right(x + extend);
  if (extend < 0 && x + extend >= 0) r.left(x + extend);
  return r;
}

bool error_wrapper(const tree* t) { return t->kind() == nk::SERROR || t->kind() == nk::NERROR; }

void set_offsets(const tree* t, int y, int x, int* oy, int* ox) {
  if (oy != nullptr) *oy = y - t->box.alignPtY();
  if (ox != nullptr) *ox = x - t->box.left();
}

}  // namespace

bool tree_contains_node(const tree* node, const tree* root) {
  if (node == nullptr || root == nullptr) return false;
  std::vector<const tree*> pending{root};
  while (!pending.empty()) {
    const tree* t = pending.back();
    pending.pop_back();
    if (t == node) return true;
    const tree* l = (t->type & HAS_LEFT_OPERAND) != 0 ? t->left : nullptr;
    const tree* r = (t->type & HAS_RIGHT_OPERAND) != 0 ? t->right : nullptr;
    const size_t more = (l != nullptr ? 1 : 0) + (r != nullptr ? 1 : 0);
    if (pending.size() + more >= kMaxPending) return false;
    if (r != nullptr) pending.push_back(r);
    if (l != nullptr) pending.push_back(l);
  }
  return false;
}

// The first node in post-order (left operand, right operand, node) that takes the hit; a node
// whose box misses the point is passed over with its operands, except BIND nodes and error
// wrappers, whose operands are searched anyway.
tree* findnode(tree* node, int y, int x, int* offset_y, int* offset_x, int extend, int skip_hidden) {
  if (offset_y != nullptr) *offset_y = 0;
  if (offset_x != nullptr) *offset_x = 0;
  const shpRect hit = hit_rect(y, x, extend);
  struct Frame {
    tree* t;
    int stage;
  };
  std::vector<Frame> stack;
  auto push = [&](tree* t) {
    if (t == nullptr || (skip_hidden != 0 && t->tstAttr(nattr::HIDDEN))) return;
    stack.push_back({t, 0});
  };
  push(node);
  while (!stack.empty()) {
    Frame& f = stack.back();
    tree* t = f.t;
    if (f.stage == 0) {
      if (t->kind() == nk::INARRAY) {
        stack.pop_back();
        if (tree* found = find_inarray_node(t, y, x, offset_y, offset_x, extend)) return found;
        continue;
      }
      if (!error_wrapper(t) && t->kind() != nk::BIND && !t->box.intersects(hit)) {
        stack.pop_back();
        continue;
      }
      f.stage = 1;
      push((t->type & HAS_LEFT_OPERAND) != 0 ? t->left : nullptr);
      continue;
    }
    if (f.stage == 1) {
      f.stage = 2;
      push((t->type & HAS_RIGHT_OPERAND) != 0 ? t->right : nullptr);
      continue;
    }
    stack.pop_back();
    if (t->kind() == nk::BIND) continue;
    set_offsets(t, y, x, offset_y, offset_x);
    if (t->kind() == nk::EROOT && (t->type & HAS_LEFT_OPERAND) == 0 && t->right != nullptr &&
        t->right->kind() == nk::NAME)
      return t->right;
    return t;
  }
  return nullptr;
}

tree* find_inarray_node(tree* first, int y, int x, int* offset_y, int* offset_x, int extend) {
  if (first == nullptr || first->kind() != nk::INARRAY) return nullptr;
  const long cells = static_cast<long>(matrix_rows(first)) * matrix_cols(first);
  tree* t = first;
  for (long i = 0; i < cells && t != nullptr; ++i, t = t->left) {
    if (t->right == nullptr) continue;
    if (tree* found = findnode(t->right, y, x, offset_y, offset_x, extend, 1)) return found;
  }
  if (t != nullptr)
    if (tree* found = findnode(t, y, x, offset_y, offset_x, extend, 1)) return found;
  if (!first->box.intersects(hit_rect(y, x, extend))) return nullptr;
  set_offsets(first, y, x, offset_y, offset_x);
  return first;
}

int matrix_rows(const tree* inarray) {
  return inarray != nullptr && inarray->kind() == nk::INARRAY ? inarray->count : 0;
}

int matrix_cols(const tree* inarray) {
  return inarray != nullptr && inarray->kind() == nk::INARRAY ? matrix_columns(inarray) : 0;
}
