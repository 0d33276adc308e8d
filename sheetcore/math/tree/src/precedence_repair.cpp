#include <vector>

#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"

namespace {

bool is_sum(const tree* t) { return t && (t->NTYPE() == nw::PLUS || t->NTYPE() == nw::MINUS); }
bool is_product(const tree* t) { return t->NTYPE() == nw::TIMES || t->NTYPE() == nw::FACTORIAL; }

// `moved` takes `old`'s place under old's parent (or at the top, without a parent).
void take_place(tree* old, tree* moved) {
  tree* p = old->parent;
  if (!p) {
    moved->parent = nullptr;
    moved->clrAttr(nattr::LINK_BIT | nattr::LEFT_CHILD | nattr::RIGHT_CHILD);
  } else if (p->left == old) {
    p->hangLeft(moved);
  } else {
    p->hangRight(moved);
  }
}

// One rotation at n when it needs one; the node now standing in n's place.
tree* rotate(tree* n) {
  if (is_product(n) && is_sum(n->left)) {
    tree* l = n->left;
    take_place(n, l);
    n->hangLeft(l->right);
    l->hangRight(n);
    return l;
  }
  if ((is_product(n) && is_sum(n->right)) ||
      (n->NTYPE() == nw::MINUS && n->right && n->right->NTYPE() == nw::MINUS)) {
    tree* r = n->right;
    take_place(n, r);
    n->hangRight(r->left);
    r->hangLeft(n);
    return r;
  }
  return n;
}

// One pre-order pass with at most one rotation per node; whether anything moved.
bool repair_pass(tree*& top) {
  bool changed = false;
  std::vector<tree*> stack{top};
  while (!stack.empty()) {
    tree* n = stack.back();
    stack.pop_back();
    tree* now = rotate(n);
    if (now != n) {
      changed = true;
      if (n == top) top = now;
    }
    if (now->right) stack.push_back(now->right);
    if (now->left) stack.push_back(now->left);
  }
  return changed;
}

}  // namespace

long precedence_repair_pass_cap(long nodes) { return nodes + 2; }

tree* precedence_repair(tree* top) {
  if (!top) return nullptr;
  // Every rotation moves a product or a difference one level down: a tree settles long before
  // the cap, which only guards against a shape that would never settle.
  const long cap = precedence_repair_pass_cap(tree_node_count(top));
  for (long pass = 0; pass < cap && repair_pass(top); ++pass) {
  }
  return top;
}

int parenthesize_loose_operand(tree* node) {
  tree* p = node ? node->parent : nullptr;
  if (!is_sum(node) || !p || !is_product(p) || precedence_of(p->type) <= precedence_of(node->type))
    return 0;
  tree* parens = buynode(CLOSED_PARENS);
  if (!parens) return 0;
  if (p->left == node) p->hangLeft(parens);
  else p->hangRight(parens);
  parens->hangRight(node);
  return 1;
}

int close_operand_bracket(tree* node) {
  if (node == nullptr ||
      (node->NTYPE() != nw::NTH_DERIVATIVE && node->NTYPE() != nw::VBINDSUM && node->NTYPE() != nw::VBINDPROD))
    return 0;
  tree* bind = node->right;
  tree* operand = bind != nullptr ? bind->right : nullptr;
  if (operand == nullptr || operand->NTYPE() != nw::PARENS || (operand->type & STICKY_MASK) != 0) return 0;
  operand->type |= STICKY_CLOSED;
  return 1;
}
