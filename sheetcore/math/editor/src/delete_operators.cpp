// Removing the operator next to the cursor: the joining operator becomes the placeholder
// operator, a unary operator goes keeping its operand, an evaluation loses its answer side.
#include "delete_support.h"
#include "sheetmath/eq_delete.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// The node's only operand (right of a prefix node, left of a postfix one).
tree* operand_of(tree* u) { return (u->type & HAS_RIGHT_OPERAND) != 0 ? u->right : u->left; }

// An evaluation loses its answer side: a copy of its expression takes its place. 0 when memory
// runs out.
int keep_expression_copy(eqRegion& r, tree* compute) {
  tree* copy = copytree(compute->left);
  if (copy == nullptr) return 0;
  copy->parent = nullptr;
  r.replace_parent_by_tree_node(compute, copy);
  del::put_cursor(r, copy, POS_RIGHT_END);
  del::finish_edit(r);
  return 1;
}

}  // namespace

int eqRegion::delete_upnode(tree* x, tree* y, int flag) {
  tree* a = getCurrentNode();
  if (a == nullptr || x == nullptr) return 1;
  tree* n = x;
  while (n != nullptr && !(n != a && del::within(a, n))) n = n->parent;
  if (n == nullptr || n->kind() == nk::EROOT) return 1;

  if (n->kind() == nk::SEQUENCE && flag == 0) return 0;
  if (del::is_protected_host(n) || n->type == nw::COMPUTE || !is_binary_node(n) || del::has_bind_operand(n)) return 1;
  switch (n->kind()) {
    case nk::INARRAY: case nk::BIND: case nk::INDEFINTG: case nk::SUM: case nk::PROD: case nk::DERIVATIVE:
      return 1;
    default:
      break;
  }
  if (n->kind() == nk::PAIR &&
      (del::is_kind(n->left, nk::LPAREN) || (n->left != nullptr && n->left->type == (nw::PARENS | STICKY_OPEN))))
    return 1;
  if (n->type == nw::OPHOLDER || bound_operand_contains(n, y) != 0) return 1;

  // The follow-up: a backspace replayed to join the names around the new placeholder.
  bool follow_up = false;
  if (del::is_function_parens(a) && y != nullptr) {
    tree* operand = a->right;
    if (y->getPos() == POS_RIGHT_END && del::within(y, operand)) {
      a->type = (a->type & ~STICKY_MASK) | STICKY_OPEN;
      return 1;
    }
    if (del::within(y, a->parent->left)) {
      if (tree* next = del::neighbour_stop(*this, false)) {
        setCurrentNode(next);
        y = next;
      }
      follow_up = del::is_kind(operand, nk::NAME);
    } else {
      follow_up = y->getPos() != POS_RIGHT_END && del::is_kind(operand, nk::NAME);
    }
  }
  if (flag != 0 && n->kind() == nk::SEQUENCE) follow_up = false;

  n->type = nw::OPHOLDER;
  if (del::is_function_parens(a) && !del::is_kind(a->right, nk::INARRAY)) {
    elim_parent(a->right);
    del::put_cursor(*this, n, n->getPos());
  } else {
    del::guard(n);
  }
  if (!follow_up || y == nullptr) return 2;
  if (y->getPos() == POS_LEFT_END || y->getPos() == 0) {
    del::put_cursor(*this, y, POS_LEFT_END);
  } else {
    del::put_cursor(*this, y, POS_RIGHT_END);
    tree* next = del::neighbour_stop(*this, false);
    if (next == nullptr) return 1;
    setCurrentNode(next);
    tree* after = del::neighbour_stop(*this, false);
    if (after == nullptr) return 1;
    del::put_cursor(*this, after, POS_LEFT_END);
  }
  delete_cmd(DEL_BACK);
  cursor_stream().rebuild(get_eqn(), getCurrentNode());
  return 3;
}

int eqRegion::removeUnaryOperator() {
  tree* c = getCurrentNode();
  if (!is_unary_node(c) || c->parent == nullptr) return 0;
  const int32_t position = c->getPos();
  tree* operand = operand_of(c);
  if (operand == nullptr) return 0;
  if (del::is_kind(c, nk::PARENS)) {
    if (del::is_matrix_parens(c)) return 1;
    if (del::is_custom_operator(operand) || del::is_function_parens(c)) {
      tree* app = del::is_function_parens(c) ? c->parent : nullptr;
      if (app != nullptr) app->type = nw::OPHOLDER;
      del::remove_unary(c);
      del::put_cursor(*this, operand, position);
      del::finish_edit(*this);
      return 0;
    }
  }
  if (del::is_error_wrapper(c)) return 0;
  del::remove_unary(c);
  // The cursor keeps its side: before the operand when it stood before the operator.
  del::put_cursor(*this, operand, position == POS_LEFT_END ? POS_LEFT_END : POS_RIGHT_END);
  del::finish_edit(*this);
  return 0;
}

int eqRegion::delete_unary(tree* neighbour, int32_t position, int key) {
  (void)neighbour;
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  tree* p = c->parent;
  if (p == nullptr || del::is_kind(p, nk::INARRAY) || del::is_function_parens(p)) return 0;
  if (key == DEL_FORWARD && position == 0) position = c->getPos();

  if (p->type == nw::COMPUTE || p->kind() == nk::COMPUTE) {
    if (del::is_error_wrapper(p->parent)) remerr();
    return keep_expression_copy(*this, p);
  }
  if (!is_binary_node(p)) {
    tree* d = p;
    while (del::is_kind(d, nk::PAIR)) d = d->parent;
    if (d == nullptr || d->parent == nullptr || !is_unary_node(p)) return 0;
    const int k = p->kind();
    const bool postfix = k == nk::FACTORIAL || k == nk::CONJUGATE || k == nk::VECTORIZE || k == nk::TRANSPOSE;
    if (key == DEL_FORWARD && c->getPos() == POS_RIGHT_END && !(postfix || k == nk::PARENS)) return 0;
    if (key == DEL_BACK && postfix) return 0;
    if (key == DEL_FORWARD && k == nk::SQRT) return 0;
    if (!del::is_text_leaf(c)) return 0;
    replace_parent_by_tree(d, c->text_or_empty(), position, c->font_style);
    del::finish_edit(*this);
    return 1;
  }
  tree* g = del::neighbour_operand(*this, key == DEL_BACK);
  if (g != nullptr) {
    if (is_unary_node(g) && g != c && del::within(c, g) && !del::is_function_parens(g)) {
      setCurrentNode(g);
      removeUnaryOperator();
      del::put_cursor(*this, c, position);
      del::finish_edit(*this);
      return 1;
    }
    if (del::is_kind(g->parent, nk::COMPUTE) && g->parent->right == g) {
      tree* compute = g->parent;
      tree* copy = copytree(compute->left);
      if (copy == nullptr) return 0;
      copy->parent = nullptr;
      setCurrentNode(c);
      replace_parent_by_tree_node(compute, copy);
      del::put_cursor(*this, copy, POS_RIGHT_END);
      del::finish_edit(*this);
      return 1;
    }
    const int r = delete_upnode(g, c, 0);
    if ((r == 1 || r == 2) && del::within(c, get_eqn())) del::put_cursor(*this, c, position != 0 ? position : c->getPos());
    del::finish_edit(*this);
    return 1;
  }
  tree* u = c;
  while (u != nullptr && !is_unary_node(u)) u = u->parent;
  if (u == nullptr) return 0;
  if (del::is_error_wrapper(u) && del::is_kind(u->right, nk::COMPUTE)) {
    tree* compute = u->right;
    remerr();
    return keep_expression_copy(*this, compute);
  }
  if (u->parent == nullptr || u->kind() == nk::EROOT) {
    setCurrentNode(c);
    return 0;
  }
  if ((key == DEL_FORWARD && u->kind() == nk::SQRT) || del::is_matrix_parens(u)) return 0;
  setCurrentNode(u);
  u->position = position;
  removeUnaryOperator();
  return 1;
}

int eqRegion::deleteUnaryNode(tree* neighbour, int key, int32_t position) {
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  if (delete_unary(neighbour, position, key) != 0) return 0;
  c = getCurrentNode();
  if (is_unary_node(c)) {
    removeUnaryOperator();
    return 0;
  }
  tree* g = del::neighbour_operand(*this, key == DEL_BACK);
  if (g == nullptr || del::is_matrix_parens(g)) return 0;
  delete_upnode(g, c, 0);
  return 1;
}
