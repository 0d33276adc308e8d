// Deletion at an empty placeholder: the operator holding it goes, becomes the placeholder
// operator, or a unary operator around it goes.
#include "delete_support.h"
#include "sheetcore/region.h"
#include "sheetmath/eq_delete.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int kProductStrength = 20;

bool is_kind_in(const tree* t, std::initializer_list<int> kinds) {
  if (t == nullptr) return false;
  for (int k : kinds)
    if (t->kind() == k) return true;
  return false;
}
// Big operators whose places are kept (with their group bits), matrices' element arrays.
bool is_sticky_big_operator(const tree* t) {
  constexpr uint32_t kWords[] = {0xF940, 0xF941, 0xF93E, 0xF944, 0xF945, 0xF946, 0xF925, 0xC943, 0xFEE4};
  for (uint32_t w : kWords)
    if ((t->type & w) == w) return true;
  return t->kind() == nk::INARRAY;
}

// Frees a node whose operands have been moved away, and a placeholder.
void drop_with(tree* n, tree* placeholder) {
  del::drop(n);
  selltree(placeholder);
}

}  // namespace

int eqRegion::deleteOnNullo(int auto_replaced, int key) {
  if (auto_replaced != 0) return 1;
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  tree* p = c->parent;
  tree* g = p != nullptr ? p->parent : nullptr;
  if (p == nullptr) return 0;

  if (is_binary_node(p) && p->right == c && g != nullptr) {
    if (is_unary_node(g) && key == DEL_BACK) {
      tree* x = p->left;
      hang_in_place_of(x, p);
      drop_with(p, c);
      del::put_cursor(*this, x, POS_RIGHT_END);
      return 1;
    }
    const bool sums = is_kind_in(p, {nk::PLUS, nk::MINUS}) && is_kind_in(g, {nk::PLUS, nk::MINUS});
    const bool sequences = p->kind() == nk::SEQUENCE && g->kind() == nk::SEQUENCE;
    if ((sums || sequences) && g->left == p) {
      tree* d = p->left;
      tree* e = g->right;
      p->type = nw::OPHOLDER;
      g->hangLeft(d);
      p->hangLeft(c);
      p->hangRight(e);
      g->hangRight(p);
      return 1;
    }
    if (is_kind_in(p, {nk::TIMES, nk::OPHOLDER}) && is_kind_in(g, {nk::TIMES, nk::OPHOLDER}) && key == DEL_FORWARD) {
      if (g->right == p) {
        tree* x = p->left;
        hang_in_place_of(x, p);
        drop_with(p, c);
        del::put_cursor(*this, x, POS_RIGHT_END);
      } else if (g->NTYPE() == nw::OPHOLDER) {
        tree* w = g->right;
        p->right = nullptr;
        hang_in_place_of(p, g);
        p->hangRight(w);
        g->left = g->right = nullptr;
        del::drop(g);
        selltree(c);
        del::put_cursor(*this, w, POS_LEFT_END);
      } else {
        g->type = nw::OPHOLDER;
      }
      return 1;
    }
  }

  if (p->left == c && key == DEL_FORWARD) {
    switch (p->kind()) {
      case nk::PLUS: case nk::MINUS: case nk::TIMES: case nk::IDIVIDE:
        p->type = nw::OPHOLDER;
        return 1;
      case nk::DIVIDE:
        p->type = nw::OPHOLDER;
        if (binding_strength(p->right) <= kProductStrength && p->right != nullptr && p->right->kind() != nk::PARENS) {
          tree* parens = buynode(CLOSED_PARENS);
          tree* denominator = p->right;
          hang_in_place_of(parens, denominator);
          parens->hangRight(denominator);
        }
        return 1;
      case nk::PAIR: {
        tree* argument = p->right;
        hang_in_place_of(argument, p);
        p->right = nullptr;
        drop_with(p, c);
        tree* name = first_name_leaf(argument);
        del::put_cursor(*this, name != nullptr ? name : argument, POS_LEFT_END);
        return 1;
      }
      case nk::OPHOLDER:
      case nk::POWER:
      case nk::SUBSCRIPT: {
        tree* operand = p->right;
        if (p->kind() == nk::POWER && is_unary_node(operand) && (operand->type & HAS_RIGHT_OPERAND) != 0) {
          del::remove_unary(operand);
          return 1;
        }
        tree* name = first_name_leaf(operand);
        if (name == nullptr) break;
        if (p->kind() != nk::OPHOLDER && g != nullptr && binding_strength(operand) < binding_strength(g) &&
            operand->kind() != nk::PARENS && g->kind() != nk::DIVIDE) {
          tree* parens = buynode(CLOSED_PARENS);
          hang_in_place_of(parens, operand);
          parens->hangRight(operand);
          operand = parens;
        }
        p->right = nullptr;
        hang_in_place_of(operand, p);
        drop_with(p, c);
        del::put_cursor(*this, name, POS_LEFT_END);
        return 1;
      }
      case nk::INFIX: case nk::TREE_INFIX: case nk::MIXEDNUM: {
        tree* holder = p->right;
        tree* part = holder != nullptr ? holder->right : nullptr;
        if (part == nullptr) break;
        holder->right = nullptr;
        hang_in_place_of(part, p);
        selltree(p);
        del::put_cursor(*this, part, POS_LEFT_END);
        del::guard(part);
        return 1;
      }
      default:
        break;
    }
  }

  if (p->kind() == nk::BIND && del::is_custom_operator(g)) {
    if (p->left == c) {
      tree* rest = p->right;
      p->right = nullptr;
      g->type = nw::OPHOLDER;
      g->hangRight(rest);
      drop_with(p, c);
      del::put_cursor(*this, g, POS_RIGHT_END);
      del::guard(g);
      return 1;
    }
    tree* x = g->left;
    del::keep_operand(g, x);
    del::put_cursor(*this, x, POS_RIGHT_END);
    del::guard(x);
    return 1;
  }
  if (del::is_kind(p->left, nk::PARENS) && del::is_custom_operator(p->left->right) && p->parent != nullptr) {
    tree* parens = p->left;
    del::keep_operand(p, parens);
    del::put_cursor(*this, parens, POS_RIGHT_END);
    del::guard(parens);
    return 1;
  }

  // The placeholder's parent is acted on.
  tree* n = p;
  while (del::is_kind(n, nk::BIND) && n->parent != nullptr) n = n->parent;
  if (del::is_protected_host(n) || is_sticky_big_operator(n)) return 0;
  if (n->type == nw::COMPUTE && n->right != c) {
    selltree(n->right);
    n->hangRight(buynullo());
  }
  if (n->kind() == nk::OVALUE && n->parent != nullptr) {
    tree* up = n->parent;
    selltree(up->right);
    up->hangRight(buynullo());
    del::put_cursor(*this, up, POS_RIGHT_END);
    return 1;
  }
  if (is_binary_node(n) && n->kind() != nk::COMPUTE && n->kind() != nk::EROOT) {
    remerr();
    tree* other = del::dissolve_around(*this, c->parent == n ? c : c);
    if (other == nullptr) return 0;
    if (del::is_kind(other->parent, nk::SOLVE) && other->kind() == nk::NULLO)
      del::put_cursor(*this, other->parent, POS_RIGHT_END);
    else
      del::put_cursor(*this, other, POS_RIGHT_END);
    del::finish_edit(*this);
    return 0;
  }
  if (is_unary_node(n) && n->kind() != nk::EROOT) {
    if (n->parent == nullptr) return 1;
    if (n->parent->type == nw::PAIR) {
      tree* app = n->parent;
      tree* name = app->left;
      app->left = nullptr;
      hang_in_place_of(name, app);
      selltree(app);
      del::put_cursor(*this, name, POS_RIGHT_END);
      return 1;
    }
    tree* placeholder = buynullo();
    hang_in_place_of(placeholder, n);
    selltree(n);
    del::put_cursor(*this, placeholder, POS_RIGHT_END);
    return 1;
  }
  return 0;
}
