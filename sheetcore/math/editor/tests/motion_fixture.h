// Equation regions holding trees written as text, with the cursor put on a node and keys of
// cursor motion and selection growth pressed one by one; the cursor's place printed as text.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "cursor_fixture.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"

// Records where the cursor left the region.
struct RecordingEnv : eqRegionEnv {
  std::vector<int> left;
  std::vector<int> offered;
  int take = -1;  // a move code the environment takes
  bool take_cursor_move(int code) override {
    offered.push_back(code);
    return code == take;
  }
  void leave_region(int direction) override { left.push_back(direction); }
};

class MotionTest : public CursorTest {
 protected:
  CountingRegion& make(const char* text) {
    CountingRegion& r = CursorTest::make(text);
    r.set_region_env(&env);
    r.cursor_stream().rebuild(r.get_eqn(), nullptr);
    return r;
  }

  // Nodes by name text, "_k" for the k-th placeholder (pre-order, from 1), or a kind keyword
  // with an optional ordinal ("PARENS2").
  tree* find(const std::string& spec) {
    std::vector<tree*> order;
    walk(region->get_eqn(), order);
    if (spec[0] == '_') {
      int k = spec.size() > 1 ? std::stoi(spec.substr(1)) : 1;
      for (tree* n : order)
        if (n->kind() == nk::NULLO && --k == 0) return n;
      return nullptr;
    }
    for (tree* n : order)
      if (n->text != nullptr && spec == n->text) return n;
    size_t digits = spec.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(spec[digits - 1]))) --digits;
    const std::string keyword = spec.substr(0, digits);
    int k = digits < spec.size() ? std::stoi(spec.substr(digits)) : 1;
    for (tree* n : order)
      if (n->text == nullptr && keyword == node_type_name(n->type) && --k == 0) return n;
    return nullptr;
  }

  // The cursor on a node: "|b" its left side, "b|" its right side, "ab|c" inside a name.
  void at(const std::string& place) {
    const size_t bar = place.find('|');
    std::string spec = place;
    spec.erase(bar, 1);
    tree* n = find(spec);
    ASSERT_NE(n, nullptr) << place;
    if (bar == 0)
      n->position = POS_LEFT_END;
    else if (bar == spec.size())
      n->position = POS_RIGHT_END;
    else
      n->position = static_cast<int32_t>(bar);
    region->setCurrentNode(n);
    region->cursor_stream().rebuild(region->get_eqn(), nullptr);
  }

  std::string label(const tree* n) {
    if (n == nullptr) return "null";
    if (n->kind() == nk::NAME || n->kind() == nk::STRING) return n->text_or_empty();
    if (n->kind() == nk::NULLO) {
      std::vector<tree*> order;
      walk(region->get_eqn(), order);
      int k = 0;
      for (tree* o : order) {
        k += o->kind() == nk::NULLO ? 1 : 0;
        if (o == n) break;
      }
      return "_" + std::to_string(k);
    }
    return node_type_name(n->type);
  }

  std::string where() {
    const tree* n = region->getCurrentNode();
    std::string l = label(n);
    if (n == nullptr) return l;
    if (n->position == POS_LEFT_END) return "|" + l;
    if (n->position == POS_RIGHT_END) return l + "|";
    if (n->position > 0 && n->position < static_cast<int32_t>(l.size()))
      return l.substr(0, n->position) + "|" + l.substr(n->position);
    return l + "@" + std::to_string(n->position);
  }

  std::string stops() {
    std::string s;
    for (const tree* n : region->cursor_stream().stops()) s += (s.empty() ? "" : " ") + label(n);
    return s;
  }

  // Presses the keys: L R U D arrows, T Tab, B Shift+Tab, H Home, E End, I Insert, < > jumps,
  // ' ' Space, { } Shift+Left and Shift+Right. The cursor's place after each key, and "!" after a
  // move that leaves the region.
  std::string press(const std::string& keys) {
    std::string out;
    for (char k : keys) {
      int leaves = 0;
      switch (k) {
        case 'L': leaves = region->eqn_logical_left(); break;
        case 'R': leaves = region->eqn_logical_right(); break;
        case 'U': leaves = region->eqn_logical_up(); break;
        case 'D': leaves = region->eqn_logical_down(); break;
        case 'T': region->tab_cmd(); break;
        case 'B': region->backtab_cmd(); break;
        case 'H': region->cursor_home(); break;
        case 'E': region->cursor_end(); break;
        case 'I': region->swap_cursor_side(); break;
        case '<': region->jump_move(0); break;
        case '>': region->jump_move(1); break;
        case ' ': region->cursor_stream().grow(0); break;
        case '{': region->cursor_stream().select_left(); break;
        case '}': region->cursor_stream().select_right(); break;
        default: ADD_FAILURE() << "no key " << k;
      }
      out += (out.empty() ? "" : " ") + where() + (leaves != 0 ? "!" : "");
      EXPECT_TRUE(region->cursor_stream().current_node() == region->getCurrentNode() ||
                  region->cursor_stream().current_index() < 0)
          << "stream not on the current node after " << k;
    }
    return out;
  }

  // The selection's two ends, "" without.
  std::string selection() {
    const eqMarkRecord& m = region->mark();
    if (!m.complete()) return "";
    return label(m.first) + ".." + label(m.last);
  }

  RecordingEnv env;

 private:
  static void walk(tree* t, std::vector<tree*>& out) {
    if (t == nullptr) return;
    out.push_back(t);
    walk(t->left, out);
    walk(t->right, out);
  }
};
