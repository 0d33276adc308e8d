// Editor tests: a document holding one new empty equation region, laid out on the fixed-metrics
// context of the layout tests, keys sent to it one by one or as a line of the typed-key syntax,
// and the region's tree printed for comparisons. The region is laid out again after each key.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/editor_services.h"
#include "sheetmath/eq_undo_recorder.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/typed_keys.h"
#include "sheetmath/tree.h"
#include "tree_print.h"
#include "tree_text.h"

// Records the undo calls of a region.
struct RecordingUndo : eqUndoRecorder {
  struct Call {
    std::string top;
    int index;
    int flag;
  };
  void record(const tree* top, int index, int flag) override { calls.push_back({print_tree(top), index, flag}); }
  std::vector<Call> calls;
};

class EditorTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    region = RegionObj<eqRegion>::create();
    region->setBox(shpBox(64, 96, 64, 96, 64, 96));
    doc->insert_region(region, 1, false, false);
    doc->set_current_region(region);
    region->set_undo_recorder(&undo);
    relayout();
    mark();
  }
  void TearDown() override {
    region->set_undo_recorder(nullptr);
    doc.reset();
    reset_editor_services();
    LayoutTest::TearDown();
  }

  // The region's own layout walk: boxes in region coordinates.
  void relayout() {
    region->pack(&gc);
    mark();
  }
  // One key (a character code or a command code of sheetmath/equation_commands.h).
  void key(int code, const char* arg = NO_MODIFIERS) {
    region->key(code, arg);
    relayout();
  }
  // A line of the typed-key syntax, key by key; the test fails when it does not parse.
  void type(const std::string& line) {
    std::vector<TypedKey> keys;
    std::string error;
    ASSERT_TRUE(parse_typed_line(line, keys, &error)) << error;
    for (const TypedKey& k : keys) {
      type_keys(*region, std::vector<TypedKey>{k});
      relayout();
    }
  }
  // Replaces the equation by a tree written as text; the cursor goes on `at` (the first node of
  // that text, see tree_text::find_text) at `pos`, or on the top node.
  void set(const char* text, const char* at = nullptr, int pos = POS_RIGHT_END) {
    region->set_expression(tree_text::parse_tree(text));
    ::tree* node = at != nullptr ? tree_text::find_text(region->expression(), at) : region->expression();
    ASSERT_NE(node, nullptr) << at;
    region->setCurrentNode(node);
    node->position = pos;
    region->cursor_stream().rebuild(region->get_eqn(), node);
    relayout();
  }

  // The tree printed (inside this fixture the node class is spelt ::tree).
  std::string tree() const { return print_tree(region->expression()); }
  ::tree* current() const { return region->getCurrentNode(); }
  int pos() const { return current() != nullptr ? current()->getPos() : 0; }
  std::string current_text() const { return print_tree(current()); }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
  eqRegion* region = nullptr;
  RecordingUndo undo;
};
