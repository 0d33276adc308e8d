// Node tests shared by the cursor stops, the moves over them and selection growth.
#pragma once

#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace cursor_rules {

inline bool is_kind(const tree* n, int kind) { return n != nullptr && n->kind() == kind; }

// Exactly one operand.
inline bool is_unary(const tree* n) {
  return ((n->type & HAS_LEFT_OPERAND) != 0) != ((n->type & HAS_RIGHT_OPERAND) != 0);
}

inline bool is_leaf_stop(const tree* n) {
  return is_kind(n, nk::NAME) || is_kind(n, nk::NULLO) || is_kind(n, nk::STRING);
}

// NAME and VSTACK nodes stand for themselves unless they are rows of a VSTACK.
inline bool own_stack_row(const tree* n) {
  return (is_kind(n, nk::NAME) || is_kind(n, nk::VSTACK)) && !is_kind(n->parent, nk::VSTACK);
}

inline bool gets_no_stops(const tree* n) {
  switch (n->kind()) {
    case nk::EROOT: case nk::SERROR: case nk::NERROR: case nk::INARRAY: case nk::BIND:
      return true;
    case nk::NAME: case nk::VSTACK:
      return is_kind(n->parent, nk::VSTACK) || n->tstAttr(nattr::HIDDEN);
    default:
      return n->tstAttr(nattr::HIDDEN);
  }
}

// Whether a is a proper ancestor of n (climbing parent links).
inline bool is_ancestor(const tree* a, const tree* n) {
  if (a == nullptr || n == nullptr) return false;
  for (const tree* p = n->parent; p != nullptr; p = p->parent)
    if (p == a) return true;
  return false;
}

// Whether n is a or lies below it.
inline bool within(const tree* n, const tree* a) { return n == a || is_ancestor(a, n); }

// The left (right) operand of a PAIR: the name (argument) of a function application.
inline bool is_pair_left(const tree* n) { return n != nullptr && is_kind(n->parent, nk::PAIR) && n->parent->left == n; }
inline bool is_pair_right(const tree* n) { return n != nullptr && is_kind(n->parent, nk::PAIR) && n->parent->right == n; }

// The argument parenthesis of a function application.
inline bool is_function_argument(const tree* n) {
  return is_kind(n->parent, nk::PAIR) && is_kind(n->parent->right, nk::PARENS);
}

// The nearest proper ancestor of a kind, or null.
inline tree* ancestor_of_kind(const tree* n, int kind) {
  for (tree* p = n != nullptr ? n->parent : nullptr; p != nullptr; p = p->parent)
    if (p->kind() == kind) return p;
  return nullptr;
}

// Whole-equation forms: graphs, pictures, controls and components.
inline bool is_whole_equation_form(const tree* n) {
  switch (n != nullptr ? n->kind() : -1) {
    case nk::PLOT: case nk::GUI: case nk::SURFACE: case nk::SKETCH: case nk::LOOMWORK:
      return true;
    default:
      return false;
  }
}

}  // namespace cursor_rules
