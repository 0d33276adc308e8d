// Find and Replace inside an equation: name and string leaves in the order of the cursor
// stops, answers skipped; a replacement puts a new leaf in the old one's place.
#include <strings.h>

#include <cstring>
#include <string>

#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/eq_search.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

PendingMatch search_equation_pending;

bool search_equation_is_leaf(const tree* t) {
  return t != nullptr && (t->NTYPE() == nw::NAME || t->NTYPE() == nw::STRING);
}

bool search_equation_same(const char* a, const char* b, size_t n, bool match_case) {
  return match_case ? std::strncmp(a, b, n) == 0 : strncasecmp(a, b, n) == 0;
}

bool search_equation_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the node lies inside an answer display below the root.
bool search_equation_in_answer(const tree* t) {
  for (const tree* a = t; a != nullptr && a->parent != nullptr; a = a->parent)
    if (a->NTYPE() == nw::ODISP) return true;
  return false;
}

// The selection when it belongs to `region`, else null.
const eqSelection* search_equation_own(const Selection& s, const eqRegion* region) {
  const auto* e = dynamic_cast<const eqSelection*>(&s);
  return e != nullptr && e->region() == region ? e : nullptr;
}

}  // namespace

PendingMatch pending_equation_match() { return search_equation_pending; }
void reset_pending_equation_match() { search_equation_pending = PendingMatch{}; }

int32_t equation_leaf_match(const tree* leaf, const char* text, bool match_case, bool whole_word) {
  if (!search_equation_is_leaf(leaf) || text == nullptr) return -1;
  const char* s = leaf->text_or_empty();
  const size_t n = std::strlen(s);
  const size_t l = std::strlen(text);
  if (l > n) return -1;
  if (leaf->NTYPE() == nw::NAME) {
    if (whole_word && n != l) return -1;
    for (size_t i = 0; i + l <= n; ++i)
      if (search_equation_same(s + i, text, l, match_case)) return static_cast<int32_t>(i);
    return -1;
  }
  for (size_t j = 0; j + l <= n; ++j) {
    if (!search_equation_same(s + j, text, l, match_case)) continue;
    if (whole_word) {
      const bool open = j < 2 || search_equation_blank(s[j - 1]);
      const bool close = j + l + 1 >= n || search_equation_blank(s[j + l]);
      if (!open || !close) continue;
    }
    return static_cast<int32_t>(j);
  }
  return -1;
}

int eqSelection::get_selected_text(std::string& out) const {
  if (kind_ != AT_NODE || begin_ != end_ || !search_equation_is_leaf(begin_)) return 0;
  if (region_ == nullptr || !tree_contains_node(begin_, region_->get_eqn())) return 0;
  out = begin_->text_or_empty();
  return 1;
}

void eqSelection::delete_selected() {
  if (region_ == nullptr) return;
  if (state_ != 0)
    region_->incut_cmd(0);
  else
    region_->key(CMD_DELETE, nullptr);
}

bool eqSelection::covers_whole_region() const {
  return kind_ == AT_NODE && region_ != nullptr && begin_ != nullptr && begin_ == end_ &&
         begin_ == region_->topNode();
}

std::unique_ptr<Selection> eqRegion::GetCurrentSelection() {
  if (mark().complete())
    return std::make_unique<eqSelection>(eqSelection::AT_NODE, this, mark().first, mark().last, mark().state);
  return std::make_unique<eqSelection>(eqSelection::AT_NODE, this, getCurrentNode(), getCurrentNode(), mark().state);
}

void eqRegion::SetCurrentSelection(const Selection& selection) {
  search_equation_pending = PendingMatch{};
  const auto* s = dynamic_cast<const eqSelection*>(&selection);
  if (s != nullptr && s->start() != -1) search_equation_pending = {s->start(), s->end_offset()};
  if (s == nullptr || s->region() != this) return;
  invalidate_window_rect(1);
  eqCursorStream& stops = cursor_stream();
  if (s->kind() == eqSelection::BEFORE_FIRST || s->kind() == eqSelection::AFTER_LAST) {
    if (stops.count() == 0) stops.rebuild(get_eqn(), nullptr);
    tree* edge = stops.stop(s->kind() == eqSelection::BEFORE_FIRST ? 0 : stops.count() - 1);
    if (edge == nullptr) return;
    setCurrentNode(edge);
    stops.set_current(edge);
    mark().clear();
    return;
  }
  if (s->kind() != eqSelection::AT_NODE || !tree_contains_node(s->begin(), get_eqn())) return;
  setCurrentNode(s->begin());
  if (s->begin() == s->end() || !tree_contains_node(s->end(), get_eqn())) {
    mark().clear();
  } else {
    mark().first = s->begin();
    mark().last = s->end();
    mark().state = s->state();
  }
  stops.rebuild(get_eqn(), nullptr);
}

std::unique_ptr<Selection> eqRegion::start_search(int mode) {
  if (mode != eqSelection::BEFORE_FIRST && mode != eqSelection::AFTER_LAST) return nullptr;
  cursor_stream().rebuild(get_eqn(), nullptr);
  return std::make_unique<eqSelection>(mode, this, nullptr, nullptr);
}

std::unique_ptr<Selection> eqRegion::search(const Selection& from, const char* text, int forward, int match_case,
                                            int whole_word, int, int) {
  const eqSelection* s = search_equation_own(from, this);
  if (s == nullptr) return nullptr;
  const char* wanted = text != nullptr ? text : "";
  const eqCursorStream& stops = cursor_stream();
  const int last = stops.count() - 1;
  if (last < 0) return nullptr;
  const int step = forward != 0 ? 1 : -1;
  int i = 0;
  switch (s->kind()) {
    case eqSelection::BEFORE_FIRST: i = 0; break;
    case eqSelection::AFTER_LAST: i = last; break;
    case eqSelection::AT_NODE: {
      const int at = stops.index_of(s->begin());
      if (at < 0 || (forward != 0 && at >= last) || (forward == 0 && at <= 0)) return nullptr;
      i = at + step;
      break;
    }
    default: return nullptr;
  }
  for (; i >= 0 && i <= last; i += step) {
    tree* t = stops.stop(i);
    if (t == nullptr) return nullptr;
    if (!search_equation_is_leaf(t) || search_equation_in_answer(t)) continue;
    const int32_t at = equation_leaf_match(t, wanted, match_case != 0, whole_word != 0);
    if (at >= 0)
      return std::make_unique<eqSelection>(eqSelection::AT_NODE, this, t, t, 0, at,
                                           at + static_cast<int32_t>(std::strlen(wanted)));
  }
  return nullptr;
}

int eqRegion::can_replace(const Selection& at, const char* text, int match_case, int whole_word) {
  const eqSelection* s = search_equation_own(at, this);
  if (s == nullptr || s->kind() != eqSelection::AT_NODE || s->begin() != s->end()) return 0;
  if (!tree_contains_node(s->begin(), get_eqn())) return 0;
  return equation_leaf_match(s->begin(), text, match_case != 0, whole_word != 0) >= 0 ? 1 : 0;
}

std::unique_ptr<Selection> eqRegion::replace(const Selection& at, const char* text, int) {
  const eqSelection* s = search_equation_own(at, this);
  if (s == nullptr || s->kind() != eqSelection::AT_NODE) return nullptr;
  tree* old_leaf = s->begin();
  // A stale selection's node may be gone: look for it in the tree before reading it.
  if (!tree_contains_node(old_leaf, get_eqn()) || !search_equation_is_leaf(old_leaf) || old_leaf->parent == nullptr)
    return nullptr;
  const std::string with = text != nullptr ? text : "";
  // The match's own characters, else those made current last.
  PendingMatch match = search_equation_pending;
  if (s->start() != -1) match = {s->start(), s->end_offset()};
  std::string new_text = with;
  const std::string old_text = old_leaf->text_or_empty();
  if (match.start != -4) {
    if (match.start < 0 || match.end < match.start || static_cast<size_t>(match.end) > old_text.size()) return nullptr;
    new_text = old_text.substr(0, static_cast<size_t>(match.start)) + with + old_text.substr(static_cast<size_t>(match.end));
  }

  remerr();
  if (!tree_contains_node(old_leaf, get_eqn())) return nullptr;
  record_undo();
  tree* leaf = buytextnode(old_leaf->NTYPE() == nw::NAME ? nw::NAME : old_leaf->type, new_text.c_str());
  if (leaf == nullptr) return nullptr;
  leaf->position = old_leaf->position;
  const bool was_current = getCurrentNode() == old_leaf;
  if (mark().first == old_leaf || mark().last == old_leaf) mark().clear();
  replace_and_free(old_leaf, leaf);
  if (leaf->parent == nullptr) {
    sellnode(leaf);
    return nullptr;
  }
  if (was_current) setCurrentNode(leaf);
  cursor_stream().rebuild(get_eqn(), was_current ? leaf : nullptr);
  editing_change_made(leaf, 0);
  pack_and_invalidate(0);
  const int32_t start = match.start != -4 ? match.start : -1;
  const int32_t end = match.start != -4 ? match.start + static_cast<int32_t>(with.size()) : -1;
  return std::make_unique<eqSelection>(eqSelection::AT_NODE, this, leaf, leaf, 0, start, end);
}
