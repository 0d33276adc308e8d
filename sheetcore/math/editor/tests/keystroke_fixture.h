// Keystroke rows: each row types into a new empty equation of the editor fixture's document; its
// tree printed, the request its translation gives compared in the value text form, and the
// check that the cursor stands on a node of the tree.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "gcext/gc_containers.h"
#include "sheetmath/tree_to_cell.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_text.h"
#include "valueops/equality.h"
#include "valueops/parse_anyval.h"

class KeystrokeTest : public EditorTest, public ts::gc_scanned {
 protected:
  // A new empty equation below the others becomes the region typed into.
  void start() {
    region->set_undo_recorder(nullptr);
    region = RegionObj<eqRegion>::create();
    next_top_ += 64;
    region->setBox(shpBox(64, next_top_, 64, next_top_, 64, next_top_));
    doc->insert_region(region, 1, false, false);
    doc->set_current_region(region);
    region->set_undo_recorder(&undo);
    relayout();
  }
  // The equation's request against the value text `want`.
  void expect_request(const char* want) {
    TreeToCellTranslator* t = TreeToCellTranslator::make(gc_, region->get_eqn(), TranslationSettings{}, 0, false);
    ASSERT_NE(t, nullptr);
    request_ = t->result();
    t->Release();
    want_ = parseAnyval(gc_, want);
    ASSERT_NE(want_, nullptr) << want;
    EXPECT_TRUE(DeepEquals(request_, want_)) << "got " << ts::testing::show(request_) << ", want " << want;
  }
  void expect_cursor_in_tree() {
    const ::tree* at = current();
    if (at != nullptr) {
      EXPECT_TRUE(tree_contains(region->get_eqn(), at)) << "the cursor left the tree";
    }
  }

  ItsAllocator* gc_ = ts::testing::test_collector();
  Anyval* request_ = nullptr;
  Anyval* want_ = nullptr;
  int next_top_ = 96;
};
