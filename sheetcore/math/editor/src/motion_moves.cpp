// Cursor moves in an equation: arrows (by characters inside names and strings, else over the
// cursor's stops), the jump moves, Tab and Shift+Tab between placeholders, Home and End, and
// Insert's change of side.
#include <cstring>

#include "sheetmath/cursor_rules.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

using namespace cursor_rules;

namespace {

bool has_text(const tree* n) { return is_kind(n, nk::NAME) || is_kind(n, nk::STRING); }

int moves_text_length(const tree* n) { return n->text != nullptr ? static_cast<int>(std::strlen(n->text)) : 0; }

// What setPos would report for p, without storing it.
bool outside(const tree* n, int32_t p) {
  if (p == 0) return false;
  if (p < 0) return true;
  const bool texty = n->type == nw::NAME || n->type == nw::STRING;
  return p > (texty ? moves_text_length(n) : 0);
}

// One character inside a name or string (an escaped character counts as one); false when the
// cursor is to leave the node.
bool character_step(eqRegion& r, tree* n, int direction) {
  int32_t p = n->position;
  const int length = has_text(n) ? moves_text_length(n) : 0;
  if (p > length) p = length;  // a position left over from a longer text
  if (direction < 0) {
    if (p == POS_RIGHT_END) p = has_text(n) ? length : -1;
    if (p >= 0) {
      r.mark().clear();
      p -= is_kind(n, nk::NAME) && p > 1 && n->text[p - 2] == '\\' ? 2 : 1;
    }
  } else {
    if (!has_text(n)) return false;
    if (p == POS_LEFT_END) p = 0;
    if (p < 0) return false;
    r.mark().clear();
    p += is_kind(n, nk::NAME) && p < length && n->text[p] == '\\' ? 2 : 1;
  }
  if (outside(n, p)) return false;
  n->setPos(p);
  return true;
}

// The stream in step with the tree and the current node (edits may have changed both).
eqCursorStream& synced_stream(eqRegion& r) {
  eqCursorStream& s = r.cursor_stream();
  const int remembered = s.remembered();
  s.rebuild(r.get_eqn(), nullptr);
  s.set_remembered(remembered);
  return s;
}

// The start of Home and End: a graph's trace cursor may take the move; otherwise the selection
// and the delete state end and the stream is synced. Null when there is nothing to move to.
const eqCursorStream* jump_stream(eqRegion& r, int move) {
  if (r.offer_cursor_move(move)) return nullptr;
  r.mark().clear();
  r.set_delete_state(0);
  const eqCursorStream& s = synced_stream(r);
  return s.count() == 0 ? nullptr : &s;
}

int logical_move(eqRegion& r, int direction) {
  // A hidden control reached starts the move again; the stops bound the retries.
  for (int attempt = 0; attempt <= static_cast<int>(r.cursor_stream().count()) + 1; ++attempt) {
    if (r.offer_cursor_move(direction < 0 ? MOVE_LEFT : MOVE_RIGHT)) return 0;
    tree* current = r.getCurrentNode();
    if (current == nullptr) return 1;
    if (!character_step(r, current, direction)) {
      eqCursorStream& s = synced_stream(r);
      tree* found = direction < 0 ? s.step_left() : s.step_right();
      if (found == nullptr) return 1;
      const int32_t position = found->position;
      r.setCursorBox(found, position);
      tree* now = r.getCurrentNode();
      if (now == nullptr) return 1;
      now->position = position;
      s.set_current(now);
      r.set_expand_mode(1);
      if (now->tstAttr(nattr::HIDDEN)) continue;
    }
    r.finish_move();
    return 0;
  }
  return 1;
}

int vertical_move(eqRegion& r, int direction) {
  if (r.offer_cursor_move(direction < 0 ? MOVE_UP : MOVE_DOWN)) return 0;
  tree* remembered = r.getCurrentNode();
  if (remembered == nullptr) return 1;
  eqCursorStream& s = synced_stream(r);
  if (direction < 0)
    s.step_up();
  else
    s.step_down();
  tree* now = r.getCurrentNode();
  if (now == nullptr || now == remembered || now->tstAttr(nattr::HIDDEN)) {
    r.setCurrentNode(remembered);
    s.set_current(remembered);
    return 1;
  }
  return 0;
}

// The cursor on a stop on the given side.
void put_cursor(eqRegion& r, tree* node, int32_t position) {
  r.setCursorBox(node, position);
  if (tree* now = r.getCurrentNode()) now->position = position;
  r.finish_move();
}

// The first placeholder from index `from` to `to` (inclusive) going by `step`; none when the
// range is empty.
tree* first_placeholder(const eqCursorStream& s, int from, int to, int step) {
  for (int i = from; step > 0 ? i <= to : i >= to; i += step)
    if (is_kind(s.stop(i), nk::NULLO)) return s.stop(i);
  return nullptr;
}

}  // namespace

int eqRegion::eqn_logical_left() { return logical_move(*this, -1); }
int eqRegion::eqn_logical_right() { return logical_move(*this, 1); }
int eqRegion::eqn_logical_up() { return vertical_move(*this, -1); }
int eqRegion::eqn_logical_down() { return vertical_move(*this, 1); }

void eqRegion::jump_move(int right) {
  mark().clear();
  tree* n = getCurrentNode();
  if (n == nullptr) return;
  if (has_text(n) && n->pos_in_the_middle()) n->position = -1;
  if (is_kind(n, nk::NULLO)) {
    if (right == 0 && n->position == POS_RIGHT_END) n->position = POS_LEFT_END;
    if (right != 0 && n->position == POS_LEFT_END) n->position = POS_RIGHT_END;
  }
  logical_move(*this, right != 0 ? 1 : -1);
  const int32_t side = right != 0 ? POS_RIGHT_END : POS_LEFT_END;
  if (is_kind(n, nk::NAME)) setCursorBox(n, right != 0 ? SIDE_RIGHT : SIDE_LEFT);
  n->position = side;
  finish_move();
}

void eqRegion::tab_cmd() {
  mark().clear();
  set_delete_state(0);
  const eqCursorStream& s = synced_stream(*this);
  const int c = s.current_index();
  tree* p = first_placeholder(s, c + 1, s.count() - 2, 1);
  if (p == nullptr) p = first_placeholder(s, 1, c - 1, 1);
  if (p != nullptr)
    put_cursor(*this, p, POS_LEFT_END);
  else
    leave_region(MOVE_RIGHT);
}

void eqRegion::backtab_cmd() {
  mark().clear();
  set_delete_state(0);
  const eqCursorStream& s = synced_stream(*this);
  const int c = s.current_index();
  tree* p = first_placeholder(s, c - 1, 1, -1);
  if (p == nullptr) p = first_placeholder(s, s.count() - 1, c + 1, -1);
  if (p != nullptr)
    put_cursor(*this, p, POS_RIGHT_END);
  else
    leave_region(MOVE_LEFT);
}

void eqRegion::cursor_home() {
  const eqCursorStream* stream = jump_stream(*this, MOVE_HOME);
  if (stream == nullptr) return;
  const eqCursorStream& s = *stream;
  int target = s.count() - 1;
  for (int i = s.count() <= 1 ? 0 : 1; i <= s.count() - 2; ++i)
    if (stop_accepted_by_step(s, i, 1)) {
      target = i;
      break;
    }
  put_cursor(*this, s.stop(target), POS_LEFT_END);
  invalidate_self(1);
}

void eqRegion::cursor_end() {
  const eqCursorStream* stream = jump_stream(*this, MOVE_END);
  if (stream == nullptr) return;
  const eqCursorStream& s = *stream;
  int target = 0;
  for (int i = s.count() < 3 ? 0 : s.count() - 2; i >= 1; --i)
    if (stop_accepted_by_step(s, i, -1)) {
      target = i;
      break;
    }
  put_cursor(*this, s.stop(target), POS_RIGHT_END);
  invalidate_self(1);
}

void eqRegion::swap_cursor_side() {
  drop_stale_selection();
  tree* current = getCurrentNode();
  eqMarkRecord& m = mark();
  if (m.complete()) {
    std::swap(m.first, m.last);
    m.first->position = current != nullptr && current->position == POS_RIGHT_END ? POS_LEFT_END : POS_RIGHT_END;
    setCurrentNode(m.first);
    synced_stream(*this);
    recompute_selection_box();
  } else if (current != nullptr) {
    m.clear();
    set_delete_state(0);
    if (!is_kind(current, nk::NAME)) {
      current->position = current->position == POS_RIGHT_END ? POS_LEFT_END : POS_RIGHT_END;
      synced_stream(*this);
    } else if (current->position == POS_LEFT_END) {
      setCursorBox(current, SIDE_RIGHT);
    } else if (current->position == POS_RIGHT_END) {
      setCursorBox(current, SIDE_LEFT);
    } else {
      current->position = POS_RIGHT_END;
    }
    cursor_stream().set_current(current);
  }
  invalidate_window_rect(1);
}
