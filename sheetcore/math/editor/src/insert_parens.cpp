// Parentheses kept by precedence, hanging a node above another, removing unary nodes and
// replacing one subtree by another.
#include <algorithm>

#include "insert_support.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

int prec(const tree* t) { return precedence_of(t->type); }
bool grouped(const tree* t) { return (t->type & STICKY_MASK) != 0; }
bool is_unary(const tree* t) {
  const uint32_t sides = t->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND);
  return sides == HAS_LEFT_OPERAND || sides == HAS_RIGHT_OPERAND;
}
bool same_operator(const tree* a, const tree* b) { return a->NTYPE() == b->NTYPE(); }
bool is_kind(const tree* t, int kind) { return t != nullptr && t->kind() == kind; }

bool is_matrix_parens(const tree* t) {
  return t != nullptr && t->kind() == nk::PARENS && t->right != nullptr && t->right->NTYPE() == nw::INARRAY;
}

bool is_open_paren(const tree* t) {
  return t->type == nw::LPAREN || (t->kind() == nk::PARENS && (t->type & STICKY_MASK) == STICKY_OPEN);
}

// Operators whose parts a closing parenthesis does not cross.
bool closing_stops_at(const tree* t) {
  switch (t->kind()) {
    case nk::EROOT: case nk::INARRAY: case nk::BIND: case nk::INTEGRAL: case nk::NTH_DERIVATIVE:
    case nk::VBINDSUM: case nk::VBINDPROD:
      return true;
    default:
      return t->kind() > 70;
  }
}

bool multi_part(const tree* t) {
  switch (t->kind()) {
    case nk::INTEGRAL: case nk::INDEFINTG: case nk::VBINDPROD: case nk::VBINDSUM: case nk::NTH_DERIVATIVE:
      return true;
    default:
      return false;
  }
}

const tree* nearest_bind(const tree* t) {
  for (const tree* a = t->parent; a != nullptr; a = a->parent)
    if (a->kind() == nk::BIND) return a;
  return nullptr;
}

bool inside_multi_part(const tree* t) {
  for (const tree* a = t->parent; a != nullptr && a->kind() != nk::EROOT; a = a->parent)
    if (multi_part(a)) return true;
  return false;
}

bool blocks_closing(const tree* t) {
  switch (t->kind()) {
    case nk::SURFACE: case nk::SKETCH: case nk::DEFINE: case nk::PLOT: case nk::GLOBEQ: case nk::COMPUTE:
    case nk::SOLVE: case nk::LOOMWORK: case nk::VEXO:
      return true;
    default:
      return false;
  }
}

// The closing-parenthesis search: the walk in reading order below `t` until `stop`, noting the
// last open parenthesis that a closing one at `stop` may close and whether closing is blocked.
struct ClosingSearch {
  const tree* stop;
  tree* open = nullptr;
  bool blocked = false;

  bool walk(tree* t) {
    if (t == nullptr) return false;
    if (walk(t->left)) return true;
    if (is_open_paren(t) && !(inside_multi_part(t) && nearest_bind(t) != nearest_bind(stop))) open = t;
    if (open != nullptr && blocks_closing(t)) blocked = true;
    if (t == stop) return true;
    return walk(t->right);
  }
};

}  // namespace

tree* eqRegion::buy_auto_parens() {
  tree* p = buynode(CLOSED_PARENS);
  if (p == nullptr) return nullptr;
  review_parens(p);
  // The review list tells it apart; a borrowed-flagged node would be neither freed nor free its
  // content should the tree go before the review.
  p->clrAttr(nattr::BORROWED);
  return p;
}

void eqRegion::insertNodeAbove(tree* node, tree* new_node) {
  if (node == nullptr || new_node == nullptr) return;
  if (node->parent != nullptr) replace_operand(node, new_node);
  if (new_node->type & HAS_RIGHT_OPERAND)
    new_node->hangRight(node);
  else if (new_node->type & HAS_LEFT_OPERAND)
    new_node->hangLeft(node);
  if (new_node->kind() != nk::PARENS) guardAbove(new_node);
}

void eqRegion::guardAbove(tree* node) {
  if (node == nullptr || node->kind() == nk::EROOT || node->kind() == nk::PARENS) return;
  tree* parent = node->parent;
  if (parent != nullptr && parent->kind() != nk::EROOT && parent->kind() != nk::PARENS) {
    const bool looser_above = prec(parent) >= prec(node) && !same_operator(parent, node) && !grouped(parent) &&
                              parent->kind() != nk::INARRAY && parent->kind() != nk::BIND &&
                              !(is_unary(parent) && grouped(node));
    const bool same_on_right = same_operator(parent, node) && !is_unary(node) && parent->right == node &&
                               node->tstAttr(nattr::RIGHT_CHILD);
    if (looser_above || same_on_right) {
      if (tree* paren = buy_auto_parens()) insertNodeAbove(node, paren);
    }
  }
  const bool node_frames = grouped(node) || node->kind() == nk::INARRAY || node->kind() == nk::BIND;
  for (int side = 0; side < 2; ++side) {
    const uint32_t flag = side == 0 ? HAS_LEFT_OPERAND : HAS_RIGHT_OPERAND;
    tree* operand = side == 0 ? node->left : node->right;
    if (!(node->type & flag) || operand == nullptr || operand->kind() == nk::BIND) continue;
    if (operand->kind() == nk::PARENS) {
      if (is_matrix_parens(operand) || operand->right == nullptr) continue;
      if (grouped(node) || prec(node) < prec(operand->right) || grouped(operand->right)) removeUnary(operand);
      continue;
    }
    bool wrap = prec(node) >= prec(operand) && !same_operator(node, operand) && !node_frames;
    if (side == 1) {
      if (node->kind() == nk::OPHOLDER && prec(node) == prec(operand)) wrap = false;
      if (same_operator(node, operand) && node->kind() != nk::OPHOLDER && !is_unary(operand)) wrap = true;
    }
    if (wrap) {
      if (tree* paren = buy_auto_parens()) insertNodeAbove(operand, paren);
    }
  }
}

void eqRegion::removeUnary(tree* p) {
  if (p == nullptr || p->kind() == nk::NULLO || !is_unary(p)) return;
  if (p->kind() == nk::PARENS &&
      (is_matrix_parens(p) || (p->tstAttr(nattr::RIGHT_CHILD) && is_kind(p->parent, nk::PAIR))))
    return;
  tree* operand = (p->type & HAS_RIGHT_OPERAND) ? p->right : p->left;
  if (operand == nullptr || p->parent == nullptr) return;
  replace_operand(p, operand);
  if (getCurrentNode() == p) setCurrentNode(operand);
  const bool was_parens = p->kind() == nk::PARENS;
  p->left = p->right = nullptr;
  if (!was_parens) guardAbove(operand);
  sellnode(p);
}

void eqRegion::removeQuasiUnary(tree* p) {
  if (p == nullptr || is_unary(p) || p->parent == nullptr) return;
  tree* kept = nullptr;
  tree* empty = nullptr;
  if (is_kind(p->right, nk::NULLO)) {
    kept = p->left;
    empty = p->right;
  } else if (is_kind(p->left, nk::NULLO)) {
    kept = p->right;
    empty = p->left;
  }
  if (kept == nullptr) return;
  replace_operand(p, kept);
  guardAbove(kept);
  tree* last = kept;
  while ((last->type & HAS_RIGHT_OPERAND) && last->right != nullptr) last = last->right;
  setCursorBox(last, SIDE_RIGHT);
  if (getCurrentNode() != nullptr) getCurrentNode()->pos_at_right();
  p->left = p->right = nullptr;
  sellnode(empty);
  sellnode(p);
}

void eqRegion::replace_tree_by_tree(tree* old_node, tree* replacement) {
  tree* parent = old_node != nullptr ? old_node->parent : nullptr;
  if (parent == nullptr || replacement == nullptr) return;
  const bool left = parent->left == old_node && !old_node->tstAttr(nattr::RIGHT_CHILD);
  const bool fits = replacement->kind() == nk::PARENS ||
                    (left ? prec(replacement) >= prec(parent) : prec(parent) < prec(replacement));
  tree* hung = replacement;
  if (!fits) {
    tree* paren = buynode(CLOSED_PARENS);
    if (paren != nullptr) {
      paren->hangRight(replacement);
      hung = paren;
    }
  }
  if (left)
    parent->hangLeft(hung);
  else
    parent->hangRight(hung);
  old_node->parent = nullptr;
}

void eqRegion::replace_and_free(tree* old_node, tree* replacement) {
  if (old_node == nullptr || replacement == nullptr || old_node->parent == nullptr) return;
  tree* parent = old_node->parent;
  ecb::replaceNode(old_node, replacement);
  if (replacement->parent != parent) {
    old_node->parent = parent;  // not replaced: both stay as they were
    return;
  }
  if (getCurrentNode() == old_node) setCurrentNode(replacement);
  selltree(old_node);
}

tree* eqRegion::fixAuto(tree* node) {
  if (node == nullptr || node->parent == nullptr) return node;
  node->clrAttr(nattr::AUTO_FILLED);
  tree* placeholder = buynullo();
  if (placeholder == nullptr) return node;
  replace_and_free(node, placeholder);
  if (placeholder->parent == nullptr) {
    sellnode(placeholder);
    return node;
  }
  return placeholder;
}

void eqRegion::add_new_sticky_bits(tree* node) {
  for (tree* n = node; n != nullptr; n = (n->type & HAS_RIGHT_OPERAND) ? n->right : nullptr) {
    if (is_op_sticky(n->type)) {
      n->type |= STICKY_CLOSED;
      for (tree* operand : {n->right, n->left}) {
        if (operand == nullptr || operand->type != CLOSED_PARENS || is_matrix_parens(operand)) continue;
        tree* content = operand->right;
        if (content == nullptr) continue;
        replace_operand(operand, content);
        operand->right = nullptr;
        sellnode(operand);
      }
    } else if (n->type == nw::UMINUS && is_kind(n->right, nk::PARENS)) {
      tree* outer = n->right;
      tree* content = outer->right;
      if (content != nullptr && content->type == nw::DIVIDE) {
        n->hangRight(content);
        outer->right = nullptr;
        sellnode(outer);
      } else if (content != nullptr && content->kind() == nk::PARENS && content->right != nullptr &&
                 content->right->type == nw::DIVIDE) {
        n->hangRight(content);
        outer->right = nullptr;
        sellnode(outer);
      }
    }
    if ((n->type & HAS_LEFT_OPERAND) && n->left != nullptr) add_new_sticky_bits(n->left);
  }
}

void eqRegion::insertRPAREN(tree* p) {
  // The rebuild closes a typed parenthesis on its own path; this closes one it did not reach.
  tree* root = get_eqn();
  if (insert_flags().closed_by_rebuild || p == nullptr || root == nullptr || !tree_contains_node(p, root)) return;
  tree* scope = p;
  while (scope->parent != nullptr && !closing_stops_at(scope->parent)) scope = scope->parent;
  if (scope->parent != nullptr && scope->parent->kind() == nk::EROOT) scope = root->right;
  ClosingSearch search{p};
  if (!search.walk(scope) || search.open == nullptr || search.blocked) return;
  tree* paren = search.open;
  paren->type = CLOSED_PARENS;
  put_cursor(*this, paren, SIDE_RIGHT);
  finish_insertion(paren);
}
