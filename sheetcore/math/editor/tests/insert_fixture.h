// Regions for the insertion tests: a tree written as text, the cursor put on a node, keys
// handed to the insertion entry points as the interpreter hands them, and the tree printed.
#pragma once

#include <string>

#include "cursor_fixture.h"
#include "insert_support.h"
#include "sheetmath/eq_insert.h"

class InsertTest : public CursorTest {
 protected:
  void SetUp() override {
    CursorTest::SetUp();
    reset_insert_flags();
    reset_pending_surface_kind();
    set_implied_multiply(false);
  }
  void TearDown() override {
    reset_insert_flags();
    CursorTest::TearDown();
  }

  // A region holding the tree with the cursor on its top expression (left end).
  eqRegion& start(const char* text) {
    make(text);
    at(top(), POS_LEFT_END);
    return *region;
  }
  // The cursor on a node at a position (POS_LEFT_END, POS_RIGHT_END or inside a name).
  void at(tree* node, int32_t position) {
    region->setCurrentNode(node);
    node->position = position;
    region->cursor_stream().rebuild(region->get_eqn(), node);
  }
  void at(const char* name, int32_t position) { at(named(top(), name), position); }

  // One key as the interpreter hands it on: name characters to the older path, the rest to
  // the operator insertion.
  void key(int code) {
    region->set_insert_code(code);
    if (is_name_character(code))
      region->oldway(code, 0);
    else
      region->tree_cmd_process(0);
  }
  void type(const std::string& keys) {
    for (char c : keys) key(static_cast<unsigned char>(c));
  }

  std::string printed() { return print_tree(top()); }
  tree* current() { return region->getCurrentNode(); }
  std::string current_text() { return current() != nullptr ? print_tree(current()) : "none"; }
};
