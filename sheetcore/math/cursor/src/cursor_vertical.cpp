// Up and down over the cursor's stops by their boxes, and the stop a click lands on.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "sheetmath/cursor_rules.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

using namespace cursor_rules;

namespace {

constexpr int kWholeBand = 99999;

bool columns_overlap(const shpBox& s, int a, int b) { return s.right() >= a && s.left() <= b; }
bool columns_within(const shpBox& s, int a, int b) { return s.left() >= a && s.right() <= b; }

// The node a vertical search's result stands for (a BIND by its parent).
const tree* search_node(const tree* n) { return is_kind(n, nk::BIND) ? n->parent : n; }

// The first COMPUTE at or above a node, or null.
tree* compute_at_or_above(tree* n) {
  for (; n != nullptr; n = n->parent)
    if (n->kind() == nk::COMPUTE) return n;
  return nullptr;
}

bool within_stack(const tree* n) {
  for (; n != nullptr && n->kind() != nk::EROOT; n = n->parent)
    if (n->kind() == nk::VSTACK) return true;
  return false;
}

// Nodes a click keeps as they are.
bool own_click_target(const tree* n) {
  switch (n->kind()) {
    case nk::NULLO: case nk::SUBSCRIPT: case nk::POWER: case nk::PAIR: case nk::ODISP: case nk::BREAK:
    case nk::STRING: case nk::CONTINUE:
      return true;
    case nk::NAME: case nk::VSTACK:
      if (own_stack_row(n)) return true;
      break;
    default:
      break;
  }
  return is_unary(n) && n->kind() != nk::EROOT && n->kind() != nk::PARENS && n->kind() != nk::LPAREN;
}

long corner_distance(const shpBox& b, int x, int y) {
  double best = std::numeric_limits<double>::max();
  for (const shpPoint c : {b.UL(), b.LR(), shpPoint(b.right(), b.top()), shpPoint(b.left(), b.bottom())})
    best = std::min(best, std::hypot(static_cast<double>(x - c.x), static_cast<double>(y - c.y)));
  return std::lround(best);
}

}  // namespace

int eqCursorStream::band_stop(int direction, int low, int high) const {
  int best = -1;
  for (int i = 0; i < count(); ++i) {
    const shpBox& s = stops_[i]->box;
    if (s.top() < low || s.top() > high || s.bottom() < low || s.bottom() > high) continue;
    const shpBox& ref = stops_[best >= 0 ? best : 0]->box;
    const bool wins = direction < 0 ? s.bottom() <= ref.bottom() && s.top() <= ref.top()
                                    : s.bottom() >= ref.bottom() && s.top() >= ref.top();
    if (wins) best = i;
  }
  return best;
}

int eqCursorStream::search_vertical(int direction) const {
  const tree* current = current_node();
  if (current == nullptr || count() == 0) return -1;
  const shpBox& cb = current->box;
  const int a = cb.left(), b = cb.right(), c = cb.top(), d = cb.bottom();
  const eqRegion* region = static_cast<const eqRegion*>(owner_);
  const bool graph = region != nullptr && is_whole_equation_form(region->topNode());
  const bool up = direction < 0;
  int best = -1;
  const auto consider = [&](int i) {
    if (i == current_) return;
    const tree* n = stops_[i];
    const shpBox& s = n->box;
    if (!columns_overlap(s, a, b) || is_ancestor(n, current)) return;
    if (up ? !(s.top() <= c && s.bottom() <= d) : !(s.top() >= c && s.bottom() >= d)) return;
    if (s.top() == c && s.bottom() == d) return;
    const tree* ref = stops_[best >= 0 ? best : (up ? count() - 1 : 0)];
    const bool best_below_cursor = best >= 0 && within(ref, current);
    // Upwards the tops decide; downwards the bottoms.
    const int mine = up ? s.top() : s.bottom();
    const int theirs = up ? ref->box.top() : ref->box.bottom();
    const bool level = mine == theirs || (!up && graph && std::abs(mine - theirs) == 1);
    bool wins;
    if (level)
      wins = columns_within(s, a, b) || is_ancestor(ref, n);
    else if (up ? mine > theirs : mine < theirs)
      wins = true;
    else
      wins = best_below_cursor;
    if (wins) best = i;
  };
  if (up)
    for (int i = count() - 1; i >= 0; --i) consider(i);
  else
    for (int i = 0; i < count(); ++i) consider(i);
  if (best < 0) return -1;
  const tree* found = search_node(stops_[best]);
  if (is_ancestor(found, current) || is_ancestor(current, found) || found == current) return -1;
  return best;
}

int eqCursorStream::vertical_step(int direction) {
  eqRegion* region = static_cast<eqRegion*>(owner_);
  if (region == nullptr || current_ < 0 || current_ >= count()) return 0;
  region->mark().clear();
  region->set_delete_state(0);
  tree* current = stops_[current_];
  const int32_t p = current->position;
  int target = current == region->topNode() ? band_stop(direction, -kWholeBand, kWholeBand) : search_vertical(direction);
  if (target < 0 || target == current_) {
    if (direction > 0) owner_->leave_region(3);
    return 0;
  }
  const tree* t = stops_[target];
  if (!is_kind(t, nk::NULLO) && !is_kind(t, nk::NAME)) {
    const int inner = band_stop(-direction, t->box.top(), t->box.bottom());
    if (inner >= 0) target = inner;
  }
  current_ = target;
  tree* node = stops_[target];
  node->position = p;
  region->setCursorBox(node, p);
  if (tree* now = region->getCurrentNode()) now->position = p;
  owner_->finish_move();
  return 1;
}

int eqCursorStream::step_up() { return vertical_step(-1); }
int eqCursorStream::step_down() { return vertical_step(1); }

tree* eqCursorStream::nearest_stop(tree* node, int y, int x, int mode) {
  if (node == nullptr) return nullptr;
  if (node->kind() == nk::COMPUTE && is_kind(node->right, nk::VSTACK)) return node->left;
  if (within_stack(node)) {
    tree* compute = compute_at_or_above(node);
    return compute != nullptr ? compute->right : node;
  }
  if (mode != 3 && is_whole_equation_form(node->top_math_node())) return node;
  if (own_click_target(node)) return node;
  const int open = index_of(node);
  if (open < 0) return node;
  const int close = closing_index(node);
  const int end = close >= 0 ? close : count();
  int winner = -1;
  long nearest = std::numeric_limits<long>::max();
  for (int i = open + 1; i < end; ++i) {
    if (!own_click_target(stops_[i])) continue;
    const long d = corner_distance(stops_[i]->box, x, y);
    if (d < nearest) {
      nearest = d;
      winner = i;
    }
  }
  if (winner < 0 || nearest == 0) return node;
  tree* w = stops_[winner];
  w->position = x < w->box.left() ? POS_LEFT_END : POS_RIGHT_END;
  if (within_stack(w))
    if (tree* compute = compute_at_or_above(w)) return compute->right;
  return w;
}
