// Deletion with the cursor on an operator node: the operator next to the cursor becomes the
// placeholder operator, a unary operator goes, an evaluation loses its answer side.
#include <string>

#include "delete_support.h"
#include "sheetmath/eq_delete.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// The node the key acts on: the neighbouring operand's parent (or the operand itself when it is
// a unary node above the cursor), else the first unary node from the parent up. Null when none.
tree* node_to_act_on(eqRegion& r, tree* c, int key) {
  tree* g = del::neighbour_operand(r, key == DEL_BACK);
  r.setCurrentNode(c);
  if (g != nullptr && g->parent != nullptr) return is_unary_node(g) && g != c && del::within(c, g) ? g : g->parent;
  for (tree* u = c->parent; u != nullptr; u = u->parent)
    if (is_unary_node(u) && !del::is_error_wrapper(u)) return u;
  return nullptr;
}

// The evaluation's answer side goes: a copy of its expression takes its place.
void drop_answer_side(eqRegion& r, tree* compute) {
  tree* copy = copytree(compute->left);
  if (copy == nullptr) return;
  copy->parent = nullptr;
  r.replace_parent_by_tree_node(compute, copy);
  del::put_cursor(r, copy, POS_RIGHT_END);
}

}  // namespace

int eqRegion::deleteUnaryExpression(int key) {
  tree* c = getCurrentNode();
  if (c == nullptr || !is_unary_node(c)) return 0;
  tree* p = c->parent;
  if (p == nullptr || p->kind() == nk::EROOT) return 0;
  if (p->kind() == nk::COMPUTE && del::is_matrix_parens(p->left)) return 0;
  const int32_t position = c->getPos();
  if (!((key == DEL_BACK && position == POS_LEFT_END) || (key == DEL_FORWARD && position == POS_RIGHT_END))) return 0;

  if (is_unary_node(p)) {
    del::put_cursor(*this, p, position);
    removeUnaryOperator();
    del::finish_edit(*this);
    return 1;
  }
  if (p->NTYPE() == nw::OPHOLDER && p->left == c) {
    tree* e = p->parent;
    if (del::is_kind(p->right, nk::NULLO) &&
        (is_unary_node(e) ||
         (is_binary_node(e) && e->left == p && binding_strength(c) < binding_strength(e->right)))) {
      del::keep_operand(p, c);
      del::put_cursor(*this, c, position);
      del::finish_edit(*this);
      return 1;
    }
    if (del::is_kind(p->right, nk::NAME)) {
      tree* n = p->right;
      const std::string rest = n->text_or_empty();
      if (rest.size() > 1) set_node_text(n, rest.substr(1).c_str());
      del::finish_edit(*this);
      return 1;
    }
  }
  tree* x = node_to_act_on(*this, c, key);
  if (x == nullptr) return 1;
  setCurrentNode(x);
  if (x->kind() == nk::COMPUTE) {
    drop_answer_side(*this, x);
    del::finish_edit(*this);
    return 1;
  }
  // A matrix element's link is no operator: it never becomes the placeholder operator.
  if (x->kind() == nk::EROOT || x->kind() == nk::BIND || x->kind() == nk::INARRAY || x->NTYPE() == nw::OPHOLDER ||
      del::has_bind_operand(x) || del::is_protected_host(x)) {
    del::put_cursor(*this, c, position);
    return 1;
  }
  if (!is_unary_node(x)) {
    if (bound_operand_contains(x, c) != 0) {
      del::put_cursor(*this, c, position);
      return 1;
    }
    x->type = nw::OPHOLDER;
    del::guard(x);
    if (del::is_kind(c, nk::PARENS) && key == DEL_FORWARD && x->left != nullptr)
      del::put_cursor(*this, x->left, position);
    else
      del::put_cursor(*this, c, position);
    del::finish_edit(*this);
    return 1;
  }
  if (removeUnaryOperator() == 1) del::put_cursor(*this, c, position);
  return 1;
}

int eqRegion::deleteOnNode(int key, int marked, int32_t position) {
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  tree* p = c->parent;
  if (is_binary_node(c) && c->kind() != nk::COMPUTE) {
    const int32_t side = c->getPos();
    if (del::is_custom_operator(c) && side == POS_RIGHT_END && key == DEL_BACK && c->right != nullptr &&
        c->right->right != nullptr) {
      tree* parts = c->right;
      tree* keep = parts->right;
      parts->right = nullptr;
      c->hangRight(keep);
      selltree(parts);
    }
    bool moved = false;
    if (((key == DEL_FORWARD && side == POS_RIGHT_END) || (key == DEL_BACK && side == POS_LEFT_END)) && p != nullptr &&
        p->kind() != nk::EROOT) {
      tree* g = del::neighbour_operand(*this, key == DEL_BACK);
      setCurrentNode(c);
      if (g == nullptr && del::is_kind(p, nk::PARENS) && del::is_kind(p->parent, nk::EROOT)) {
        del::put_cursor(*this, p, side);
        removeUnaryOperator();
        if (tree* now = getCurrentNode()) now->position = side;
        return 1;
      }
      if (g != nullptr && crosses_bind(c, g) != 0) return 0;
      tree* x = node_to_act_on(*this, c, key);
      if (x == nullptr) return 0;
      setCurrentNode(x);
      x->position = position;
      moved = true;
    }
    tree* n = getCurrentNode();
    if (n->kind() == nk::EROOT) {
      if (del::is_error_wrapper(n->right) && del::is_kind(n->right->right, nk::COMPUTE)) {
        n = n->right;
        setCurrentNode(n);
      } else {
        del::put_cursor(*this, c, side);
        return 0;
      }
    }
    if (!is_unary_node(n)) {
      if (moved && del::is_kind(n->parent, nk::EROOT) && n->kind() == nk::COMPUTE) {
        drop_answer_side(*this, n);
        del::finish_edit(*this);
        return 0;
      }
      if (moved && del::is_kind(n->parent, nk::EROOT) && n->kind() == nk::SOLVE && n->left != nullptr) {
        // A solve drops its answer: its expression takes its place.
        BlowAwayOldAnswer();
        tree* kept = n->left;
        del::keep_operand(n, kept);
        del::put_cursor(*this, kept, POS_RIGHT_END);
        del::finish_edit(*this);
        return 0;
      }
      if (moved && !del::has_bind_operand(n) && bound_operand_contains(n, c) == 0 && n->kind() != nk::INARRAY &&
          is_binary_node(n)) {
        n->position = side;
        n->type = nw::OPHOLDER;
        del::guard(n);
        tree* target = del::is_kind(c, nk::PARENS) ? n : c;
        if (del::is_kind(n->parent, nk::PARENS) && n->parent->right == n) target = n->parent;
        del::put_cursor(*this, target, target->getPos());
        return 1;
      }
      if (moved) {
        del::put_cursor(*this, c, side);
        return 0;
      }
      if (marked != 0) {
        n->position = position;
        del::finish_edit(*this);
      }
      return 0;
    }
    if (del::is_error_wrapper(n) && del::is_kind(n->right, nk::COMPUTE)) {
      remerr();
      drop_answer_side(*this, n->right);
      del::finish_edit(*this);
      return 1;
    }
    if (key == DEL_BACK || !del::is_postfix_kind(n->parent)) {
      if (del::is_function_parens(n) && side == POS_RIGHT_END && del::within(c, n->right)) {
        n->type = (n->type & ~STICKY_MASK) | STICKY_OPEN;
        del::finish_edit(*this);
        return 0;
      }
    }
    if (side == POS_RIGHT_END && n->kind() == nk::SQRT) {
      del::put_cursor(*this, c, side);
    } else if (removeUnaryOperator() == 1) {
      del::put_cursor(*this, c, side);
    }
    return 1;
  }

  // A leaf other than a name or placeholder, a unary node, an evaluation or a hosted object.
  if (c->type == CLOSED_PARENS && del::is_kind(c->right, nk::INARRAY)) {
    if (del::is_kind(p, nk::COMPUTE)) {
      if (del::is_error_wrapper(p->parent)) remerr();
      drop_answer_side(*this, p);
    } else {
      selltree(c->right);
      c->right = nullptr;
      c->type = nw::NULLO;
      c->position = POS_LEFT_END;
    }
    del::finish_edit(*this);
    return 0;
  }
  if (c->type == nw::COMPUTE) {
    selltree(c->right);
    c->hangRight(buynullo());
    setCurrentNode(c->left != nullptr ? c->left : c);
    if (c->left != nullptr) c->left->position = POS_RIGHT_END;
    return 1;
  }
  if (del::is_protected_host(c) || c->kind() == nk::EROOT || c->kind() == nk::BIND) {
    cmdexit();
    return 0;
  }
  if ((c->type & STICKY_MASK) != STICKY_MASK) {
    // A unary operator goes keeping its operand; a leaf of another kind (a picture, a keyword)
    // leaves a placeholder.
    if (c->kind() == nk::COMPUTE) return 0;
    if (is_unary_node(c)) {
      tree* operand = del::remove_unary(c);
      if (operand == nullptr) return 0;
      del::put_cursor(*this, operand, POS_LEFT_END);
      return 1;
    }
    ConvertNodeToNullo(c);
    return 1;
  }
  tree* top = topNode();
  if (top != nullptr && top->kind() == nk::COMPUTE && top->right != nullptr && top->right->type == nw::VSTACK) {
    del::finish_edit(*this);
    return 0;
  }
  tree* keep = c->right != nullptr ? c->right : c->left;
  if (keep == nullptr || p == nullptr) return 0;
  del::keep_operand(c, keep);
  del::put_cursor(*this, keep, POS_RIGHT_END);
  return 1;
}
