// Tree operations the deletion rules share: merging names, re-nesting chains, parentheses,
// first names, replacing nodes and emptying them.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "delete_support.h"
#include "sheetcore/runtime_class.h"
#include "sheetmath/eq_delete.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

bool is_unary_node(const tree* t) {
  if (t == nullptr) return false;
  return ((t->type & HAS_LEFT_OPERAND) != 0) != ((t->type & HAS_RIGHT_OPERAND) != 0);
}

bool is_binary_node(const tree* t) {
  return t != nullptr && (t->type & HAS_LEFT_OPERAND) != 0 && (t->type & HAS_RIGHT_OPERAND) != 0;
}

int binding_strength(const tree* t) { return t != nullptr ? precedence_of(t->type) : 0; }

void hang_in_place_of(tree* x, tree* y) {
  tree* p = y != nullptr ? y->parent : nullptr;
  if (p == nullptr) return;
  // An error's left link names the node it blames, no operand.
  const bool left = p->left == y && !del::is_error_wrapper(p);
  y->parent = nullptr;
  if (left) p->hangLeft(x);
  else p->hangRight(x);
}

namespace {

// The operand on the rising side takes n's place; its inner operand moves over to n.
tree* rotate_operands(tree* n, bool left_rises) {
  tree* up = left_rises ? n->left : n->right;
  tree* inner = left_rises ? up->right : up->left;
  hang_in_place_of(up, n);
  if (left_rises) {
    n->hangLeft(inner);
    up->hangRight(n);
  } else {
    n->hangRight(inner);
    up->hangLeft(n);
  }
  return up;
}

}  // namespace

tree* rotate_operands_right(tree* q) { return rotate_operands(q, true); }

tree* rotate_operands_left(tree* l) { return rotate_operands(l, false); }

void make_chain_left_associative(tree* n) {
  if (!is_binary_node(n)) return;
  const uint32_t t = n->NTYPE();
  while (n->parent != nullptr && n->parent->NTYPE() == t) n = n->parent;
  while (n->left != nullptr && n->left->NTYPE() == t) n = n->left;
  for (tree* m = n; m != nullptr && m->NTYPE() == t; m = m->parent) {
    while (m->right != nullptr && m->right->NTYPE() == t) m = rotate_operands_left(m)->left;  // (A T (B T C)) -> ((A T B) T C)
    // m is now the lower node of the rotated pair; step to the node above it.
  }
}

int add_parens_if_weaker(tree* n) {
  tree* p = n != nullptr ? n->parent : nullptr;
  if (p == nullptr) return 0;
  if (p->NTYPE() == nw::POWER && p->right == n) return 0;
  if (n->NTYPE() == nw::PARENS) return 0;
  if (binding_strength(n) >= binding_strength(p)) return 0;
  tree* parens = buynode(CLOSED_PARENS);
  if (parens == nullptr) return 0;
  hang_in_place_of(parens, n);
  parens->hangRight(n);
  return 1;
}

tree* first_name_leaf(tree* n) {
  enum Level { TOP, SUM, PRODUCT, POWER_, APPLICATION, SUBSCRIPT_ };
  Level level = TOP;
  while (n != nullptr) {
    const uint32_t t = n->NTYPE();
    if (t == nw::NAME) return n;
    if (t == nw::PARENS) {
      level = TOP;
      n = n->right;
      continue;
    }
    auto next = [&]() -> int {
      switch (level) {
        case TOP:
          if (t == nw::SEQUENCE || t == nw::IDIVIDE || t == nw::DIVIDE) return TOP;
          if (t == nw::PLUS || t == nw::MINUS) return SUM;
          if (t == nw::TIMES || t == nw::OPHOLDER) return PRODUCT;
          if (t == nw::POWER) return POWER_;
          if (t == nw::SUBSCRIPT) return SUBSCRIPT_;
          if (t == nw::PAIR) return APPLICATION;
          return -1;
        case SUM:
          if (t == nw::PLUS || t == nw::MINUS) return SUM;
          if (t == nw::TIMES || t == nw::OPHOLDER || t == nw::IDIVIDE || t == nw::DIVIDE) return PRODUCT;
          if (t == nw::POWER) return POWER_;
          if (t == nw::SUBSCRIPT) return SUBSCRIPT_;
          if (t == nw::PAIR) return APPLICATION;
          return -1;
        case PRODUCT:
          if (t == nw::TIMES || t == nw::OPHOLDER || t == nw::IDIVIDE || t == nw::DIVIDE || t == nw::POWER)
            return PRODUCT;
          if (t == nw::SUBSCRIPT) return SUBSCRIPT_;
          if (t == nw::PAIR) return APPLICATION;
          return -1;
        case POWER_:
          if (t == nw::POWER) return POWER_;
          if (t == nw::PAIR) return APPLICATION;
          if (t == nw::SUBSCRIPT) return SUBSCRIPT_;
          return -1;
        case APPLICATION:
          if (t == nw::PAIR) return APPLICATION;
          if (t == nw::SUBSCRIPT) return SUBSCRIPT_;
          return -1;
        case SUBSCRIPT_:
          return t == nw::SUBSCRIPT ? SUBSCRIPT_ : -1;
      }
      return -1;
    }();
    if (next < 0) return nullptr;
    level = static_cast<Level>(next);
    n = n->left;
  }
  return nullptr;
}

bool is_bound_variable_operator(const tree* t) {
  if (t == nullptr) return false;
  switch (t->kind()) {
    case nk::SUM: case nk::PROD: case nk::INTEGRAL: case nk::NTH_DERIVATIVE: case nk::VBINDSUM:
    case nk::VBINDPROD: case nk::LIMIT: case nk::LIMITPLUS: case nk::LIMITMIN:
      return true;
    default:
      return false;
  }
}

int bound_operand_contains(tree* n, tree* y) {
  if (n == nullptr || y == nullptr) return 0;
  for (tree* operand : {n->left, n->right})
    if (is_bound_variable_operator(operand) && y != operand && del::within(y, operand)) return 1;
  return 0;
}

namespace {

// The node itself or its nearest ancestor of kind BIND below the root.
tree* nearest_bind(tree* n) {
  for (; n != nullptr && n->kind() != nk::EROOT; n = n->parent)
    if (n->kind() == nk::BIND) return n;
  return nullptr;
}

}  // namespace

int crosses_bind(tree* n, tree* neighbour) {
  tree* a = nearest_bind(n);
  tree* b = nearest_bind(neighbour);
  if (a == nullptr || b == nullptr) return 0;
  if (a != b) return 1;
  if (n == a || neighbour == a) return 0;
  const bool n_left = del::within(n, a->left), g_left = del::within(neighbour, a->left);
  return n_left != g_left ? 1 : 0;
}

tree* eqRegion::MergeNames(tree* a, tree* b) {
  const bool a_null = del::is_kind(a, nk::NULLO), b_null = del::is_kind(b, nk::NULLO);
  const bool a_name = del::is_kind(a, nk::NAME), b_name = del::is_kind(b, nk::NAME);
  tree* out = nullptr;
  if (a_null && b_null) return buynullo();
  if (a_null && b_name) {
    out = copytree(b);
    out->parent = nullptr;
    out->position = POS_LEFT_END;
    return out;
  }
  if (a_name && b_null) {
    out = copytree(a);
    out->parent = nullptr;
    out->position = POS_RIGHT_END;
    return out;
  }
  if (!(a_name && b_name)) {
    ts_assert_failed("MergeNames: two names or placeholders", __FILE__, __LINE__);
    return buynullo();
  }
  const std::string joined = std::string(a->text_or_empty()) + b->text_or_empty();
  out = buyname(joined.c_str());
  if (out == nullptr) return buynullo();
  out->font_style = (a->font_style == 1 && b->font_style == 0) ? 0 : a->font_style;
  out->setPos(static_cast<int32_t>(std::strlen(a->text_or_empty())));
  return out;
}

void eqRegion::elim_parent(tree* n) {
  tree* p = n != nullptr ? n->parent : nullptr;
  if (p == nullptr || p->parent == nullptr) return;
  if (p->left == n) p->left = nullptr;
  if (p->right == n) p->right = nullptr;
  hang_in_place_of(n, p);
  if (getCurrentNode() == p) setCurrentNode(n);
  selltree(p);
}

void eqRegion::replace_parent_by_tree(tree* x, const char* text, int32_t position, int style) {
  if (x == nullptr || x->parent == nullptr || text == nullptr) return;
  x->parent->position = x->position;
  const size_t n = std::strlen(text);
  tree* leaf = (n >= 2 && text[0] == '"' && text[n - 1] == '"') ? buytextnode(nw::STRING, text) : buyname(text);
  if (leaf == nullptr) return;
  leaf->font_style = style;
  hang_in_place_of(leaf, x);
  selltree(x);
  del::put_cursor(*this, leaf, position);
}

void eqRegion::replace_parent_by_tree_node(tree* x, tree* y) {
  if (x == nullptr || y == nullptr || x->parent == nullptr) return;
  x->parent->position = x->position;
  hang_in_place_of(y, x);
  selltree(x);
  setCurrentNode(y);
}

void eqRegion::replace_node_by_name(tree* x, tree* y, const char* text) {
  if (x == nullptr || y == nullptr) return;
  set_node_text(y, text);
  selltree(x->left);
  selltree(x->right);
  x->left = x->right = nullptr;
  set_node_text(x, nullptr);
  x->type = nw::NULLO;
  y->left = y->right = nullptr;
  del::dissolve_around(*this, x);
}

namespace {

// Parentheses the user typed: not a function's argument nor a matrix's.
bool ordinary_parens(const tree* t) {
  return del::is_kind(t, nk::PARENS) && !del::is_kind(t->parent, nk::PAIR) && !del::is_kind(t->right, nk::INARRAY);
}

// The ordinary parentheses in stream order, each once.
std::vector<tree*> ordinary_parens_in(const eqCursorStream& s) {
  std::vector<tree*> found;
  for (tree* t : s.stops())
    if (ordinary_parens(t) && std::find(found.begin(), found.end(), t) == found.end()) found.push_back(t);
  return found;
}

// The first (or last) leaf of a subtree in reading order: down the near operand where the
// node has one, else the far one.
tree* end_leaf_of(tree* t, bool first) {
  const uint32_t near_side = first ? HAS_LEFT_OPERAND : HAS_RIGHT_OPERAND;
  const uint32_t far_side = first ? HAS_RIGHT_OPERAND : HAS_LEFT_OPERAND;
  while (t != nullptr) {
    tree* near_operand = first ? t->left : t->right;
    tree* far_operand = first ? t->right : t->left;
    tree* next = (t->type & near_side) != 0 && near_operand != nullptr ? near_operand
                 : (t->type & far_side) != 0                         ? far_operand
                                                                     : nullptr;
    if (next == nullptr) return t;
    t = next;
  }
  return nullptr;
}

}  // namespace

tree* eqRegion::insert_parens_around(tree* a, tree* b) {
  static bool running = false;
  if (running) return getCurrentNode();
  if (a == nullptr || b == nullptr || a == b) {
    ts_assert_failed("insert_parens_around: two different nodes", __FILE__, __LINE__);
    return nullptr;
  }
  eqCursorStream& s = cursor_stream();
  s.rebuild(get_eqn(), nullptr);
  const int ia = s.index_of(a);
  const int ib = s.index_of(b);
  if (ia == ib || ia < 0 || ib < 0) {
    ts_assert_failed("insert_parens_around: two stream positions", __FILE__, __LINE__);
    return nullptr;
  }
  tree* first = ia < ib ? a : b;
  tree* last = ia < ib ? b : a;
  const int first_index = std::min(ia, ib);
  int before = 0;
  for (tree* p : ordinary_parens_in(s))
    if (s.index_of(p) < first_index) ++before;

  // A span that is one whole subexpression is wrapped as it stands.
  tree* common = first;
  while (common != nullptr && !del::within(last, common)) common = common->parent;
  if (common != nullptr && common->parent != nullptr && common->kind() != nk::EROOT &&
      end_leaf_of(common, true) == first && end_leaf_of(common, false) == last) {
    tree* parens = buynode(CLOSED_PARENS);
    if (parens == nullptr) return nullptr;
    hang_in_place_of(parens, common);
    parens->hangRight(common);
    mark().clear();
    setCurrentNode(parens);
    s.rebuild(get_eqn(), parens);
    return parens;
  }

  running = true;
  tree* open = buynode(nw::PARENS | STICKY_OPEN);
  if (open == nullptr) {
    running = false;
    return nullptr;
  }
  insertNodeAbove(first, open);
  setCurrentNode(last);
  if (del::is_text_leaf(last)) last->pos_at_right();
  mark().clear();
  const int insert_mode = getInsmod();
  setInsmod(0);
  oldway(')', 0);
  setInsmod(insert_mode);
  running = false;

  s.rebuild(get_eqn(), nullptr);
  const std::vector<tree*> parens = ordinary_parens_in(s);
  if (before >= static_cast<int>(parens.size())) return nullptr;
  tree* made = parens[static_cast<size_t>(before)];
  setCurrentNode(made);
  s.rebuild(get_eqn(), made);
  return made;
}

tree* eqRegion::get_sticky_parent(tree* n) {
  if (n == nullptr) return nullptr;
  for (tree* a = n->parent; a != nullptr && a->kind() != nk::EROOT; a = a->parent) {
    const bool sticky = is_binary_node(a) && (a->type & STICKY_MASK) != 0;
    switch (a->kind()) {
      case nk::EQNSPLIT: case nk::GUI: case nk::SURFACE: case nk::SKETCH: case nk::PLOT: case nk::LOOMWORK:
        return a;
      default:
        if (sticky) return a;
    }
  }
  return nullptr;
}

void eqRegion::ConvertNodeToNullo(tree* n) {
  if (n == nullptr || n->parent == nullptr) return;
  del::drop_error_blaming(*this, n);
  editing_change_made(n, 1);
  tree* placeholder = buynullo();
  if (placeholder == nullptr) return;
  placeholder->position = POS_LEFT_END;
  hang_in_place_of(placeholder, n);
  if (getCurrentNode() == n || del::within(getCurrentNode(), n)) setCurrentNode(placeholder);
  selltree(n);
}
