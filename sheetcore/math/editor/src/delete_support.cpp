// Helpers shared by the deletion files.
#include "delete_support.h"

#include "sheetmath/eq_delete.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace del {

void put_cursor(eqRegion& r, tree* node, int32_t position) {
  if (node == nullptr) return;
  if (position > 0 && is_text_leaf(node))
    node->setPos(position);
  else
    node->position = position > 0 ? POS_RIGHT_END : (position == 0 ? POS_LEFT_END : position);
  r.setCurrentNode(node);
}

void finish_edit(eqRegion& r) {
  tree* current = r.getCurrentNode();
  r.cursor_stream().rebuild(r.get_eqn(), current);
  r.editing_change_made(current, 0);
  r.endcmd();
}

tree* neighbour_stop(eqRegion& r, bool previous) {
  eqCursorStream& s = r.cursor_stream();
  s.rebuild(r.get_eqn(), r.getCurrentNode());
  const int i = s.current_index();
  if (i < 0) return nullptr;
  const int j = previous ? i - 1 : i + 1;
  if (j < 0 || j >= static_cast<int>(s.stops().size())) return nullptr;
  return s.stops()[static_cast<size_t>(j)];
}

tree* neighbour_operand(eqRegion& r, bool previous) {
  // The stream follows the current node on its side: after a node its closing stop.
  eqCursorStream& s = r.cursor_stream();
  s.rebuild(r.get_eqn(), nullptr);
  return previous ? s.previous_operand() : s.next_operand();
}

tree* dissolve_around(eqRegion& r, tree* placeholder) {
  tree* p = placeholder != nullptr ? placeholder->parent : nullptr;
  if (!is_binary_node(p)) return nullptr;
  tree* other = p->left == placeholder ? p->right : p->left;
  if (other == nullptr) return nullptr;
  if (p->left == placeholder) p->left = nullptr;
  else p->right = nullptr;
  hang_in_place_of(other, p);
  if (p->left == other) p->left = nullptr;
  if (p->right == other) p->right = nullptr;
  if (r.getCurrentNode() == placeholder || r.getCurrentNode() == p) r.setCurrentNode(other);
  selltree(p);
  selltree(placeholder);
  return other;
}

void keep_operand(tree* n, tree* kept) {
  if (n->right == kept) n->right = nullptr;
  else n->left = nullptr;
  hang_in_place_of(kept, n);
  selltree(n);
}

tree* remove_unary(tree* u) {
  if (!is_unary_node(u) || u->parent == nullptr) return nullptr;
  tree* operand = (u->type & HAS_RIGHT_OPERAND) != 0 ? u->right : u->left;
  if (operand == nullptr) return nullptr;
  u->left = u->right = nullptr;
  hang_in_place_of(operand, u);
  sellnode(u);
  return operand;
}

void guard(tree* n) {
  if (n == nullptr) return;
  if ((n->type & HAS_LEFT_OPERAND) != 0 && n->left != nullptr) add_parens_if_weaker(n->left);
  if ((n->type & HAS_RIGHT_OPERAND) != 0 && n->right != nullptr) add_parens_if_weaker(n->right);
  add_parens_if_weaker(n);
}

void drop(tree* n) {
  if (n == nullptr) return;
  n->left = n->right = nullptr;
  n->parent = nullptr;
  sellnode(n);
}

bool is_kind(const tree* t, int kind) { return t != nullptr && t->kind() == kind; }
bool is_error_wrapper(const tree* t) { return is_kind(t, nk::SERROR) || is_kind(t, nk::NERROR); }
bool is_custom_operator(const tree* t) {
  return is_kind(t, nk::INFIX) || is_kind(t, nk::TREE_INFIX) || is_kind(t, nk::MIXEDNUM);
}
bool is_matrix_parens(const tree* t) { return is_kind(t, nk::PARENS) && is_kind(t->right, nk::INARRAY); }
bool is_function_parens(const tree* t) {
  return is_kind(t, nk::PARENS) && is_kind(t->parent, nk::PAIR) && t->parent->right == t;
}
bool is_protected_host(const tree* t) {
  return t != nullptr && (t->type == nw::GUI || t->type == nw::SURFACE || t->type == nw::SKETCH ||
                          t->type == nw::PLOT || t->kind() == nk::LOOMWORK);
}
bool has_bind_operand(const tree* t) { return is_kind(t->left, nk::BIND) || is_kind(t->right, nk::BIND); }
bool is_postfix_kind(const tree* t) {
  return is_kind(t, nk::FACTORIAL) || is_kind(t, nk::CONJUGATE) || is_kind(t, nk::VECTORIZE) ||
         is_kind(t, nk::TRANSPOSE);
}
bool is_text_leaf(const tree* t) { return is_kind(t, nk::NAME) || is_kind(t, nk::STRING); }

bool within(const tree* a, const tree* b) {
  for (; a != nullptr; a = a->parent)
    if (a == b) return true;
  return false;
}

void drop_error_blaming(eqRegion& r, const tree* n) {
  const tree* root = r.get_eqn();
  for (const tree* w = root != nullptr ? root->right : nullptr; is_error_wrapper(w); w = w->right)
    if (w->left != nullptr && within(w->left, n)) {
      r.remerr();
      return;
    }
}

}  // namespace del
