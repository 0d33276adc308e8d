#include <gtest/gtest.h>

#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"

namespace {

class ViewKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    docDocumentView::reset_views();
    view.setBox(shpBox(0, 0, 400, 300, 0, 0));
  }
  void TearDown() override { docDocumentView::reset_views(); }
  docRegion* add(int left, int top, int right, int bottom) {
    auto* r = RegionObj<docRegion>::create();
    r->setBox(shpBox(left, top, right, bottom, left, top));
    doc.insert_region(r, 1, false, false);
    return r;
  }
  size_t undo_units() { return framework.undo_manager().units().size(); }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  docDocumentView view{&doc};
};

TEST_F(ViewKeys, BackspaceOnAFreeLineRemovesOneGridLine) {
  docRegion* below = add(0, 80, 100, 96);
  doc.set_cursor({16, 48});
  view.backspace();
  EXPECT_EQ(doc.cursor_delta().y, 40);
  EXPECT_EQ(below->getBox().top(), 72);
  ASSERT_EQ(undo_units(), 1u);
  EXPECT_EQ(framework.undo_manager().units()[0].name, "delete lines");
}

TEST_F(ViewKeys, BackspaceWhereNothingCanCloseUp) {
  const struct {
    const char* why;
    int top, bottom;
    shpPoint cursor;
    int protection;
  } cases[] = {
      {"a region crosses the line above", 30, 60, {16, 64}, 0},
      {"the cursor is on the first line", 80, 96, {16, 4}, 0},
      {"protection", 80, 96, {16, 48}, 2},
      {"nothing lies below the cursor", 8, 16, {16, 48}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    doc.delete_regions();
    docRegion* r = add(0, c.top, 100, c.bottom);
    doc.set_cursor(c.cursor);
    doc.put_protected(c.protection);
    view.backspace();
    EXPECT_EQ(r->getBox().top(), c.top);
    EXPECT_EQ(doc.cursor_delta().y, c.cursor.y);
    EXPECT_EQ(undo_units(), 0u);
  }
}

TEST_F(ViewKeys, DeleteForwardTakesTheLineBelowWhenFree) {
  docRegion* below = add(0, 80, 100, 96);
  doc.set_cursor({16, 48});
  view.delete_forward();
  EXPECT_EQ(doc.cursor_delta().y, 48);
  EXPECT_EQ(below->getBox().top(), 72);
  doc.set_cursor({16, 72});
  view.delete_forward();  // the line below crosses the region
  EXPECT_EQ(below->getBox().top(), 72);
}

TEST_F(ViewKeys, ArrowsNudgeMarkedRegionsInsteadOfTheCrosshair) {
  docRegion* r = add(16, 40, 60, 50);
  r->setSelectState(2);
  doc.set_marked_run(r, r);
  doc.set_cursor({200, 200});
  view.send_key(KEY_RIGHT, 0, 0, 0);
  EXPECT_EQ(r->getBox().left(), 16 + kGridW);
  view.send_key(KEY_UP, 0, 0, 0);
  EXPECT_EQ(r->getBox().top(), 40 - kGridH);
  EXPECT_EQ(doc.cursor_delta(), shpPoint(200, 200));
  // Any other key clears the marking first.
  view.send_key(KEY_CLEAR_SELECTION, 0, 0, 0);
  EXPECT_EQ(doc.first_marked(), nullptr);
  EXPECT_EQ(r->getSelectState(), 0);
}

TEST_F(ViewKeys, SpaceInFreeSpaceStepsRightAndTheViewFollows) {
  doc.set_cursor({392, 48});
  view.space_key();
  EXPECT_EQ(doc.cursor_delta(), shpPoint(400, 48));
  view.space_key();
  EXPECT_EQ(doc.cursor_delta(), shpPoint(408, 48));
  EXPECT_GT(view.scroll_offset().x, 0);
  EXPECT_EQ(view.visibility_offset(shpRect(404, 44, 412, 52)), shpPoint(0, 0));
}

TEST_F(ViewKeys, VisibilityOffset) {
  view.set_scroll_offset({100, 100});
  const struct {
    shpRect doc;
    shpPoint offset;
  } cases[] = {
      {{150, 150, 200, 200}, {0, 0}},
      {{50, 150, 120, 160}, {-50, 0}},
      {{450, 380, 520, 420}, {20, 20}},
      {{150, 90, 200, 110}, {0, -10}},
  };
  for (const auto& c : cases) EXPECT_EQ(view.visibility_offset(c.doc), c.offset);
  shpBox box(50, 150, 120, 160, 50, 155);
  view.ensure_visible(box);
  EXPECT_EQ(view.scroll_offset(), shpPoint(50, 100));
  const shpBox in_view = view.doc_to_view_box(box);
  EXPECT_EQ(in_view.UL(), shpPoint(0, 50));
  EXPECT_EQ(in_view.alignPt(), shpPoint(0, 55));
}

}  // namespace

namespace {

TEST_F(ViewKeys, RegionToRegionKeepsTheCursorInSight) {
  add(16, 40, 80, 50);
  add(16, 600, 80, 610);
  doc.set_cursor({16, 40});
  view.down_region();
  EXPECT_EQ(doc.cursor_delta(), shpPoint(16, 600));
  EXPECT_GT(view.scroll_offset().y, 0);
  EXPECT_EQ(view.visibility_offset(shpRect(12, 596, 20, 604)), shpPoint(0, 0));
  view.home_region();
  EXPECT_EQ(doc.cursor_delta(), shpPoint(16, 40));
  EXPECT_EQ(view.visibility_offset(shpRect(12, 36, 20, 44)), shpPoint(0, 0));
}

TEST_F(ViewKeys, InsertAreaAtTheCursor) {
  doc.set_cursor({16, 96});
  view.insert_area();
  EXPECT_EQ(doc.locked_areas().size(), 1u);
  EXPECT_EQ(framework.hints().back(), HINT_REDRAW);
}

}  // namespace
