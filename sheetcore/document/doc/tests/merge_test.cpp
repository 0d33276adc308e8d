#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/area_password.h"
#include "sheetcore/message_boxes.h"

namespace {

// A region whose layout fails, as a damaged pasted region may.
class Broken : public docRegion {
 public:
  void pack(dspIC*) override { throw std::runtime_error("damaged"); }
};

TEST_F(DocTest, MergingPairsLockMarkersTwoByTwo) {
  std::vector<docRegion*> set;
  Lock* m[3];
  for (int i = 0; i < 3; ++i) {
    m[i] = region_at<Lock>(40, 100 + i * 100, 600, 130 + i * 100);
    m[i]->Init(m[i]->getBox(), i % 2 == 0 ? 1 : 0);
    set.push_back(m[i]);
  }
  doc->MergeRegions(set, 1);
  EXPECT_EQ(m[0]->partner(), m[1]);
  EXPECT_EQ(m[1]->partner(), m[0]);
  EXPECT_EQ(m[2]->partner(), nullptr);  // waits for a fourth
  EXPECT_EQ(m[0]->getBox().left(), 0);
  EXPECT_EQ(m[0]->getBox().bottom() - m[0]->getBox().top(), Lock::kBarHeight - 1);
  EXPECT_TRUE(set.empty());
}

// Markers pair as brackets: an end closes the innermost open start; an end with nothing open
// and a start never closed stay alone and make no area.
TEST_F(DocTest, MergedMarkersPairAsNestingDemands) {
  struct Case {
    const char* kinds;  // s start, e end, in reading order
    std::vector<int> partner;  // index of each marker's partner, -1 for none
  };
  const Case table[] = {
      {"se", {1, 0}},
      {"sese", {1, 0, 3, 2}},
      {"ssee", {3, 2, 1, 0}},
      {"sseese", {3, 2, 1, 0, 5, 4}},
      {"ssseee", {5, 4, 3, 2, 1, 0}},
      {"ese", {-1, 2, 1}},
      {"sse", {-1, 2, 1}},
      {"ss", {-1, -1}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.kinds);
    doc = std::make_unique<docDocument>(false, &framework);
    std::vector<docRegion*> set;
    std::vector<Lock*> m;
    const std::string kinds = c.kinds;
    for (size_t i = 0; i < kinds.size(); ++i) {
      const int top = 100 + static_cast<int>(i) * 100;
      m.push_back(region_at<Lock>(40, top, 600, top + 30));
      m.back()->Init(m.back()->getBox(), kinds[i] == 's' ? 1 : 0);
      set.push_back(m.back());
    }
    doc->MergeRegions(set, 1);
    size_t pairs = 0;
    for (size_t i = 0; i < m.size(); ++i) {
      const int want = c.partner[i];
      EXPECT_EQ(m[i]->partner(), want < 0 ? nullptr : m[static_cast<size_t>(want)]) << i;
      if (want > static_cast<int>(i)) {
        ++pairs;
        const LockBox* area = doc->locked_areas().find_by_handle(doc->locked_areas().handle_of(m[i]));
        ASSERT_NE(area, nullptr) << i;
        EXPECT_EQ(area->start, m[i]);
        EXPECT_EQ(area->end, m[static_cast<size_t>(want)]);
        EXPECT_EQ(area->top, m[i]->getBox().top());
        EXPECT_EQ(area->bottom, m[static_cast<size_t>(want)]->getBox().bottom());
      }
    }
    EXPECT_EQ(doc->locked_areas().size(), pairs);
  }
}

// Markers saved locked keep the stamp they were saved with, not the time of the merge.
TEST_F(DocTest, MergedLockedMarkersKeepTheirStamp) {
  std::vector<docRegion*> set;
  Lock* m[2];
  for (int i = 0; i < 2; ++i) {
    m[i] = region_at<Lock>(40, 100 + i * 100, 600, 130 + i * 100);
    m[i]->Init(m[i]->getBox(), 1 - i);
    m[i]->set_locked(true);
    m[i]->set_password(scramble_area_password("pass"));
    m[i]->setTimeStamp("Sat Jan 03 09:15:00 2026");
    set.push_back(m[i]);
  }
  doc->MergeRegions(set, 1);
  const LockBox* area = doc->locked_areas().find_by_handle(doc->locked_areas().handle_of(m[0]));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->time_stamp, "Sat Jan 03 09:15:00 2026");
  EXPECT_EQ(m[0]->getTimeStamp(), "Sat Jan 03 09:15:00 2026");
  EXPECT_EQ(m[1]->getTimeStamp(), "Sat Jan 03 09:15:00 2026");
}

TEST_F(DocTest, MergedLockedMarkersBecomeAnAreaThatUnlocksWithItsText) {
  std::vector<docRegion*> set;
  Lock* m[2];
  for (int i = 0; i < 2; ++i) {
    m[i] = region_at<Lock>(40, 100 + i * 100, 600, 130 + i * 100);
    m[i]->Init(m[i]->getBox(), 1 - i);
    m[i]->set_locked(true);
    m[i]->set_password(scramble_area_password("pass"));
    set.push_back(m[i]);
  }
  doc->MergeRegions(set, 1);
  LockBoxList& areas = doc->locked_areas();
  ASSERT_EQ(areas.size(), 1u);
  const int area = areas.handle_of(m[0]);
  EXPECT_NE(area, 0);
  EXPECT_EQ(areas.handle_of(m[1]), area);
  EXPECT_EQ(areas.area_state_at(0, 150), 2);
  EXPECT_EQ(areas.unlock(area, "Pass"), 0);
  EXPECT_EQ(areas.unlock(area, "pass"), 1);
  EXPECT_FALSE(m[0]->locked());
  EXPECT_FALSE(m[1]->locked());
  EXPECT_EQ(areas.area_state_at(0, 150), 1);
}

TEST_F(DocTest, MergeRemovesFailedRegionsAndWarnsOnce) {
  sheet_testing::RecordingHost sink(MessageAnswer::ok);
  ApplicationHost* old = attach_application_host(&sink);
  std::vector<docRegion*> set{region_at(0, 0, 10, 10), region_at<Broken>(0, 40, 10, 50),
                              region_at(0, 80, 10, 90)};
  doc->MergeRegions(set, 1);
  attach_application_host(old);
  EXPECT_EQ(reading_order(*doc).size(), 2u);
  EXPECT_EQ(sink.texts, std::vector<std::string>{"1 region could not be inserted."});
}

TEST_F(DocTest, SeparatingStackedRegionsIsOneUndoStep) {
  docRegion* a = region_at(0, 0, 100, 50);
  docRegion* b = region_at(0, 40, 100, 90);
  docRegion* c = region_at(0, 85, 100, 120);
  for (docRegion* r : {a, b, c}) doc->insert_region(r, 1, false, false);
  doc->separate_regions(nullptr);
  // b is pushed clear of a (overlap 10 rounded up to the grid); c moves with it, then clear of b.
  EXPECT_EQ(b->getBox().top(), 40 + 16);
  EXPECT_GT(c->getBox().top(), b->getBox().bottom());
  ASSERT_EQ(framework.undo_manager().units().size(), 1u);
  EXPECT_EQ(framework.undo_manager().units()[0].children.size(), 2u);
}

// A long stack where each region overlaps the next: all end apart in their order, each moved
// region is redrawn at its old and its new place only, and one Undo puts every one back.
TEST_F(DocTest, SeparatingALongStackMovesEachRegionOnceAndUndoesWhole) {
  constexpr int kCount = 40;
  std::vector<docRegion*> stack;
  for (int i = 0; i < kCount; ++i) {
    stack.push_back(region_at(0, i * 20, 100, i * 20 + 30));
    doc->insert_region(stack.back(), 1, false, false);
  }
  framework.invalidated().clear();
  doc->separate_regions(nullptr);
  for (int i = 1; i < kCount; ++i) {
    EXPECT_GT(stack[i]->getBox().top(), stack[i - 1]->getBox().bottom()) << i;
    EXPECT_EQ(stack[i]->getBox().height(), 30) << i;
  }
  EXPECT_EQ(stack[0]->getBox().top(), 0);
  EXPECT_EQ(framework.invalidated().size(), 2u * (kCount - 1));
  ASSERT_EQ(framework.undo_manager().units().size(), 1u);
  EXPECT_EQ(framework.undo_manager().units()[0].children.size(), static_cast<size_t>(kCount - 1));
  framework.undo_manager().UndoTo();
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(stack[i]->getBox().top(), i * 20) << i;
}

TEST_F(DocTest, PasteAtAPointEntersTheRegion) {
  docRegion* r = region_at(5, 5, 25, 15, 12);
  doc->PasteRegionAt(r, {80, 160});
  EXPECT_EQ(r->getBox(), shpBox(80, 160, 100, 170, 80, 167) );
  EXPECT_EQ(doc->current_region(), r);
}

}  // namespace

namespace {

// Regions moved in place (by separation or a move without reordering) stay inside the
// document's region bounds.
TEST_F(DocTest, RegionsMovedInPlaceStayInsideTheRegionBounds) {
  docRegion* top = region_at(0, 0, 40, 40);
  docRegion* pushed = region_at(0, 16, 40, 56);
  doc->insert_region(top, 1, false, false);
  doc->insert_region(pushed, 1, false, false);
  doc->separate_regions(nullptr);
  ASSERT_GT(pushed->getBox().top(), 16);
  EXPECT_TRUE(as_rect(pushed->getBox()).isIn(doc->region_bounds()));

  doc->move_region({300, 400}, top, false);
  EXPECT_TRUE(as_rect(top->getBox()).isIn(doc->region_bounds()));
}

}  // namespace
