// Equation regions holding trees written as text, laid out on the fixed-metrics context, with
// the region's invalidations counted and the process-wide cursor state reset around each test.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/busy_section.h"
#include "layout_fixture.h"
#include "sheetmath/edit_prompts.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "tree_print.h"
#include "tree_text.h"

// A region that counts the requests to redraw it.
class CountingRegion : public eqRegion {
 public:
  void invalidate_rect(const shpRect& r, int erase) override {
    ++invalidations;
    eqRegion::invalidate_rect(r, erase);
  }
  int invalidations = 0;
};

// The first node of a tree (pre-order) whose text is `text`, or null.
inline tree* named(tree* t, const char* text) {
  std::vector<tree*> pending{t};
  while (!pending.empty()) {
    tree* n = pending.back();
    pending.pop_back();
    if (n == nullptr) continue;
    if (n->text != nullptr && std::strcmp(n->text, text) == 0) return n;
    pending.push_back(n->right);
    pending.push_back(n->left);
  }
  return nullptr;
}

// The first node of a kind (pre-order), or null.
inline tree* of_kind(tree* t, int kind) {
  std::vector<tree*> pending{t};
  while (!pending.empty()) {
    tree* n = pending.back();
    pending.pop_back();
    if (n == nullptr) continue;
    if (n->kind() == kind) return n;
    pending.push_back(n->right);
    pending.push_back(n->left);
  }
  return nullptr;
}

// The centre of a node's box.
inline shpPoint centre(const tree* t) {
  return {(t->box.left() + t->box.right()) / 2, (t->box.top() + t->box.bottom()) / 2};
}

class CursorTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    reset_edit_prompts();
    clear_pre_found_click_node();
    set_busy_status_text("");
  }
  void TearDown() override {
    region.reset();
    reset_edit_prompts();
    clear_pre_found_click_node();
    set_busy_status_text("");
    LayoutTest::TearDown();
  }

  // A region holding the tree, laid out.
  CountingRegion& make(const char* text) {
    region = std::make_unique<CountingRegion>();
    region->set_expression(tree_text::parse_tree(text));
    relayout();
    return *region;
  }
  // The region's own layout walk with its placement pass: boxes in region coordinates.
  void relayout() { region->pack(&gc); }
  tree* top() { return region->get_eqn()->right; }

  std::unique_ptr<CountingRegion> region;
};
