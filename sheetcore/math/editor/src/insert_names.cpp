// Typing into names and strings at the cursor, and splitting a name where the cursor stands.
#include <cstring>
#include <string>

#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int kGreek = -9;
constexpr int kBackspace = -214;
constexpr int kDeleteForward = -235;

bool is_text_leaf(const tree* t) { return t != nullptr && (t->type == nw::NAME || t->type == nw::STRING); }

int32_t names_text_length(const tree* t) { return static_cast<int32_t>(std::strlen(t->text_or_empty())); }

// The cursor's index in the node's text (the two end codes read as 0 and the length).
int32_t cursor_index(const tree* t) {
  if (t->position == POS_LEFT_END) return 0;
  if (t->position == POS_RIGHT_END) return names_text_length(t);
  return t->position;
}

void set_index(tree* t, int32_t index) {
  const int32_t n = names_text_length(t);
  if (index <= 0)
    t->position = n == 0 ? 0 : POS_LEFT_END;
  else if (index >= n)
    t->position = POS_RIGHT_END;
  else
    t->position = index;
}

int math_style_of(const tree* name) { return name->sym() ? 0 : 1; }

}  // namespace

int eqRegion::smodify(tree* node, int code) {
  if (node == nullptr) return 0;
  if (node->kind() == nk::NULLO) {
    if (code < 0 || code > 255 || code == 0) return 0;
    node->make_single_char_name(static_cast<char>(code));
    node->left = node->right = nullptr;
    node->position = 1;
    node->position = POS_RIGHT_END;
    node->font_style = math_style_of(node);
    return 0;
  }
  if (!is_text_leaf(node)) return 0;
  const bool string = node->type == nw::STRING;
  std::string text = node->text_or_empty();
  const int32_t n = static_cast<int32_t>(text.size());
  int32_t at = cursor_index(node);
  if (at < 0 || at > n) return 0;
  if (code == kGreek) {
    if (string || !node->sym() || at == 0) return 0;
    if (at >= 2 && text[static_cast<size_t>(at - 2)] == '\\') {
      text.erase(static_cast<size_t>(at - 2), 1);
      --at;
    } else {
      text.insert(static_cast<size_t>(at - 1), 1, '\\');
      ++at;
    }
    set_node_text(node, text.c_str());
    set_index(node, at);
    return 0;
  }
  if (code == kBackspace || code == kDeleteForward) {
    if (string && n <= 2) {
      // An empty string: a further deletion at its boundary empties the node.
      node->SetNType(*node, nw::NULLO);
      set_node_text(node, nullptr);
      node->left = node->right = nullptr;
      node->position = 0;
      return 1;
    }
    if (code == kBackspace) {
      if (string && (at <= 1 || at >= n)) return 0;
      if (at < 1) return 0;
      const int32_t width = !string && at >= 2 && text[static_cast<size_t>(at - 2)] == '\\' ? 2 : 1;
      text.erase(static_cast<size_t>(at - width), static_cast<size_t>(width));
      at -= width;
    } else {
      if (string && (at == 0 || at >= n - 1)) return 0;
      if (at >= n) return 0;
      const int32_t width = !string && text[static_cast<size_t>(at)] == '\\' && at + 1 < n ? 2 : 1;
      text.erase(static_cast<size_t>(at), static_cast<size_t>(width));
    }
    if (text.empty()) {
      node->SetNType(*node, nw::NULLO);
      set_node_text(node, nullptr);
      node->left = node->right = nullptr;
      node->position = POS_LEFT_END;
      return 0;
    }
    set_node_text(node, text.c_str());
    set_index(node, at);
    return 0;
  }
  if (code <= 0 || code > 255) return 0;
  if (string && (at == 0 || at >= n)) return 1;
  text.insert(static_cast<size_t>(at), 1, static_cast<char>(code));
  set_node_text(node, text.c_str());
  set_index(node, at + 1);
  return 0;
}

tree* eqRegion::get_new_tree(tree* current, tree* name, int split_for_paren) {
  (void)current;
  if (name == nullptr || name->type != nw::NAME) return nullptr;
  const std::string text = name->text_or_empty();
  const int32_t at = name->position;
  if (at <= 0 || at >= static_cast<int32_t>(text.size())) return nullptr;
  const std::string head = text.substr(0, static_cast<size_t>(at));
  const std::string tail = text.substr(static_cast<size_t>(at));
  if (split_for_paren) {
    tree* rest = buyname(tail.c_str());
    if (rest == nullptr) return nullptr;
    rest->font_style = name->font_style;
    set_node_text(name, head.c_str());
    name->position = POS_RIGHT_END;
    tree* pair = name->parent;
    if (pair != nullptr && pair->type == nw::PAIR && pair->left == name && pair->right != nullptr &&
        pair->right->kind() == nk::PARENS && pair->parent != nullptr) {
      replace_operand(pair, name);
      pair->hangLeft(rest);
      return pair;
    }
    return rest;
  }
  tree* front = buyname(head.c_str());
  if (front == nullptr) return nullptr;
  const bool symbol = name->sym();
  front->font_style = !front->sym() ? 1 : (name->font_style == 1 ? 0 : name->font_style);
  set_node_text(name, tail.c_str());
  name->pos_at_left();
  name->font_style = symbol ? 0 : 1;
  return front;
}

int cursor_at_start_of_name(eqRegion* region) {
  const tree* c = region != nullptr ? region->getCurrentNode() : nullptr;
  return is_text_leaf(c) && (c->position == 0 || c->position == POS_LEFT_END) ? 1 : 0;
}

int cursor_at_end_of_name(eqRegion* region) {
  const tree* c = region != nullptr ? region->getCurrentNode() : nullptr;
  if (!is_text_leaf(c)) return 0;
  return c->position == POS_RIGHT_END || (c->position >= 0 && (c->position & 0xFF) == names_text_length(c)) ? 1 : 0;
}
