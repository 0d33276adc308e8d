// Repairs of a replayed legacy equation: the forms the writer flattened into comma lists and
// parentheses become the editor's nodes again.
#include "legacy_eq_repairs.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "names/local_names.h"
#include "records/record_io.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/legacy_eq_form.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace legacy_eq_repairs {

bool is_kind(const tree* t, int kind) { return t != nullptr && t->kind() == kind; }

// The name catalogue matches without regard to case; a spelling that differs only so stays.
bool same_ignoring_case(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Every node below `top`, parents before children (an explicit stack: trees of any depth).
std::vector<tree*> preorder(tree* top) {
  std::vector<tree*> out;
  std::vector<tree*> stack;
  if (top != nullptr) stack.push_back(top);
  while (!stack.empty()) {
    tree* t = stack.back();
    stack.pop_back();
    out.push_back(t);
    if (t->right != nullptr) stack.push_back(t->right);
    // An error wrapper's left link names the node it blames, which hangs elsewhere.
    if (t->left != nullptr && t->kind() != nk::SERROR && t->kind() != nk::NERROR) stack.push_back(t->left);
  }
  return out;
}

// Hangs `child` where `old` hangs under its parent.
void take_place(tree* old, tree* child) {
  tree* p = old->parent;
  if (p == nullptr) return;
  if (p->left == old) p->hangLeft(child);
  else p->hangRight(child);
  old->parent = nullptr;
}

// The elements of a comma list, in order; the SEQUENCE nodes holding them are collected too.
void list_elements(tree* t, std::vector<tree*>& elements, std::vector<tree*>& joints) {
  std::vector<tree*> stack{t};
  while (!stack.empty()) {
    tree* n = stack.back();
    stack.pop_back();
    if (is_kind(n, nk::SEQUENCE)) {
      joints.push_back(n);
      stack.push_back(n->right);
      stack.push_back(n->left);
    } else {
      elements.push_back(n);
    }
  }
}

tree* or_placeholder(tree* t) { return t != nullptr ? t : buynullo(); }

tree* bind_of(tree* a, tree* b) {
  tree* bind = buynode(nw::BIND);
  if (bind == nullptr) return nullptr;
  bind->hangLeft(or_placeholder(a));
  bind->hangRight(or_placeholder(b));
  return bind;
}

bool is_multi_operand(int k) {
  return k == nk::NTH_DERIVATIVE || k == nk::VBINDSUM || k == nk::VBINDPROD || k == nk::INDEFINTG || k == nk::LIMIT ||
         k == nk::LIMITPLUS || k == nk::LIMITMIN;
}

// The comma list in the node's left parenthesis becomes its operands.
void rebuild_multi_operand(eqRegion& region, tree* node) {
  tree* parens = node->left;
  if (!is_kind(parens, nk::PARENS)) return;
  std::vector<tree*> elements;
  std::vector<tree*> joints;
  if (parens->right != nullptr) list_elements(parens->right, elements, joints);
  for (tree* e : elements)
    if (e != nullptr) e->parent = nullptr;
  elements.resize(4, nullptr);
  const int k = node->kind();
  tree* old_right = node->right;
  if (old_right != nullptr) old_right->parent = nullptr;
  node->left = node->right = nullptr;
  if (k == nk::VBINDSUM || k == nk::VBINDPROD) {
    node->hangLeft(bind_of(elements[0], elements[1]));
    node->hangRight(bind_of(elements[2], elements[3]));
  } else if (k == nk::INDEFINTG) {
    node->hangLeft(or_placeholder(elements[0]));
    node->hangRight(or_placeholder(elements[1]));
    selltree(elements[2]);
    selltree(elements[3]);
  } else {
    node->hangLeft(or_placeholder(elements[0]));
    node->hangRight(bind_of(elements[1], elements[2]));
    selltree(elements[3]);
  }
  for (tree* j : joints) {
    j->left = j->right = nullptr;
    sellnode(j);
  }
  parens->right = nullptr;
  parens->parent = nullptr;
  sellnode(parens);
  selltree(old_right);
  tree* above = node->parent;
  // The writer's outer parenthesis goes for every kind: the editor keeps none above them.
  if (is_kind(above, nk::PARENS) && above->right == node) {
    region.replaceNode(above, node);
    above->right = nullptr;
    sellnode(above);
  }
}

void lift_definition(eqRegion& region, tree* d) {
  tree* root = region.get_eqn();
  tree* top = root->right;
  if (d == nullptr || d == top || d->parent == nullptr) return;
  tree* lhs = d->left;
  d->left = nullptr;
  take_place(d, or_placeholder(lhs));
  top = root->right;
  top->parent = nullptr;
  d->hangLeft(top);
  root->hangRight(d);
  if (d->right != nullptr && d->right->type == nw::NULLO) {
    sellnode(d->right);
    d->right = nullptr;
  }
}

uint32_t local_category(const tree* t, const tree* top_math) {
  if (top_math != nullptr && top_math->kind() == nk::NAME) return NAME_UNIT_2;
  if (t->parent != nullptr && t->parent->kind() == nk::PAIR && t->parent->left == t) return NAME_FUNCTIONS;
  return NAME_UNIT;
}

bool is_postfix(int k) { return k == nk::FACTORIAL || k == nk::CONJUGATE || k == nk::VECTORIZE || k == nk::TRANSPOSE; }

void repair_names(tree* root) {
  const tree* top_math = root->top_math_node();
  // Nodes taken out are freed after the walk: the walk's list still holds them.
  std::vector<tree*> taken_out;
  for (tree* t : preorder(root)) {
    if (t->kind() == nk::NAME) {
      if (std::strcmp(t->text_or_empty(), kLegacyPlaceholderText) == 0) {
        tree::SetNType(*t, nw::NULLO);
        set_node_text(t, nullptr);
        continue;
      }
      const std::string local = to_local_name(t->text_or_empty(), local_category(t, top_math));
      if (local != t->text_or_empty() && !same_ignoring_case(local, t->text_or_empty())) set_node_text(t, local.c_str());
    } else if (t->kind() == nk::OVALUE && t->left != nullptr && t->left->type == nw::NULLO) {
      // An answer slot has no left operand of its own.
      t->left->parent = nullptr;
      taken_out.push_back(t->left);
      t->left = nullptr;
    } else if (is_postfix(t->kind()) && t->left != nullptr && t->left->type == CLOSED_PARENS &&
               t->left->right != nullptr) {
      tree* parens = t->left;
      tree* content = parens->right;
      parens->right = nullptr;
      content->parent = nullptr;
      t->left = nullptr;
      t->hangLeft(content);
      parens->parent = nullptr;
      taken_out.push_back(parens);
    }
  }
  for (tree* t : taken_out) sellnode(t);
}

void wrap_transposed(tree* root) {
  for (tree* t : preorder(root)) {
    if (t->kind() != nk::TRANSPOSE || t->left == nullptr) continue;
    tree* parens = buynode(CLOSED_PARENS);
    if (parens == nullptr) return;
    tree* operand = t->left;
    operand->parent = nullptr;
    t->left = nullptr;
    parens->hangRight(operand);
    t->hangLeft(parens);
  }
}

// A graph's markers are written in parentheses of their own: those go again (files from
// 302050000 on; older ones have no markers).
constexpr unsigned kMarkersSince = 30205;

void unwrap_graph_markers(eqRegion& region, tree* plot) {
  for (tree* side : {plot->left, plot->right}) {
    if (side == nullptr || side->NTYPE() != nw::BIND || side->left == nullptr) continue;
    tree* parens = side->left->right;
    if (parens == nullptr || parens->type != CLOSED_PARENS || parens->right == nullptr) continue;
    tree* markers = parens->right;
    parens->right = nullptr;
    markers->parent = nullptr;
    region.replaceNode(parens, markers);
    sellnode(parens);
  }
}

}  // namespace legacy_eq_repairs

void repair_read_equation(eqRegion& region, tree* last_definition, const std::vector<const tree*>& optioned) {
  using namespace legacy_eq_repairs;
  tree* root = region.get_eqn();
  lift_definition(region, last_definition);
  std::vector<tree*> multi;
  for (tree* t : preorder(root))
    if (is_multi_operand(t->kind())) multi.push_back(t);
  // Inner lists first: the last found are the deepest.
  for (auto it = multi.rbegin(); it != multi.rend(); ++it) rebuild_multi_operand(region, *it);
  region.add_new_sticky_bits(root);
  repair_names(root);
  if (tree* plot = region.topNode();
      plot != nullptr && plot->NTYPE() == nw::PLOT && legacy_body_version() / 10000 >= kMarkersSince)
    unwrap_graph_markers(region, plot);
  if (tree* plot = region.topNode(); plot != nullptr && plot->kind() == nk::SKETCH && plot->left != nullptr)
    plot->left->setAttr(nattr::HIDDEN);
  wrap_transposed(root);
  // Older files hold no solver settings: their first solve block takes the fixed method.
  if (tree* solve = find_solve_name(root); solve != nullptr && std::find(optioned.begin(), optioned.end(), solve) == optioned.end())
    solve->set_default_solve_options_for_old_docs();
}

void remove_legacy_parens(eqRegion& region, tree* node) {
  using namespace legacy_eq_repairs;
  const bool recent = legacy_body_version() / 10000 >= 30402;
  std::vector<tree*> stack;
  if (node != nullptr) stack.push_back(node);
  while (!stack.empty()) {
    tree* x = stack.back();
    stack.pop_back();
    const int k = x->kind();
    if (recent && (k == nk::INFIX || k == nk::TREE_INFIX || k == nk::MIXEDNUM) && x->parent != nullptr &&
        x->parent->type == CLOSED_PARENS && x->parent->parent != nullptr) {
      tree* parens = x->parent;
      region.replaceNode(parens, x);
      parens->right = nullptr;
      sellnode(parens);
    }
    if (is_postfix(k) && x->left != nullptr && x->left->type == CLOSED_PARENS && x->left->right != nullptr) {
      tree* parens = x->left;
      tree* c = parens->right;
      if ((c->type & ~STICKY_MASK) == nw::PARENS || precedence_of(c->type) > precedence_of(x->type)) {
        parens->right = nullptr;
        c->parent = nullptr;
        x->left = nullptr;
        x->hangLeft(c);
        parens->parent = nullptr;
        sellnode(parens);
      }
    }
    // A range sum or product has its operands written in one pair of parentheses each: that
    // pair goes again (an operand the user put in parentheses keeps its own).
    if (k == nk::SUM || k == nk::PROD) {
      for (tree** side : {&x->left, &x->right}) {
        tree* parens = *side;
        if (parens == nullptr || parens->type != CLOSED_PARENS || parens->right == nullptr) continue;
        tree* c = parens->right;
        parens->right = nullptr;
        c->parent = nullptr;
        *side = nullptr;
        if (side == &x->left)
          x->hangLeft(c);
        else
          x->hangRight(c);
        parens->parent = nullptr;
        sellnode(parens);
      }
    }
    if ((x->type & HAS_LEFT_OPERAND) && x->left != nullptr) stack.push_back(x->left);
    if ((x->type & HAS_RIGHT_OPERAND) && x->right != nullptr) stack.push_back(x->right);
  }
}
