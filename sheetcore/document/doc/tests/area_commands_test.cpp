#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/area_password.h"
#include "sheetcore/region_kinds.h"

namespace {

class Areas : public DocTest {
 protected:
  docRegion* add(int left, int top, int right, int bottom) {
    docRegion* r = region_at(left, top, right, bottom);
    doc->insert_region(r, 1, false, false);
    return r;
  }
  // An area whose start marker's top is at y.
  void make_area(int y) {
    doc->set_cursor({16, y});
    doc->tsSETLOCK_CMD();
  }
  std::vector<shpRect> boxes() {
    std::vector<shpRect> out;
    for (docRegion* r : reading_order(*doc)) out.push_back(as_rect(r->getBox()));
    return out;
  }
  const std::vector<UndoManager::Unit>& units() { return framework.undo_manager().units(); }
};

TEST_F(Areas, ANewAreaIsTwoMarkersFortyApart) {
  make_area(96);
  const std::vector<docRegion*> regions = reading_order(*doc);
  ASSERT_EQ(regions.size(), 2u);
  Lock* start = regions[0]->castToLock();
  Lock* end = regions[1]->castToLock();
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(start->is_start());
  EXPECT_EQ(start->partner(), end);
  EXPECT_EQ(end->partner(), start);
  EXPECT_EQ(start->getBox().top(), 96);
  EXPECT_EQ(end->getBox().top(), start->getBox().bottom() + 40);
  ASSERT_EQ(units().size(), 1u);
  EXPECT_EQ(units()[0].name, "CInsertAreaUndoUnit");
  EXPECT_EQ(units()[0].children.size(), 2u);
  // Inside the area nothing more is made.
  doc->set_cursor({16, 120});
  EXPECT_EQ(doc->CursorInUnlockedArea(), 1);
  doc->tsSETLOCK_CMD();
  EXPECT_EQ(reading_order(*doc).size(), 2u);
}

// Markers come back from a copy, a file or a web page through a merge: a new area's markers
// must already have the shape the merge gives them, or the end marker moves.
TEST_F(Areas, ANewAreaKeepsItsShapeThroughAMerge) {
  for (int y : {96, 100, 123}) {
    SCOPED_TRACE(y);
    make_area(y);
    const std::vector<shpRect> made = boxes();
    ASSERT_EQ(made.size(), 2u);
    for (const shpRect& r : made) EXPECT_EQ(r.bottom() - r.top(), Lock::kBarHeight - 1);
    doc->delete_regions();
    std::vector<docRegion*> copies;
    for (int i = 0; i < 2; ++i) {
      auto* marker = region_at<Lock>(made[i].left(), made[i].top(), made[i].right(), made[i].bottom());
      marker->Init(marker->getBox(), 1 - i);
      copies.push_back(marker);
    }
    doc->MergeRegions(copies, 0);
    EXPECT_EQ(boxes(), made);
    doc->delete_regions();
  }
}

TEST_F(Areas, LockAndUnlock) {
  make_area(96);
  doc->set_cursor({16, 120});
  std::string password = "secret";
  EXPECT_EQ(doc->lock_cmd(password, 1), 1);
  EXPECT_EQ(doc->CursorInLockedArea(), 1);
  EXPECT_EQ(doc->CurrentLockHasPassword(), 1);
  EXPECT_EQ(doc->lock_cmd(password, 0), 0);  // already locked
  const size_t recorded = units().size();

  std::string wrong = "guess";
  EXPECT_EQ(doc->unlock_cmd(wrong), 0);
  EXPECT_EQ(doc->CursorInLockedArea(), 1);
  EXPECT_EQ(units().size(), recorded) << "a failed unlock leaves no undo step";
  for (const UndoManager::Unit& u : units()) EXPECT_EQ(u.name.find("guess"), std::string::npos);

  EXPECT_EQ(doc->unlock_cmd(password), 1);
  EXPECT_EQ(doc->CursorInUnlockedArea(), 1);
  EXPECT_EQ(units().back().name, "CUnlockUndoUnit");
  EXPECT_EQ(doc->unlock_cmd(password), 0);

  doc->set_cursor({16, 400});
  EXPECT_EQ(doc->lock_cmd(password, 0), 0);  // outside every area
  EXPECT_EQ(doc->CurrentLockHasPassword(), 0);
}

TEST_F(Areas, CollapsingAndExpandingRestoresEveryBox) {
  add(16, 40, 80, 56);
  make_area(96);
  add(16, 112, 80, 124);
  add(100, 128, 180, 140);
  add(16, 200, 80, 216);
  add(16, 320, 80, 330);
  const std::vector<shpRect> before = boxes();

  doc->set_cursor({16, 120});
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  std::vector<docRegion*> collapsed = reading_order(*doc);
  ASSERT_EQ(collapsed.size(), 4u);
  auto* bar = dynamic_cast<AreaBar*>(collapsed[1]);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(reading_order(*bar->shadow()).size(), 4u);
  // The gap closes: the end marker's bottom (150) comes up to just below the bar's top.
  EXPECT_EQ(collapsed[2]->getBox().top(), 200 - (150 - 97));
  EXPECT_EQ(collapsed[3]->getBox().top(), 320 - (150 - 97));

  doc->set_current_region(bar);
  doc->tsEXPAND_INCLUDE();
  EXPECT_EQ(boxes(), before);
  EXPECT_EQ(reading_order(*doc)[1]->castToLock()->partner(), reading_order(*doc)[4]);
  doc->set_cursor({16, 120});
  EXPECT_EQ(doc->CursorInUnlockedArea(), 1);
}

TEST_F(Areas, ALockedAreaStaysLockedThroughCollapse) {
  make_area(96);
  add(16, 112, 80, 124);
  add(16, 200, 80, 216);
  const std::vector<shpRect> before = boxes();
  doc->set_cursor({16, 120});
  std::string password = "pw";
  ASSERT_EQ(doc->lock_cmd(password, 0), 1);
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  auto* bar = dynamic_cast<AreaBar*>(reading_order(*doc)[0]);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->locked());
  doc->set_cursor({16, 100});
  EXPECT_EQ(doc->CursorInLockedArea(), 1);
  EXPECT_EQ(doc->CurrentLockHasPassword(), 1);
  doc->set_current_region(bar);
  doc->tsEXPAND_INCLUDE();
  EXPECT_EQ(boxes(), before);
  doc->set_cursor({16, 120});
  EXPECT_EQ(doc->CursorInLockedArea(), 1);
  EXPECT_EQ(doc->unlock_cmd(password), 1);
}

TEST_F(Areas, ExpandingALastBarInsertsNoSpace) {
  add(16, 40, 80, 56);
  make_area(96);
  add(16, 112, 80, 124);
  const std::vector<shpRect> before = boxes();
  doc->set_cursor({16, 120});
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  docRegion* bar = reading_order(*doc).back();
  ASSERT_EQ(bar->region_type(), RK_COLLAPSE_BAR);
  doc->set_current_region(bar);
  doc->tsEXPAND_INCLUDE();
  EXPECT_EQ(boxes(), before);
}

TEST_F(Areas, CollapseNeedsAnAreaWithBothMarkers) {
  add(16, 40, 80, 56);
  doc->set_cursor({16, 48});
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  EXPECT_EQ(reading_order(*doc).size(), 1u);
  doc->locked_areas().add_area({0, 0}, {600, 100});
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  EXPECT_EQ(reading_order(*doc).size(), 1u);
}

TEST_F(Areas, AnIncludeStartsAtTheCrosshairAndNamesItsFile) {
  doc->set_file_name(Locator(std::string("C:\\work\\sheets\\main.tsry")));
  doc->set_cursor({24, 48});
  auto* include = dynamic_cast<Include*>(doc->tsINCLUDE_CMD("parts\\sub.tsry", 0));
  ASSERT_NE(include, nullptr);
  // Its align point is the crosshair (the box around icon and caption is laid out from there).
  EXPECT_EQ(include->getBox().alignPt(), (shpPoint{24, 48}));
  EXPECT_EQ(include->target(), "C:\\work\\sheets\\parts\\sub.tsry");
  ASSERT_NE(include->first_attribute(), nullptr);
  EXPECT_EQ(include->first_attribute()->kind(), 21);
  EXPECT_EQ(units().back().name, "CRgnCreateUndoUnit");
  EXPECT_TRUE(doc->is_changed());
  EXPECT_EQ(doc->convert_to_full_path_name("/elsewhere/x.tsry"), "/elsewhere/x.tsry");
  EXPECT_EQ(doc->convert_to_full_path_name("http://host/x.tsry"), "http://host/x.tsry");
}

TEST_F(Areas, PasswordsAreKeptOnlyInStoredForm) {
  make_area(96);
  doc->set_cursor({16, 120});
  std::string password = "secret";
  ASSERT_EQ(doc->lock_cmd(password, 0), 1);
  LockBoxList& areas = doc->locked_areas();
  const LockBox* area = areas.find_at_y(120);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->password, scramble_area_password("secret"));
  EXPECT_NE(area->password, "secret");
  EXPECT_FALSE(area->time_stamp.empty());
  for (docRegion* r : reading_order(*doc)) {
    Lock* marker = r->castToLock();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->locked());
    EXPECT_EQ(marker->password(), area->password);
  }
}

// Locking and unlocking while collapsed goes through the bar; expanding hands the state back.
TEST_F(Areas, ACollapsedAreaLocksAndUnlocksOnItsBar) {
  make_area(96);
  add(16, 112, 80, 124);
  add(16, 200, 80, 216);
  doc->set_cursor({16, 120});
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  auto* bar = dynamic_cast<AreaBar*>(reading_order(*doc)[0]);
  ASSERT_NE(bar, nullptr);
  doc->set_cursor({16, 100});
  std::string password = "pw";
  ASSERT_EQ(doc->lock_cmd(password, 0), 1);
  EXPECT_TRUE(bar->locked());
  EXPECT_EQ(bar->state().password, scramble_area_password("pw"));
  EXPECT_FALSE(bar->getTimeStamp().empty()) << "the bar shows the stamp of its lock";
  EXPECT_EQ(bar->getTimeStamp(), bar->state().time_stamp);
  EXPECT_EQ(doc->CursorInLockedArea(), 1);
  EXPECT_EQ(doc->CurrentLockHasPassword(), 1);

  const size_t recorded = units().size();
  std::string wrong = "guess";
  EXPECT_EQ(doc->unlock_cmd(wrong), 0);
  EXPECT_EQ(units().size(), recorded) << "a failed unlock leaves no undo step";
  EXPECT_TRUE(bar->locked());

  // Expanded, the markers carry the lock and the right text unlocks them.
  doc->set_current_region(bar);
  doc->tsEXPAND_INCLUDE();
  const std::vector<docRegion*> regions = reading_order(*doc);
  ASSERT_EQ(regions.size(), 4u);
  Lock* start = regions[0]->castToLock();
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->locked());
  doc->set_cursor({16, 120});
  EXPECT_EQ(doc->CursorInLockedArea(), 1);
  EXPECT_EQ(doc->unlock_cmd(password), 1);
  EXPECT_FALSE(start->locked());
  EXPECT_EQ(doc->CursorInUnlockedArea(), 1);
}

TEST_F(Areas, CollapseAndExpandKeepTheAreaEntryAndItsMarkers) {
  make_area(96);
  add(16, 112, 80, 124);
  LockBoxList& areas = doc->locked_areas();
  const LockBox before = *areas.find_at_y(120);
  doc->set_cursor({16, 120});
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  ASSERT_EQ(areas.size(), 1u);
  docRegion* bar = reading_order(*doc)[0];
  const int bar_area = areas.handle_of(bar);
  ASSERT_NE(bar_area, 0);
  EXPECT_EQ(areas.find_by_handle(bar_area)->collapsed, 1);

  doc->set_current_region(bar);
  doc->tsEXPAND_INCLUDE();
  ASSERT_EQ(areas.size(), 1u);
  const std::vector<docRegion*> regions = reading_order(*doc);
  const int area = areas.handle_of(regions.front());
  ASSERT_NE(area, 0);
  EXPECT_EQ(areas.handle_of(regions.back()), area);
  const LockBox* after = areas.find_by_handle(area);
  EXPECT_EQ(after->collapsed, 0);
  EXPECT_EQ(std::vector<int32_t>({after->left, after->top, after->right, after->bottom}),
            std::vector<int32_t>({before.left, before.top, before.right, before.bottom}));
  EXPECT_EQ(regions.front()->castToLock()->name(), regions.back()->castToLock()->name());
}

}  // namespace
