#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "doc_fixture.h"

namespace {

TEST_F(DocTest, GrSnapTowardZero) {
  struct Case {
    shpPoint in, out;
  };
  for (const Case& c : {Case{{-13, 17}, {-8, 16}}, Case{{0, 0}, {0, 0}}, Case{{7, -7}, {0, 0}},
                        Case{{8, 15}, {8, 8}}})
    EXPECT_EQ(doc->gr_snap(c.in), c.out) << c.in.x << "," << c.in.y;
}

TEST_F(DocTest, LocateHigherLayerThenEarlierRegion) {
  docRegion* a = region_at(0, 0, 50, 50);
  docRegion* b = region_at(10, 10, 60, 60);
  doc->insert_region(a, 1, false, false);
  doc->insert_region(b, 1, false, false);
  EXPECT_EQ(doc->locate({20, 20}, 1), a);
  b->set_layer(1);
  EXPECT_EQ(doc->locate({20, 20}, 1), b);
  EXPECT_EQ(doc->locate({200, 200}, 1), nullptr);
}

TEST_F(DocTest, TransitEntersARegionAndLeavesItForFreeSpace) {
  docRegion* a = region_at(16, 16, 80, 48);
  doc->insert_region(a, 1, false, false);
  EXPECT_EQ(doc->transit({20, 30}, 0), 1);
  EXPECT_EQ(doc->current_region(), a);
  EXPECT_EQ(a->entered_at(), shpPoint(4, 14));
  EXPECT_EQ(doc->region_type(), RK_PLAIN);
  doc->transit({203, 205}, 0);
  EXPECT_EQ(doc->current_region(), nullptr);
  EXPECT_FALSE(a->entered());
  EXPECT_EQ(doc->cursor_delta(), shpPoint(200, 208));
}

TEST_F(DocTest, PressInALockedAreaDoesNothing) {
  docRegion* a = region_at(0, 100, 50, 120);
  doc->insert_region(a, 1, false, false);
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 90}, {8000, 200}), "pw", 0);
  const shpPoint before = doc->cursor_delta();
  doc->mouse_pick_cmd(nullptr, 10, 110, 0);
  EXPECT_EQ(doc->current_region(), nullptr);
  EXPECT_EQ(doc->cursor_delta(), before);
  EXPECT_FALSE(doc->mouse_selection_active());
}

TEST_F(DocTest, EnterInFreeSpaceInsertsOneGridLine) {
  docRegion* below = region_at(0, 200, 50, 220);
  doc->insert_region(below, 1, false, false);
  doc->set_cursor({40, 96});
  doc->enter_cmd();
  EXPECT_EQ(below->getBox().top(), 200 + kGridH);
  EXPECT_EQ(doc->cursor_delta(), shpPoint(kGridW, 96 + kGridH));
  EXPECT_EQ(framework.undo_manager().units().size(), 1u);
}

TEST_F(DocTest, SelectAllBesideALockedArea) {
  docRegion* touching = region_at(0, 40, 50, 110);  // its bottom corner lies in the area
  docRegion* free1 = region_at(0, 300, 50, 320);
  docRegion* free2 = region_at(0, 400, 50, 420);
  for (docRegion* r : {touching, free1, free2}) doc->insert_region(r, 1, false, false);
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 100}, {8000, 200}), "pw", 0);
  doc->mark_all_regions();
  EXPECT_EQ(touching->getSelectState(), 0);
  EXPECT_EQ(doc->first_marked(), free1);
  EXPECT_EQ(doc->last_marked(), free2);
  std::vector<docRegion*> marked;
  EXPECT_EQ(doc->get_marked_regions(marked), 1);
  EXPECT_EQ(marked, (std::vector<docRegion*>{free1, free2}));
  doc->unmark_regions();
  marked.clear();
  EXPECT_EQ(doc->get_marked_regions(marked), 0);
  EXPECT_TRUE(marked.empty());
}

TEST_F(DocTest, CutOnALockedLockMarkerChangesNothing) {
  Lock* start = region_at<Lock>(0, 100, 600, 108);
  Lock* end = region_at<Lock>(0, 300, 600, 308);
  start->Init(start->getBox(), 1);
  end->Init(end->getBox(), 0);
  start->set_partner(end);
  end->set_partner(start);
  start->set_locked(true);
  doc->insert_region(start, 1, false, false);
  doc->insert_region(end, 1, false, false);
  doc->set_current_region(start);
  EXPECT_EQ(doc->DeleteForCut(), 0);
  EXPECT_EQ(reading_order(*doc).size(), 2u);
  EXPECT_TRUE(framework.undo_manager().units().empty());
  EXPECT_FALSE(framework.undo_manager().open());
  // Unlocked, both markers go in one undo step.
  start->set_locked(false);
  doc->DeleteForCut();
  EXPECT_TRUE(doc->empty());
  ASSERT_EQ(framework.undo_manager().units().size(), 1u);
  EXPECT_EQ(framework.undo_manager().units()[0].children.size(), 2u);
}

TEST_F(DocTest, RemovingOneMarkerUnpairsTheOther) {
  Lock* start = region_at<Lock>(0, 100, 600, 108);
  Lock* end = region_at<Lock>(0, 300, 600, 308);
  start->set_partner(end);
  end->set_partner(start);
  doc->insert_region(start, 1, false, false);
  doc->insert_region(end, 1, false, false);
  doc->remove_region(start);
  EXPECT_EQ(end->partner(), nullptr);
  end->setSelectState(2);
  doc->set_marked_run(end, end);
  EXPECT_EQ(doc->selection_has_unpaired_lock(), 0);
}

TEST_F(DocTest, SelectionRectangleCatchingOneRegionEntersItNineUnitsIn) {
  docRegion* r = region_at(40, 80, 120, 120);
  doc->insert_region(r, 1, false, false);
  doc->mouse_pick_cmd(nullptr, 10, 10, 0);  // starts the rectangle in free space
  ASSERT_TRUE(doc->mouse_selection_active());
  doc->select_end_cmd(nullptr, {r});
  EXPECT_EQ(doc->current_region(), r);
  EXPECT_EQ(r->entered_at(), shpPoint(9, 9));
  EXPECT_FALSE(doc->mouse_selection_active());
}

TEST_F(DocTest, DeleteRemovesTheMarkedRunAsOneUndoStep) {
  docRegion* a = region_at(0, 0, 10, 10);
  docRegion* b = region_at(0, 40, 10, 50);
  docRegion* c = region_at(0, 80, 10, 90);
  for (docRegion* r : {a, b, c}) doc->insert_region(r, 1, false, false);
  a->setSelectState(2);
  doc->set_marked_run(a, b);
  doc->delete_regions_cmd();
  EXPECT_EQ(reading_order(*doc), std::vector<docRegion*>{c});
  ASSERT_EQ(framework.undo_manager().units().size(), 1u);
  EXPECT_EQ(framework.undo_manager().units()[0].children.size(), 2u);
}

TEST_F(DocTest, TestDumpWritesATemporaryFileAndStartsNothing) {
  doc->insert_region(region_at(0, 0, 10, 10), 1, false, false);
  EXPECT_EQ(doc->OnCmdMsg(638, -1, nullptr), 0);
  EXPECT_EQ(doc->OnCmdMsg(638, 0, nullptr), 1);
  const std::string file = doc->last_dump_file();
  ASSERT_FALSE(file.empty());
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line.rfind("docRegion tag 1", 0), 0u) << line;
  std::filesystem::remove(file);
}

TEST_F(DocTest, CommandRouting) {
  EXPECT_EQ(doc->OnCmdMsg(626, 0, nullptr), 1);
  EXPECT_TRUE(doc->grid_shown());
  EXPECT_EQ(doc->OnCmdMsg(627, 0, nullptr), 1);
  EXPECT_FALSE(doc->grid_shown());
  EXPECT_EQ(doc->OnCmdMsg(750, -1, nullptr), 1);
  EXPECT_EQ(doc->OnCmdMsg(12345, 0, nullptr), 0);
  // A math command in free space makes an equation at the cursor and enters it.
  EXPECT_EQ(doc->OnCmdMsg(750, 0, nullptr), 1);
  ASSERT_NE(doc->current_region(), nullptr);
  EXPECT_EQ(doc->region_type(), RK_EQUATION);
}

}  // namespace
