// Areas through longer histories: markers taken out and put back, blank lines closed and opened
// around areas, and collapse bars made anew by undo and redo.
#include <gtest/gtest.h>

#include <string>

#include "sheetcore/area_bar.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/undo_manager.h"
#include "undo_fixture.h"

namespace {

class AreaHistoryTest : public UndoSheetTest {
 protected:
  // The fixture's six regions (down to y 168) and an area from y 240 to 294.
  void SetUp() override {
    UndoSheetTest::SetUp();
    doc = fixture();
    doc->set_cursor(shpPoint(8, kTop));
    doc->tsSETLOCK_CMD();
    ASSERT_NE(start(), nullptr);
    manager().DiscardAll();
  }
  UndoManager& manager() { return framework.undo_manager(); }
  Lock* start() {
    for (docRegion* r : regions(*doc))
      if (Lock* l = r->castToLock(); l != nullptr && l->is_start()) return l;
    return nullptr;
  }
  docRegion* bar() {
    for (docRegion* r : regions(*doc))
      if (r->castToCollapseBar() != nullptr) return r;
    return nullptr;
  }
  // The listed area whose top the start marker (or bar) holds, null when the list lost it.
  const LockBox* area_of(docRegion* top_region) {
    LockBoxList& areas = doc->locked_areas();
    const LockBox* area = areas.find_by_handle(areas.handle_of(top_region));
    if (area == nullptr || area->top != top_region->getBox().top()) return nullptr;
    return area;
  }
  void collapse() {
    doc->set_cursor(shpPoint(8, kTop + 1));
    doc->tsCOLLAPSE_LOCKREGIONPAIR();
    ASSERT_NE(bar(), nullptr);
  }
  void undo_all() {
    while (manager().UndoTo(nullptr) == S_OK) {
    }
    EXPECT_TRUE(manager().undo_stack().empty());
  }
  void redo_all() {
    while (manager().RedoTo(nullptr) == S_OK) {
    }
    EXPECT_TRUE(manager().redo_stack().empty());
  }

  static constexpr int kTop = 240;
  std::unique_ptr<docDocument> doc;
};

TEST_F(AreaHistoryTest, MarkersPutBackListTheirAreaAgainInEitherOrder) {
  // Undo and redo of the area's creation run its two units in opposite orders.
  doc->set_cursor(shpPoint(8, 400));
  doc->tsSETLOCK_CMD();
  const std::vector<uint8_t> made = saved_bytes(*doc);
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(saved_bytes(*doc), made);
  EXPECT_EQ(doc->locked_areas().size(), 2u);
  // The redone area collapses, and so does the area whose markers a key took out and Undo put back.
  for (const int top : {400, kTop}) {
    SCOPED_TRACE(top);
    docRegion* marker = nullptr;
    for (docRegion* r : regions(*doc))
      if (r->castToLock() != nullptr && r->getBox().top() == top) marker = r;
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(area_of(marker), nullptr);
    doc->set_current_region(marker);
    doc->key(KEY_BACKSPACE, nullptr);
    ASSERT_EQ(area_of(marker), nullptr);
    ASSERT_EQ(manager().UndoTo(nullptr), S_OK) << "taking both markers out is one step";
    ASSERT_NE(area_of(marker), nullptr);
    doc->set_cursor(shpPoint(8, top + 1));
    doc->tsCOLLAPSE_LOCKREGIONPAIR();
    EXPECT_NE(bar(), nullptr);
    undo_all();
  }
}

TEST_F(AreaHistoryTest, OpeningClosedLinesAgainLeavesAnAreaThatStartedInsideThem) {
  // Lines closed from just above the area's top to below it: the area's top stays put.
  doc->set_cursor(shpPoint(8, kTop + 8));
  doc->tsDELETELINE_CMD("1");
  Lock* marker = start();
  ASSERT_EQ(marker->getBox().top(), kTop);
  ASSERT_NE(area_of(marker), nullptr);
  const std::vector<uint8_t> closed = saved_bytes(*doc);
  undo_all();
  EXPECT_NE(area_of(marker), nullptr) << "the list moved the area away from its marker";
  redo_all();
  EXPECT_EQ(saved_bytes(*doc), closed);
}

TEST_F(AreaHistoryTest, LineStepsRunWhateverLockedAreaTheCursorIsIn) {
  doc->set_cursor(shpPoint(8, 200));
  doc->tsINSERTLINE_CMD("2");
  const shpPoint inside(8, start()->getBox().top() + 1);
  std::string none;
  doc->set_cursor(inside);
  manager().Enable(false);  // the lines step stays the last one
  ASSERT_EQ(doc->lock_cmd(none, 0), 1);
  manager().Enable(true);
  ASSERT_EQ(manager().undo_stack().size(), 1u);
  const std::vector<uint8_t> opened = saved_bytes(*doc);
  doc->set_cursor(inside);
  ASSERT_EQ(doc->CursorInLockedArea(), 1);
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_NE(saved_bytes(*doc), opened) << "the lines closed again";
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(saved_bytes(*doc), opened);
}

TEST_F(AreaHistoryTest, CollapsingALockedAreaClosesItsSpaceAndUndoOpensIt) {
  docRegion* below = nullptr;
  doc->set_cursor(shpPoint(8, 400));
  doc->key(KEY_PAGEBREAK, nullptr);
  for (docRegion* r : regions(*doc))
    if (r->getBox().top() >= 400) below = r;
  ASSERT_NE(below, nullptr);
  std::string none;
  doc->set_cursor(shpPoint(8, kTop + 1));
  ASSERT_EQ(doc->lock_cmd(none, 0), 1);
  manager().DiscardAll();
  const std::vector<uint8_t> open = saved_bytes(*doc);
  const int32_t was = below->getBox().top();
  collapse();
  EXPECT_LT(below->getBox().top(), was) << "the space of the area closed";
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(below->getBox().top(), was);
  EXPECT_EQ(saved_bytes(*doc), open);
}

TEST_F(AreaHistoryTest, StepsThatKnewABarFindTheBarACollapseRedoMadeAnew) {
  collapse();
  // Lines opened above the bar move it; undoing them records which regions to move back.
  doc->set_cursor(shpPoint(8, 200));
  doc->tsINSERTLINE_CMD("1");
  const std::vector<uint8_t> edited = saved_bytes(*doc);
  const int32_t bar_top = bar()->getBox().top();
  undo_all();
  EXPECT_EQ(bar(), nullptr);
  redo_all();
  ASSERT_NE(bar(), nullptr);
  EXPECT_EQ(bar()->getBox().top(), bar_top);
  EXPECT_NE(area_of(bar()), nullptr);
  EXPECT_EQ(saved_bytes(*doc), edited);
}

TEST_F(AreaHistoryTest, ALockKeepsItsTimeStampThroughUndoAndRedo) {
  for (const bool collapsed : {false, true}) {
    SCOPED_TRACE(collapsed);
    if (collapsed) collapse();
    std::string none;
    doc->set_cursor(shpPoint(8, kTop + 1));
    ASSERT_EQ(doc->lock_cmd(none, 1), 1);
    // A lock from long ago.
    docRegion* top = collapsed ? bar() : static_cast<docRegion*>(start());
    const std::string stamp = "Thu Jan 01 00:00:00 1970";
    if (collapsed) {
      dynamic_cast<AreaBar*>(top)->state().time_stamp = stamp;
    } else {
      const int handle = doc->locked_areas().handle_of(top);
      doc->locked_areas().set_time_stamp(handle, "");
      doc->locked_areas().set_time_stamp(handle, stamp);
    }
    const std::vector<uint8_t> locked = saved_bytes(*doc);
    ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
    ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
    EXPECT_EQ(saved_bytes(*doc), locked);
    // Undoing an unlock locks again with the first stamp, not the time of the undo.
    doc->set_cursor(shpPoint(8, kTop + 1));
    ASSERT_EQ(doc->unlock_cmd(none), 1);
    ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
    EXPECT_EQ(saved_bytes(*doc), locked);
    undo_all();
  }
}

}  // namespace
