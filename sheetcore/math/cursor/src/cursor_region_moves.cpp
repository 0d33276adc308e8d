// What the region does around the cursor's moves: its surroundings, the end of a move and the
// selection's box.
#include <algorithm>
#include <utility>

#include "sheetmath/cursor_rules.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/tree.h"

using namespace cursor_rules;

namespace {

// The first sticky operator above the node gets its group bits; an ancestor that already has
// some ends the climb.
void make_ancestor_sticky(tree* node) {
  for (tree* a = node != nullptr ? node->parent : nullptr; a != nullptr && a->kind() != nk::EROOT; a = a->parent) {
    if ((a->type & STICKY_MASK) != 0) return;
    if (op_is_sticky(a->type)) {
      a->OrType(STICKY_CLOSED);
      return;
    }
  }
}

// Stops whose boxes widen a selection box.
bool widens_selection(const tree* n) {
  switch (n->kind()) {
    case nk::NULLO: case nk::NAME: case nk::STRING: case nk::PARENS: case nk::SQRT: case nk::FACTORIAL:
    case nk::CONJUGATE: case nk::VECTORIZE: case nk::TRANSPOSE: case nk::SUM: case nk::PROD:
    case nk::INDEFINTG: case nk::MATCOL:
      return true;
    default:
      return false;
  }
}

void widen(shpBox& box, const shpBox& by) {
  box = shpBox(std::min(box.left(), by.left()), std::min(box.top(), by.top()), std::max(box.right(), by.right()),
               std::max(box.bottom(), by.bottom()), 0, 0);
}

}  // namespace

bool eqEditing::offer_cursor_move(int code) { return env_ != nullptr && env_->take_cursor_move(code); }

void eqEditing::leave_region(int direction) {
  if (env_ != nullptr)
    env_->leave_region(direction);
  else
    leave_request_ = direction;
}

void eqEditing::finish_move() {
  eqRegion& r = self();
  tree* current = r.getCurrentNode();
  if (current != nullptr) stream_.set_current(current);
  make_ancestor_sticky(current);
  r.set_expand_mode(1);
  const shpBox b = r.getBox();
  r.invalidate_rect(shpRect(0, 0, b.width(), b.height()), 0);
}

shpBox eqEditing::selection_box() {
  if (mark_.first == nullptr && mark_.last == nullptr) {
    tree* current = self().getCurrentNode();
    return current != nullptr ? current->box : shpBox();
  }
  if (mark_.complete() && mark_.first->parent != nullptr && mark_.first->parent == mark_.last->parent)
    mark_.box = mark_.first->parent->box;
  return mark_.box;
}

void eqEditing::recompute_selection_box() {
  if (!mark_.complete()) return;
  tree* parent = mark_.first->parent;
  if (parent != nullptr && parent == mark_.last->parent && op_is_sticky(parent->type)) return;
  int from = stream_.index_of(mark_.first);
  int to = stream_.index_of(mark_.last);
  tree* other = mark_.last;
  if (to >= 0 && (from < 0 || to < from)) {
    std::swap(from, to);
    other = mark_.first;
  }
  if (from < 0) return;
  if (!widens_selection(other)) {
    const int closing = stream_.closing_index(other);
    if (closing >= 0) to = closing;
  }
  shpBox box = stream_.stop(from)->box;
  for (int i = from + 1; i <= to && i < stream_.count(); ++i)
    if (widens_selection(stream_.stop(i))) widen(box, stream_.stop(i)->box);
  mark_.box = box;
}

void eqEditing::drop_stale_selection() {
  tree* root = self().get_eqn();
  const auto live = [root](const tree* n) { return n == nullptr || tree_contains_node(n, root); };
  if (!live(mark_.first) || !live(mark_.last)) mark_.clear();
  for (const eqSavedSelection& saved : mark_.saved)
    if (!live(saved.first) || !live(saved.last)) {
      mark_.saved.clear();
      break;
    }
}

void eqEditing::restart_and_invalidate() {
  mark_.state = eqMarkRecord::PENDING_DELETE;
  self().invalidate_window_rect(1);
}

void eqEditing::end_drag() {
  mark_.drag_origin = shpPoint(0, 0);
  mark_.saved.clear();
  mark_.saved.shrink_to_fit();
}
