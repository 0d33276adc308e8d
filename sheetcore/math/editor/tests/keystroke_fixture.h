// Keystroke rows: each row types into a new empty equation of the editor fixture's document; its
// tree printed, the request its translation gives compared in the value text form, and the
// check that the cursor stands on a node of the tree.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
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
  // The equation emptied to one placeholder with the cursor on it, its editing state cleared.
  void start() {
    set("_", nullptr, POS_LEFT_END);
    region->mark().clear();
    region->clear_delete_state();
    region->setInsmod(0);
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
      // Either end, or a place inside the text of a name or string.
      const int32_t p = at->getPos();
      const bool texted = at->kind() == nk::NAME || at->kind() == nk::STRING;
      EXPECT_TRUE(p == POS_LEFT_END || p == POS_RIGHT_END || p == 0 ||
                  (texted && p > 0 && static_cast<size_t>(p) <= std::strlen(at->text_or_empty())))
          << "the cursor's position " << p << " is not one of its node";
    }
  }

  ItsAllocator* gc_ = ts::testing::test_collector();
  Anyval* request_ = nullptr;
  Anyval* want_ = nullptr;
};
