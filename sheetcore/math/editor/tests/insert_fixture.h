// Regions for the insertion tests: a tree written as text, the cursor put on a node, keys
// sent through the interpreter, and the tree printed.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "cursor_fixture.h"
#include "editor_fixture.h"
#include "insert_support.h"
#include "sheetmath/eq_insert.h"

class InsertTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    reset_insert_flags();
    reset_pending_surface_kind();
    set_implied_multiply(false);
  }
  void TearDown() override {
    reset_insert_flags();
    EditorTest::TearDown();
  }

  // The region holds the tree with the cursor on its top expression (left end).
  void start(const char* text) {
    set(text);
    at(top(), POS_LEFT_END);
  }
  // The cursor on a node at a position (POS_LEFT_END, POS_RIGHT_END or inside a name).
  void at(::tree* node, int32_t position) {
    region->setCurrentNode(node);
    node->position = position;
    region->cursor_stream().rebuild(region->get_eqn(), node);
  }
  void at(const char* name, int32_t position) { at(named(top(), name), position); }
  // Characters typed one by one (no typed-key syntax).
  void type_chars(const std::string& keys) {
    for (char c : keys) key(static_cast<unsigned char>(c));
  }

  ::tree* top() { return region->get_eqn()->right; }
  std::string printed() { return print_tree(top()); }
  std::string current_text() { return current() != nullptr ? print_tree(current()) : "none"; }
};
