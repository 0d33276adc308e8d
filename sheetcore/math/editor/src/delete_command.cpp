// The delete command of equations: refusals, marking a whole expression before deleting it,
// the handbook's limits and the order of the deletion strategies.
#include "app/busy_section.h"
#include "delete_support.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_delete.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int kAutoSearchDepth = 6;  // the current node and five ancestors

bool has_operands(const tree* t) { return (t->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) != 0; }

// Ancestors strictly below the root, from the node's parent up.
bool has_ancestor_below_root(const tree* n, int kind) {
  for (const tree* a = n != nullptr ? n->parent : nullptr; a != nullptr && a->kind() != nk::EROOT; a = a->parent)
    if (a->kind() == kind) return true;
  return false;
}

// The handbook's operator test: a leaf at the outer edge of the top node's operand.
bool deletes_protected_operator(const tree* c, const tree* top, int key) {
  if (c == nullptr || top == nullptr || has_operands(c)) return false;
  bool all_right = true, all_left = true;
  const tree* n = c;
  while (n->parent != nullptr && n->parent != top) {
    const tree* p = n->parent;
    if (is_binary_node(p)) {
      if (p->left == n) all_right = false;
      else all_left = false;
    }
    n = p;
  }
  if (n->parent != top || (!all_right && !all_left)) return false;
  const bool is_name = c->kind() == nk::NAME;
  if (key == DEL_FORWARD) return top->left == n && all_right && !is_name;
  return top->right == n && all_left && (!is_name || c->getPos() == POS_LEFT_END || c->getPos() == 0);
}

}  // namespace

void eqRegion::delete_cmd(int key) {
  tree* root = get_eqn();
  if (root == nullptr) return;
  if (del::is_kind(root->right, nk::NULLO)) {
    SetFlag(1u, 1u);
    return;
  }
  if (cantDelete() != 0) return;
  tree* c = getCurrentNode();
  const int32_t position = c->getPos();
  if (deleteExpression(0) != 0) return;
  int marked = 0;
  if (markExpression(marked, position, key, 0) != 0) return;
  set_delete_state(0);
  mark().state = eqMarkRecord::NONE;

  docDocument* doc = document();
  if (doc != nullptr && doc->is_handbook()) {
    int flag = 0;
    tree* top = topNode();
    if (ReaderDeletable(key, flag) == 0 && (!origional_handbook_region() || (top != nullptr && top->ReaderEditable()))) {
      set_busy_status_message(flag != 0 ? "NoDeleteOperator" : "NoEditsAllowedHere");
      cmdexit();
      return;
    }
  }

  // The equation's error blames one of its nodes, which the deletion may free: it goes now and
  // comes back with the next calculation if it still holds.
  remerr();
  editing_change_made(c, 1);
  if (c->NTYPE() == nw::ODISP) invalidate_self(1);
  if (get_expand_mode() != 0 && c->parent != nullptr && is_op_sticky(c->parent->type) != 0)
    c->parent->type |= STICKY_MASK;

  if (PatternDelete(key) != 0) {
    del::finish_edit(*this);
    return;
  }
  if (deleteUnaryExpression(key) != 0) return;

  int auto_replaced = 0;
  tree* n = getCurrentNode();
  for (int i = 0; i < kAutoSearchDepth && n != nullptr && n->kind() != nk::EROOT; ++i, n = n->parent) {
    if (!n->tstAttr(nattr::AUTO_FILLED)) continue;
    tree* placeholder = fixAuto(n);
    if (placeholder == n || placeholder == nullptr) break;
    del::put_cursor(*this, placeholder, POS_LEFT_END);
    auto_replaced = 1;
    break;
  }
  c = getCurrentNode();
  int done = 0;
  if (c->kind() == nk::NULLO)
    done = deleteOnNullo(auto_replaced, key);
  else if (del::is_text_leaf(c))
    done = deleteOnName(key);
  else
    done = deleteOnNode(key, marked, position);
  if (done != 0) {
    del::finish_edit(*this);
    return;
  }
  markExpression(marked, position, key, 1);
}

int eqRegion::cantDelete() {
  tree* c = getCurrentNode();
  if (c == nullptr) {
    cmdexit();
    return 1;
  }
  tree* p = c->parent;
  if (origional_handbook_region() && c == topNode()) return 1;
  if (c->kind() == nk::NULLO && del::is_kind(p, nk::INARRAY)) {
    cmdexit();
    return 1;
  }
  if (has_ancestor_below_root(c, nk::VSTACK) && c->kind() != nk::VSTACK) return 1;
  if (del::is_kind(p, nk::LOOMWORK) && c->type != nw::NAME) return 1;
  if (p != nullptr && p->type == nw::BIND && del::is_kind(p->parent, nk::LOOMWORK) && c->type != nw::NAME &&
      c->type != nw::STRING)
    return 1;
  if (c->kind() == nk::ODISP || has_ancestor_below_root(c, nk::ODISP)) return 1;
  if (is_unary_node(c) && del::is_kind(p, nk::INARRAY) && (c->getPos() == 0 || c->getPos() == POS_LEFT_END))
    return 1;
  return 0;
}

int eqRegion::ReaderDeletable(int key, int& flag) {
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  flag = 0;
  if (!origional_handbook_region()) return 1;
  tree* top = topNode();
  if (top == nullptr || !top->ReaderEditable() || c == top ||
      (c->kind() == nk::NULLO && c->parent == top))
    return 0;
  flag = deletes_protected_operator(c, top, key) ? 1 : 0;
  return flag != 0 ? 0 : 1;
}

int eqRegion::markExpression(int& marked, int32_t position, int key, int flag) {
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  if (!mark().complete() && (flag != 0 || !has_operands(c))) {
    const bool prefix = is_unary_node(c) && (c->type & HAS_RIGHT_OPERAND) != 0;
    if (!prefix) return 0;
  }
  const int32_t side = c->getPos();
  if ((key == DEL_BACK && side == POS_RIGHT_END) || (key == DEL_FORWARD && side == POS_LEFT_END)) {
    set_delete_state(1);
    mark().state = eqMarkRecord::PENDING_DELETE;
    invalidate_window_rect(1);
    return 1;
  }
  if (!mark().complete()) return 0;
  tree* selected = mark().marked_node();
  if (selected == nullptr || selected->kind() == nk::EROOT) return 0;
  marked = 1;
  selected->position = POS_LEFT_END;
  setCurrentNode(selected);
  cursor_stream().rebuild(get_eqn(), selected);
  selected->position = position;
  return 0;
}

int eqRegion::deleteExpression(int force) {
  if (force == 0 && delete_state() == 0 && mark().state != eqMarkRecord::PENDING_DELETE) return 0;
  if (mark().complete()) {
    tree* target = insert_parens_around(mark().last, mark().first);
    if (target == nullptr) target = mark().marked_node();
    if (target != nullptr && target->kind() != nk::EROOT) setCurrentNode(target);
    mark().clear();
  }
  ConvertNodeToNullo(getCurrentNode());
  set_delete_state(0);
  mark().state = eqMarkRecord::NONE;
  del::finish_edit(*this);
  return 1;
}
