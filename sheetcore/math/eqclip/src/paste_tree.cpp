// A finished tree pasted into the empty placeholder at an equation's cursor, with a parenthesis
// where the operator above binds tighter than the pasted tree.
#include "app/busy_section.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

int paste_tree_precedence(const tree* t) { return precedence_of(t->type); }

// A matrix: a parenthesis over the chain of its elements.
bool paste_tree_is_matrix(const tree* t) {
  return t != nullptr && t->NTYPE() == nw::PARENS && t->right != nullptr && t->right->kind() == nk::INARRAY;
}
bool paste_tree_grouped(const tree* t) { return (t->type & STICKY_MASK) != 0; }

}  // namespace

bool eqRegion::pasted_tree_needs_parens(const tree* placeholder, const tree* pasted) {
  const tree* above = placeholder->parent;
  if (above == nullptr || paste_tree_grouped(above) || paste_tree_grouped(pasted)) return false;
  const bool left = above->left == placeholder && !placeholder->tstAttr(nattr::RIGHT_CHILD);
  if (left) return paste_tree_precedence(pasted) < paste_tree_precedence(above);
  return paste_tree_precedence(above) >= paste_tree_precedence(pasted);
}

int eqRegion::paste_tree_in_NULLO(tree* t, int side) {
  tree* placeholder = getCurrentNode();
  if (t == nullptr || placeholder == nullptr || placeholder->kind() != nk::NULLO || placeholder->parent == nullptr)
    return 0;
  // A matrix has no place inside a matrix (the tree stays the caller's).
  if (paste_tree_is_matrix(t->kind() == nk::EROOT ? t->right : t) && currently_in_matrix() != 0) {
    set_busy_status_message("CantPasteArray");
    return 0;
  }
  remerr();
  if (placeholder->parent == nullptr || !tree_contains_node(placeholder, get_eqn())) return 0;
  t->parent = nullptr;
  // A whole equation pasted brings its own root: its expression goes in.
  if (t->kind() == nk::EROOT) {
    tree* inner = t->right;
    if (inner == nullptr || inner->kind() == nk::EROOT) return 0;
    t->right = nullptr;
    inner->parent = nullptr;
    selltree(t);
    t = inner;
  }
  tree* hung = t;
  if (pasted_tree_needs_parens(placeholder, t)) {
    hung = buynode(CLOSED_PARENS);
    if (hung == nullptr) return 0;
    hung->hangRight(t);
  }
  replace_operand(placeholder, hung);
  setCurrentNode(nullptr);
  if (mark().first == placeholder || mark().last == placeholder) mark().clear();
  sellnode(placeholder);
  if (side == SIDE_LEFT)
    t->pos_at_left();
  else
    t->pos_at_right();
  setCurrentNode(t);
  cursor_stream().rebuild(get_eqn(), t);
  editing_change_made(t, 1);
  or_status(0x400);
  return 1;
}
