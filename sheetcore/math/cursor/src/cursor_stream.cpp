// The cursor's stops in walking order, the stream steps over them and the marked expression's
// node.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "sheetmath/cursor_rules.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/operand_order.h"
#include "sheetmath/tree.h"

using namespace cursor_rules;

namespace {

bool inside_answer_display(const tree* n) {
  for (const tree* a = n; a != nullptr && a->kind() != nk::EROOT; a = a->parent)
    if (a->kind() == nk::ODISP) return true;
  return false;
}

eqRegion* region_of(eqEditing* owner) { return owner != nullptr ? static_cast<eqRegion*>(owner) : nullptr; }

}  // namespace

// Fills a stream's stops from the operand-order walk. Before each new stop the stops of the
// previous one's ancestors that do not contain the new one are closed, up to the new stop's
// sibling. Depths are remembered for the walk, so that testing whether a climbing node contains
// the new stop costs one step per level climbed rather than a climb from the new stop.
class StopListBuilder {
 public:
  explicit StopListBuilder(eqCursorStream& s) : s_(s) {}
  void operator()(tree* node, int, int event) {
    if (event == 0)
      add_stop(node);
    else if (event == 1)
      s_.display_first_ = s_.count() - 1;
    else
      s_.display_last_ = s_.count() - 1;
  }

 private:
  void add_stop(tree* node) {
    if (gets_no_stops(node) || s_.occurrences_[node] > 0) return;
    tree* p = s_.stops_.empty() ? nullptr : s_.stops_.back();
    if (p != nullptr) {
      const int node_depth = depth_of(node);
      int p_depth = depth_of(p);
      // The ancestor of `node` at p's depth, once p is above `node`.
      const tree* q = p_depth < node_depth ? ancestor_at(node, node_depth - p_depth) : nullptr;
      while (p->parent != nullptr && p->parent != node->parent) {
        if (q == p) break;
        s_.close_stop(p->parent);
        p = p->parent;
        --p_depth;
        if (q != nullptr)
          q = q->parent;
        else if (p_depth < node_depth)
          q = ancestor_at(node, node_depth - p_depth);
      }
    }
    s_.stops_.push_back(node);
    s_.occurrences_[node] = 1;
  }

  static const tree* ancestor_at(const tree* n, int steps) {
    for (; steps > 0 && n != nullptr; --steps) n = n->parent;
    return n;
  }

  int depth_of(const tree* n) {
    std::vector<const tree*> unknown;
    int depth = -1;
    for (const tree* a = n; a != nullptr; a = a->parent) {
      if (auto it = depths_.find(a); it != depths_.end()) {
        depth = it->second;
        break;
      }
      unknown.push_back(a);
    }
    for (auto it = unknown.rbegin(); it != unknown.rend(); ++it) depths_[*it] = ++depth;
    return depths_[n];
  }

  eqCursorStream& s_;
  std::unordered_map<const tree*, int> depths_;
};

void eqCursorStream::close_stop(tree* node) {
  if (gets_no_stops(node)) return;
  int& seen = occurrences_[node];
  if (seen >= 2) {
    // The closing stop moves to the end.
    for (int i = count() - 1; i >= 0; --i)
      if (stops_[i] == node) {
        stops_.erase(stops_.begin() + i);
        break;
      }
  }
  if (display_last_ == count() - 1 && inside_answer_display(node)) ++display_last_;
  stops_.push_back(node);
  seen = std::min(seen + 1, 2);
}

void eqCursorStream::rebuild(tree* root, tree* node) {
  stops_.clear();
  occurrences_.clear();
  current_ = -1;
  display_first_ = display_last_ = -1;
  StopListBuilder builder(*this);
  walk_in_operand_order(root, 0, [&builder](tree* n, int depth, int event) { builder(n, depth, event); });
  if (!stops_.empty())
    for (tree* a = stops_.back()->parent; a != nullptr; a = a->parent) close_stop(a);
  occurrences_.clear();
  eqRegion* region = region_of(owner_);
  // A node that is no part of the tree (freed when the tree changed) is never followed; the
  // region's current node moves back to the expression.
  if (region != nullptr && region->get_eqn() == root && region->getCurrentNode() != nullptr &&
      !tree_contains(root, region->getCurrentNode()))
    region->setCurrentNode(root != nullptr ? root->right : nullptr);
  if (node != nullptr) {
    if (region != nullptr) region->mark().clear();
    if (!tree_contains(root, node)) return;
    const int32_t saved = node->position;
    node->position = POS_LEFT_END;
    set_current(node);
    node->position = saved;
  } else if (region != nullptr && region->getCurrentNode() != nullptr) {
    set_current(region->getCurrentNode());
  }
}

void eqCursorStream::clear() {
  stops_.clear();
  stops_.shrink_to_fit();
  current_ = 0;
  remembered_ = 0;
}

tree* eqCursorStream::current_node() const { return stop(current_); }

int eqCursorStream::set_current(tree* node) {
  const int first = node != nullptr ? index_of(node) : -1;
  if (first < 0) {
    current_ = -1;
    return 0;
  }
  current_ = first;
  if (node->position != POS_LEFT_END)
    for (int i = first + 1; i < count(); ++i)
      if (stops_[i] == node) current_ = i;
  return 1;
}

int eqCursorStream::index_of(const tree* node) const {
  for (int i = 0; i < count(); ++i)
    if (stops_[i] == node) return i;
  return -1;
}

int eqCursorStream::closing_index(const tree* node) const {
  const int first = index_of(node);
  if (first < 0 || is_kind(node, nk::NAME) || is_kind(node, nk::NULLO)) return first;
  for (int i = first + 1; i < count(); ++i)
    if (stops_[i] == node) return i;
  return -1;
}

tree* eqCursorStream::last_leaf_stop() const {
  for (int i = count() - 2; i >= 1; --i)
    if (is_leaf_stop(stops_[i])) return stops_[i];
  return stop(0);
}

tree* eqCursorStream::first_leaf_before_current() const {
  if (current_ <= 0) return stop(0);
  for (int i = current_ - 1; i >= 0; --i)
    if (is_kind(stops_[i], nk::NULLO) || is_kind(stops_[i], nk::NAME)) return stops_[i];
  return stop(current_);
}

namespace {

// Climbs from a stop's node until its parent is the current node or one of its ancestors.
tree* climb_to_operand(tree* n, const tree* current) {
  while (n->parent != nullptr && !within(current, n->parent)) n = n->parent;
  return n;
}

bool operand_candidate(const tree* n, const tree* current) {
  return n != current && (!is_ancestor(n, current) || is_unary(n));
}

}  // namespace

tree* eqCursorStream::previous_operand() const {
  tree* current = current_node();
  if (current == nullptr) return nullptr;
  for (int i = current_ - 1; i >= 0; --i)
    if (operand_candidate(stops_[i], current)) return climb_to_operand(stops_[i], current);
  return nullptr;
}

tree* eqCursorStream::next_operand() const {
  tree* current = current_node();
  if (current == nullptr) return nullptr;
  for (int i = current_ + 1; i < count(); ++i) {
    if (!operand_candidate(stops_[i], current)) continue;
    tree* root = climb_to_operand(stops_[i], current);
    if (index_of(root) > current_ || is_kind(root, nk::PARENS)) return root;
  }
  return nullptr;
}

namespace {

bool accepted(const std::vector<tree*>& stops, int i, int direction) {
  const tree* n = stops[i];
  const auto neighbour = [&](int j) { return j >= 0 && j < static_cast<int>(stops.size()) ? stops[j] : nullptr; };
  switch (n->kind()) {
    case nk::NULLO: case nk::STRING: case nk::POWER: case nk::SUBSCRIPT:
      return true;
    case nk::NAME: case nk::VSTACK:
      if (own_stack_row(n)) return true;
      break;
    case nk::PARENS:
      if (direction < 0) return !is_function_argument(n);
      return !(is_pair_right(n) && is_pair_left(neighbour(i - 1)));
    case nk::PAIR:
      if (direction < 0) return !is_pair_left(neighbour(i + 1));
      break;
    default:
      break;
  }
  return is_unary(n) && n->kind() != nk::EROOT && n->kind() != nk::PARENS && n->kind() != nk::LPAREN;
}

// A right step out of a fraction's denominator stops after the fraction: what is typed next
// then follows the fraction instead of the step leaving it, or the region, behind.
bool closes_fraction(const tree* n, const tree* from, int direction) {
  return direction > 0 && n->kind() == nk::DIVIDE && n->right != nullptr &&
         (from == n->right || is_ancestor(n->right, from));
}

bool crosses_in_place(const tree* n) {
  return is_kind(n, nk::NULLO) || is_kind(n, nk::VSTACK) || is_kind(n, nk::ODISP);
}

}  // namespace

bool stop_accepted_by_step(const eqCursorStream& s, int i, int direction) {
  return i >= 0 && i < s.count() && accepted(s.stops(), i, direction);
}

tree* eqCursorStream::step(int direction) {
  eqRegion* region = region_of(owner_);
  if (region == nullptr) return nullptr;
  region->mark().clear();
  region->set_delete_state(0);
  if (current_ < 0 || current_ >= count()) {
    tree* current = region->getCurrentNode();
    if (current == nullptr) return nullptr;
    rebuild(region->get_eqn(), current);
    set_current(current);
    if (current_ < 0) return nullptr;
  }
  tree* from = stops_[current_];
  const int32_t entering = direction < 0 ? POS_RIGHT_END : POS_LEFT_END;
  const int32_t leaving = direction < 0 ? POS_LEFT_END : POS_RIGHT_END;
  if (crosses_in_place(from) && from->position == entering) {
    from->position = leaving;
    return from;
  }
  for (int i = current_ + direction; i >= 0 && i < count(); i += direction) {
    if (!accepted(stops_, i, direction) && !closes_fraction(stops_[i], from, direction)) continue;
    current_ = i;
    tree* to = stops_[i];
    to->position = is_ancestor(to, from) ? leaving : entering;
    return to;
  }
  from->position = leaving;
  return nullptr;
}

tree* eqCursorStream::step_left() { return step(-1); }
tree* eqCursorStream::step_right() { return step(1); }

tree* eqMarkRecord::marked_node() const {
  if (!complete()) return nullptr;
  for (tree* a = first; a != nullptr; a = a->parent)
    if (tree_contains_node(last, a)) {
      while (a != nullptr && a->kind() == nk::BIND) a = a->parent;
      return a;
    }
  return nullptr;
}
