// Selection growth in an equation: the Space step to the enclosing operand or expression, the
// Shift+Left and Shift+Right extensions that grow and shrink a selection of neighbouring
// operands, and mouse drags that do the same by their horizontal movement.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "draw/graphics_context.h"
#include "sheetmath/cursor_rules.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/operand_order.h"
#include "sheetmath/tree.h"

using namespace cursor_rules;

namespace {

constexpr int kKeepSide = -10;

bool error_wrapper(const tree* n) { return is_kind(n, nk::SERROR) || is_kind(n, nk::NERROR); }

bool is_sticky_operator(const tree* n) { return n != nullptr && op_is_sticky(n->type); }

// Operators that delimit their own operands, and whole-equation forms and splits.
tree* sticky_parent(const tree* n) {
  for (tree* a = n->parent; a != nullptr && a->kind() != nk::EROOT; a = a->parent)
    if (is_sticky_operator(a) || is_kind(a, nk::EQNSPLIT) || is_whole_equation_form(a)) return a;
  return nullptr;
}

// Whether the top node is of the kind and n lies in (or is) its right operand.
bool in_right_part(eqRegion& r, const tree* n, int kind) {
  const tree* top = r.topNode();
  return is_kind(top, kind) && top->right != nullptr && within(n, top->right);
}

bool across_equation(eqRegion& r, const tree* a, const tree* t) {
  for (int kind : {nk::COMPUTE, nk::DEFINE, nk::EQUALS, nk::GLOBEQ})
    if (in_right_part(r, a, kind) != in_right_part(r, t, kind)) return true;
  return false;
}

// Stops a selection may grow to.
bool qualifies(const tree* n) {
  if (is_multi_operand_node(n->NTYPE()) || is_sticky_operator(n) || is_kind(n, nk::DERIVATIVE)) return true;
  if (is_unary(n) && n->type != nw::NULLO) return true;
  switch (n->kind()) {
    case nk::NULLO: case nk::PARENS: case nk::SUM: case nk::PROD:
      return true;
    case nk::NAME:
      return !is_kind(n->parent, nk::VSTACK);
    default:
      return false;
  }
}

bool is_boundary(const tree* n) {
  switch (n->kind()) {
    case nk::BIND: case nk::DERIVATIVE: case nk::SUM: case nk::PROD: case nk::INDEFINTG: case nk::INARRAY:
      return true;
    default:
      return false;
  }
}

tree* nearest_boundary(const tree* n) {
  for (tree* a = n->parent; a != nullptr; a = a->parent)
    if (is_boundary(a)) return a;
  return nullptr;
}

// Whether a selection from t to candidate crosses a binding, derivative, sum, product,
// integral or matrix element.
bool crosses_boundary(const tree* candidate, const tree* t) {
  const tree* b = nearest_boundary(candidate);
  if (b != nearest_boundary(t)) return true;
  if (b == nullptr) return false;
  const bool cand_left = within(candidate, b->left), cand_right = within(candidate, b->right);
  const bool t_left = within(t, b->left), t_right = within(t, b->right);
  if (b->kind() == nk::INARRAY) return t_left && cand_right;
  return (cand_left && t_right) || (cand_right && t_left);
}

tree* nearest_parens(const tree* n) {
  for (tree* a = n->parent; a != nullptr; a = a->parent)
    if (a->kind() == nk::PARENS) return a;
  return nullptr;
}

bool function_argument(const tree* n) { return n != nullptr && is_kind(n, nk::PARENS) && is_function_argument(n); }

}  // namespace

int eqCursorStream::search_operand_left(int from) const {
  const tree* t = stop(from);
  if (t == nullptr) return -1;
  const auto in_display = [&](int k) { return display_first_ >= 0 && k >= display_first_ && k <= display_last_; };
  for (int j = from - 1; j >= 0; --j) {
    const tree* c = stops_[j];
    if (c == nullptr || (in_display(from) && !in_display(j))) return -1;
    if (is_kind(c, nk::PAIR) || (is_kind(c, nk::PARENS) && (c->type & STICKY_MASK) != 0 && is_kind(c->parent, nk::PAIR)))
      return j;
    if (!qualifies(c) || function_argument(c) || function_argument(c->parent)) continue;
    const tree* parens = nearest_parens(c);
    if (function_argument(parens) && parens != nearest_parens(t)) continue;
    if (crosses_boundary(c, t)) continue;
    return j;
  }
  return -1;
}

int eqCursorStream::search_operand_right(int from) const {
  const tree* t = stop(from);
  if (t == nullptr) return -1;
  const auto in_display = [&](int k) { return display_first_ >= 0 && k >= display_first_ && k <= display_last_; };
  const int closing = closing_index(t);
  for (int j = (closing >= 0 ? closing : from) + 1; j < count(); ++j) {
    const tree* c = stops_[j];
    if (c == nullptr || (in_display(from) && !in_display(j))) return -1;
    if (!qualifies(c) || is_kind(c, nk::UMINUS) || crosses_boundary(c, t)) continue;
    return j;
  }
  return -1;
}

int eqCursorStream::box_to(tree* target, int keyboard) {
  eqRegion& r = *static_cast<eqRegion*>(owner_);
  tree* current = r.getCurrentNode();
  if (target == nullptr || current == nullptr) return 0;
  const int32_t position = current->position;
  target->position = position;
  r.setCursorBox(target, position);
  if (tree* now = r.getCurrentNode()) set_current(now);
  if (keyboard == 0) r.invalidate_window_rect(1);
  return 0;
}

int eqCursorStream::operand_step(int keyboard) {
  eqRegion& r = *static_cast<eqRegion*>(owner_);
  eqMarkRecord& m = r.mark();
  tree* current = r.getCurrentNode();
  if (m.first == nullptr || m.last == nullptr) {
    m.first = current;
    m.last = nullptr;
    m.state = eqMarkRecord::MARKED;
  }
  tree* end = m.last != nullptr ? m.last : m.first;
  const bool right_side = current->position == POS_RIGHT_END ||
                          (is_kind(current, nk::NAME) && current->position == static_cast<int32_t>(std::strlen(current->text_or_empty())));
  const int found = right_side ? search_operand_left(index_of(end)) : search_operand_right(index_of(end));
  tree* ancestor_found = nullptr;
  if (found >= 0) {
    tree* t = stops_[found];
    tree* a = m.first;
    m.last = t;
    tree* to = nullptr;
    if (is_ancestor(t, a)) {
      ancestor_found = t;
    } else if (a->parent == t->parent) {
      to = a->parent;
    } else if (is_ancestor(a, t)) {
      to = a;
    } else if (across_equation(r, a, t)) {
      to = r.topNode();
    } else {
      tree* sa = sticky_parent(a);
      tree* st = sticky_parent(t);
      if (sa != nullptr && st != nullptr && sa != st &&
          (sa->parent == st->parent || is_ancestor(sa->parent, st->parent) || is_ancestor(st->parent, sa->parent)))
        to = is_ancestor(st->parent, sa->parent) ? st->parent : sa->parent;
      else if (sa != nullptr && sa == st &&
               ((within(a, sa->left) && within(t, sa->right)) || (within(a, sa->right) && within(t, sa->left))))
        to = sa;
    }
    if (to != nullptr) {
      m.clear();
      return box_to(to, keyboard);
    }
    if (ancestor_found == nullptr) {
      r.recompute_selection_box();
      m.state = eqMarkRecord::MARKED;
      return 0;
    }
  }
  // Nothing further on this level: the enclosing expression.
  if (is_kind(current->parent, nk::EROOT)) {
    m.clear();
    tree* back = stop(remembered_);
    if (back != nullptr) {
      r.setCursorBox(back, kKeepSide);
      set_current(r.getCurrentNode());
    }
    return 0;
  }
  tree* target = nullptr;
  if (m.complete() && ancestor_found == nullptr) {
    const shpBox box = r.selection_box();
    for (tree* a = current->parent; a != nullptr && target == nullptr; a = a->parent)
      if (within(m.first, a) && within(m.last, a) && a->box != box) target = a;
  }
  if (target == nullptr) target = ancestor_found != nullptr ? ancestor_found : current->parent;
  if (is_kind(target, nk::ODISP)) target = target->parent;
  if (is_kind(target, nk::OVALUE)) target = target->parent;
  m.clear();
  return box_to(target, keyboard);
}

int eqCursorStream::grow(int keyboard) {
  if (owner_ == nullptr) return 0;
  eqRegion& r = *static_cast<eqRegion*>(owner_);
  r.drop_stale_selection();
  r.set_delete_state(0);
  const int kept = remembered_;
  rebuild(r.get_eqn(), nullptr);
  remembered_ = kept;
  tree* current = r.getCurrentNode();
  if (current == nullptr) return 0;
  if (remembered_ == 0) remembered_ = current_;
  const int remembered = remembered_;
  tree* p = current->parent;
  if (error_wrapper(p)) {
    tree* above = p;
    while (error_wrapper(above)) above = above->parent;
    if (is_kind(above, nk::EROOT)) p = above;
  }
  tree* top = r.topNode();
  if (is_kind(p, nk::EROOT)) {
    tree* back = stop(remembered);
    if (back != nullptr) {
      const int side = is_kind(back, nk::NAME) && current->position == POS_RIGHT_END ? SIDE_RIGHT
                       : current->position == POS_LEFT_END                          ? SIDE_LEFT
                                                                                    : kKeepSide;
      r.setCursorBox(back, side);
      current_ = remembered;
      if (keyboard == 0) r.invalidate_window_rect(1);
    }
  } else if (is_kind(current, nk::NAME) && current->pos_in_the_middle() && std::strlen(current->text_or_empty()) > 1 &&
             keyboard == 0) {
    const int length = static_cast<int>(std::strlen(current->text_or_empty()));
    r.setCursorBox(current, length / 2 < current->position ? SIDE_RIGHT : SIDE_LEFT);
    set_current(r.getCurrentNode());
    r.invalidate_window_rect(1);
  } else if (is_kind(current, nk::ODISP)) {
    box_to(top, keyboard);
  } else if (p == nullptr) {
    operand_step(keyboard);
  } else {
    switch (p->kind()) {
      case nk::LOCAL_ASSIGN: case nk::INARRAY: case nk::PARENS:
        box_to(p, keyboard);
        break;
      case nk::BIND:
        box_to(p->parent, keyboard);
        break;
      case nk::OVALUE:
        box_to(top, keyboard);
        break;
      default:
        if (is_sticky_operator(p) || is_whole_equation_form(top) || is_kind(p, nk::DERIVATIVE) ||
            is_kind(p, nk::INDEFINTG) || is_kind(p, nk::SUM) || is_kind(p, nk::PROD))
          box_to(p, keyboard);
        else
          operand_step(keyboard);
    }
  }
  remembered_ = remembered;
  return 0;
}

namespace {

// What a Shift extension started from, put back when the extension made no progress.
struct Anchor {
  tree* first;
  tree* last;
  tree* current;
  int remembered;
  int state;
  int32_t position;
  shpBox extent;
};

bool two_ends(const eqMarkRecord& m) { return m.complete() && m.first != m.last; }

// Whether the growth moved the selection's edge in the direction; else the anchor is put back
// (true).
bool restore_if_no_progress(eqRegion& r, const Anchor& anchor, int direction) {
  eqMarkRecord& m = r.mark();
  tree* current = r.getCurrentNode();
  const bool ends = two_ends(m);
  const shpBox now = ends ? r.selection_box() : current != nullptr ? current->box : shpBox();
  const shpBox& was = anchor.extent;
  bool progress;
  if (direction == 1) {
    progress = now.right() > was.right() ||
               (now.right() == was.right() && now.left() == was.left() &&
                (now.bottom() > was.bottom() || now.top() < was.top() ||
                 (!ends && m.state == eqMarkRecord::NONE && now.bottom() == was.bottom())));
  } else {
    const bool raised_kind = !ends && current != nullptr &&
                             (is_kind(current, nk::POWER) || is_kind(current, nk::SUBSCRIPT) ||
                              is_kind(current, nk::TRANSPOSE) || is_kind(current, nk::MATCOL));
    progress = now.left() < was.left() ||
               (now.left() == was.left() && (now.right() == was.right() || raised_kind) &&
                (now.top() < was.top() || (!ends && is_kind(current, nk::SUBSCRIPT))));
  }
  if (progress) return false;
  r.cursor_stream().set_remembered(anchor.remembered);
  m.first = anchor.first;
  m.last = anchor.last;
  m.state = anchor.state;
  if (two_ends(m)) r.recompute_selection_box();
  if (anchor.current != nullptr) {
    r.setCursorBox(anchor.current, anchor.position);
    anchor.current->position = anchor.position;
    r.cursor_stream().set_current(anchor.current);
    r.cursor_stream().set_remembered(anchor.remembered);
  }
  return true;
}

void restore_saved(eqRegion& r, const eqSavedSelection& saved) {
  eqMarkRecord& m = r.mark();
  if (saved.first != saved.last) {
    m.first = saved.first;
    m.last = saved.last;
    r.recompute_selection_box();
  } else {
    m.clear();
    if (saved.first != nullptr) {
      r.setCursorBox(saved.first, kKeepSide);
      r.cursor_stream().set_current(r.getCurrentNode());
    }
  }
}

}  // namespace

void eqCursorStream::extend(int direction, bool grows) {
  eqRegion& r = *static_cast<eqRegion*>(owner_);
  eqMarkRecord& m = r.mark();
  tree* current = r.getCurrentNode();
  if (current == nullptr) return;
  Anchor anchor{m.first, m.last, current, remembered_, m.state, current->position, {}};
  const shpBox from = two_ends(m) ? r.selection_box() : current->box;
  anchor.extent = direction == 0 ? shpBox(from.left(), from.top(), from.right(), from.bottom(), 0, 0)
                                 : shpBox(from.left(), current->box.top(), from.right(), from.bottom(), 0, 0);
  // A move against the last direction with saved steps takes the last step back.
  const bool reverses = m.state == eqMarkRecord::PENDING_DELETE && direction != m.last_direction;
  grows = grows && !(reverses && !m.saved.empty());
  bool pushed = false;
  if (m.state == eqMarkRecord::PENDING_DELETE && direction == m.last_direction) {
    if (m.complete())
      m.saved.push_back({m.first, m.last, r.selection_box()});
    else
      m.saved.push_back({current, current, current->box});
    pushed = true;
  }
  if (grows && (direction == m.last_direction || m.state != eqMarkRecord::PENDING_DELETE)) {
    grow(1);
    if (restore_if_no_progress(r, anchor, direction)) {
      if (pushed) m.saved.pop_back();
      return;
    }
  } else if (!grows && reverses) {
    if (m.saved.empty()) {
      m.clear();
      r.invalidate_window_rect(1);
      return;
    }
    const eqSavedSelection saved = m.saved.back();
    m.saved.pop_back();
    restore_saved(r, saved);
  }
  m.state = eqMarkRecord::PENDING_DELETE;
  m.last_direction = direction;
  r.invalidate_window_rect(1);
}

namespace {

int select_text_length(const tree* n) { return static_cast<int>(std::strlen(n->text_or_empty())); }

}  // namespace

void eqCursorStream::select_left() { select_across(0); }

void eqCursorStream::select_right() { select_across(1); }

void eqCursorStream::select_across(int direction) {
  if (owner_ == nullptr) return;
  eqRegion& r = *static_cast<eqRegion*>(owner_);
  tree* current = r.getCurrentNode();
  if (current == nullptr) return;
  r.drop_stale_selection();
  const int kept = remembered_;
  rebuild(r.get_eqn(), nullptr);
  remembered_ = kept;
  // The cursor leaves from the end it moves towards and turns to the other one.
  const int32_t from = direction == 1 ? POS_RIGHT_END : POS_LEFT_END;
  const int32_t to = direction == 1 ? POS_LEFT_END : POS_RIGHT_END;
  const bool pending = r.mark().state == eqMarkRecord::PENDING_DELETE;
  bool grows;
  if (is_kind(current, nk::NAME)) {
    // A name's text end counts as its right end.
    const bool at_edge = current->position == from ||
                         (direction == 1 && current->position == select_text_length(current));
    grows = pending || at_edge;
    current->position = to;
  } else if (current->position == from) {
    grows = true;
    current->position = to;
  } else {
    grows = pending;
  }
  extend(direction, grows);
}

void eqEditing::drag_to(dspGraphicsContext* context, int x, int y) {
  drop_stale_selection();
  eqMarkRecord& m = mark_;
  if (m.state != eqMarkRecord::NONE && m.drag_origin == shpPoint(0, 0)) {
    m.drag_origin = shpPoint(x, y);
    return;
  }
  const int char_width = context != nullptr ? std::max(1, context->CharPixelsWide()) : 8;
  const int char_height = context != nullptr ? std::max(1, context->CharPixelsHigh()) : 16;
  if (2 * std::abs(x - m.drag_origin.x) < char_width && std::abs(y - m.drag_origin.y) < char_height) {
    m.state = eqMarkRecord::NONE;
    m.drag_point = shpPoint(0, 0);
    return;
  }
  m.drag_point = shpPoint(x, y);
  if (m.state == eqMarkRecord::PENDING_DELETE) {
    const shpBox box = selection_box();
    if (x >= box.left() && x <= box.right() && y >= box.top() && y <= box.bottom()) {
      if (!m.saved.empty()) {
        const eqSavedSelection saved = m.saved.back();
        m.saved.pop_back();
        restore_saved(static_cast<eqRegion&>(*this), saved);
        self().invalidate_window_rect(1);
      }
      return;
    }
  }
  if (x < m.drag_origin.x)
    stream_.select_left();
  else
    stream_.select_right();
}
