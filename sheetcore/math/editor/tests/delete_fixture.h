// Equations for the delete-key tests: a tree written as text, the cursor put on a node and
// side, the key pressed, and the tree and cursor described as text afterwards.
#pragma once

#include <string>
#include <vector>

#include "cursor_fixture.h"
#include "sheetmath/eq_delete.h"

constexpr int32_t BEFORE = POS_LEFT_END;
constexpr int32_t AFTER = POS_RIGHT_END;

// One row: the tree before, the cursor node and side, the key, the tree and cursor after ("" to
// leave the cursor unchecked).
struct DeleteCase {
  const char* before;
  const char* at;
  int32_t side;
  int key;
  const char* after;
  const char* cursor;
};

class DeleteTest : public CursorTest {
 protected:
  // The node named by text, "#KIND" for the first node of a kind keyword, "_" for the first
  // placeholder.
  tree* locate(const char* what) {
    if (what[0] == '_' && what[1] == '\0') return of_kind(top(), nk::NULLO);
    if (what[0] == '#') {
      const uint32_t w = tree_text::word_of_keyword(what + 1) & NTYPE_MASK;
      std::vector<tree*> pending{top()};
      while (!pending.empty()) {
        tree* t = pending.back();
        pending.pop_back();
        if (t == nullptr) continue;
        if (t->NTYPE() == w) return t;
        pending.push_back(t->right);
        pending.push_back(t->left);
      }
      return nullptr;
    }
    return named(top(), what);
  }

  // A region holding the tree with the cursor on a node.
  void start(const char* text, const char* at, int32_t side) {
    make(text);
    tree* n = locate(at);
    ASSERT_NE(n, nullptr) << at << " in " << text;
    n->position = side;
    region->setCurrentNode(n);
    region->cursor_stream().rebuild(region->get_eqn(), n);
  }

  void press(int key) { region->delete_cmd(key); }

  template <size_t N>
  void check_rows(const DeleteCase (&rows)[N]);

  std::string tree_now() { return print_tree(top()); }

  // The cursor: "|x" before, "x|" after, "ab@1" inside a name; compound nodes by their kind.
  std::string cursor_now() {
    tree* c = region->getCurrentNode();
    if (c == nullptr) return "none";
    std::string s = c->kind() == nk::NAME || c->kind() == nk::STRING ? c->text_or_empty()
                    : c->kind() == nk::NULLO                          ? "_"
                                                                      : node_type_name(c->type);
    if (c->position == POS_LEFT_END) return "|" + s;
    if (c->position == POS_RIGHT_END) return s + "|";
    return s + "@" + std::to_string(c->position);
  }
};


template <size_t N>
void DeleteTest::check_rows(const DeleteCase (&rows)[N]) {
  for (const DeleteCase& c : rows) {
    start(c.before, c.at, c.side);
    press(c.key);
    EXPECT_EQ(tree_now(), c.after) << c.before << " at " << c.at << " key " << c.key;
    if (c.cursor[0] != '\0') {
      EXPECT_EQ(cursor_now(), c.cursor) << c.before << " at " << c.at << " key " << c.key;
    }
  }
}
