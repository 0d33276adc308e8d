// Areas through save and open in every binary generation: nested areas come back paired as
// they were, and a locked area keeps the time it was locked.
#include <algorithm>
#include <string>
#include <vector>

#include "docfile_fixture.h"
#include "sheetcore/area_password.h"
#include "sheetcore/region_kinds.h"

namespace {

constexpr uint16_t kGenerations[] = {30600, 30800, 30900, 31100};

// Each area of the list by its extent, its markers' tops and partners, and its lock state,
// ordered by extent (handles are issued anew on reading).
std::vector<std::string> areas_of(docDocument& doc) {
  std::vector<std::string> out;
  LockBoxList& list = doc.locked_areas();
  for (int h = 1; h <= list.last_handle(); ++h) {
    const LockBox* a = list.find_by_handle(h);
    if (a == nullptr) continue;
    std::string line = std::to_string(a->top) + ".." + std::to_string(a->bottom);
    for (const Lock* m : {a->start, a->end}) {
      line += m == nullptr ? " none" : " " + std::to_string(const_cast<Lock*>(m)->getBox().top());
      if (m != nullptr) line += m->is_start() ? "s" : "e";
    }
    const bool partners = a->start != nullptr && a->end != nullptr && a->start->partner() == a->end &&
                          a->end->partner() == a->start;
    line += partners ? " paired" : " unpaired";
    line += " locked " + std::to_string(a->locked) + " stamp '" + a->time_stamp + "'";
    for (const Lock* m : {a->start, a->end})
      if (m != nullptr) line += " '" + m->getTimeStamp() + "'";
    out.push_back(line);
  }
  std::sort(out.begin(), out.end());
  return out;
}

class AreaRoundTrip : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    fresh();
  }
  void fresh() {
    doc = new_document();
    doc->insert_region(test_region(16, 16, 96, 40, "above"), 0, false, false);
  }
  // An area made by the command with its start marker at y; answers the start marker.
  Lock* area_at(int y) {
    doc->set_cursor({16, y});
    doc->tsSETLOCK_CMD();
    const LockBox* area = doc->locked_areas().find_at_y(y);
    return area != nullptr ? area->start : nullptr;
  }
  // Moves a marker down to y; its area and partner follow it.
  void move_marker(Lock* marker, int y) {
    Lock* partner = marker->partner();
    doc->unlink_region(marker);
    shpBox b = marker->getBox();
    b.translate({0, y - b.top()});
    marker->setBox(b);
    doc->insert_region(marker, 0, false, false);
    marker->set_partner(partner);
    partner->set_partner(marker);
  }
  void lock_at(int y, const char* password) {
    doc->set_cursor({16, y});
    std::string text = password;
    ASSERT_EQ(doc->lock_cmd(text, 0), 1);
  }
  std::unique_ptr<docDocument> doc, back;
};

// Outer start, inner start, inner end, outer end: each end closes the innermost open start.
TEST_F(AreaRoundTrip, NestedAreasReopenPairedAsTheyWere) {
  Lock* inner = area_at(240);
  ASSERT_NE(inner, nullptr);
  Lock* outer = area_at(96);
  ASSERT_NE(outer, nullptr);
  move_marker(outer->partner(), 360);
  Lock* later = area_at(480);
  ASSERT_NE(later, nullptr);
  doc->insert_region(test_region(16, inner->getBox().bottom() + 8, 96, inner->getBox().bottom() + 20, "deep"), 0,
                     false, false);
  const std::vector<std::string> expected = areas_of(*doc);
  ASSERT_EQ(expected.size(), 3u);
  for (const std::string& a : expected) EXPECT_NE(a.find(" paired"), std::string::npos) << a;
  for (uint16_t g : kGenerations) {
    back = open(save(*doc, g));
    EXPECT_EQ(areas_of(*back), expected) << g;
    // Inside the inner area the list finds the inner area.
    const LockBox* deep = back->locked_areas().find_at_y(inner->getBox().bottom() + 10);
    ASSERT_NE(deep, nullptr) << g;
    ASSERT_NE(deep->start, nullptr) << g;
    EXPECT_EQ(deep->start->getBox().top(), 240) << g;
  }
}

// Locked during the session, at a time other than now: every generation writes the stamp and
// opening the file keeps it, whatever the time it is opened.
TEST_F(AreaRoundTrip, ALockedAreaKeepsItsStamp) {
  struct Case {
    const char* password;
    int protected_areas;
  };
  for (const Case c : {Case{"se cret", 1}, Case{"", 0}}) {
    fresh();
    ASSERT_NE(area_at(96), nullptr);
    lock_at(100, c.password);
    LockBoxList& list = doc->locked_areas();
    const int h = list.find_at_y(100)->handle;
    const std::string stamp = "Mon Jan 05 10:00:00 2026";
    list.set_time_stamp(h, "");
    list.set_time_stamp(h, stamp);
    const std::vector<std::string> expected = areas_of(*doc);
    ASSERT_NE(expected[0].find("'" + stamp + "' '" + stamp + "' '" + stamp + "'"), std::string::npos)
        << expected[0];
    for (uint16_t g : kGenerations) {
      SCOPED_TRACE(std::to_string(g) + " '" + c.password + "'");
      back = open(save(*doc, g));
      EXPECT_EQ(areas_of(*back), expected);
      EXPECT_EQ(back->locked_areas().protected_count(), c.protected_areas);
      back->set_cursor({16, 100});
      std::string wrong = "wrong", right = c.password;
      EXPECT_EQ(back->unlock_cmd(wrong), 0);
      EXPECT_EQ(back->unlock_cmd(right), 1);
      const LockBox* a = back->locked_areas().find_at_y(100);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->start->getTimeStamp(), "");
      EXPECT_EQ(a->end->getTimeStamp(), "");
    }
  }
}

// The lock command stamps the markers themselves, and unlocking clears them.
TEST_F(AreaRoundTrip, TheLockCommandStampsBothMarkers) {
  Lock* start = area_at(96);
  ASSERT_NE(start, nullptr);
  lock_at(100, "pw");
  const LockBox* a = doc->locked_areas().find_at_y(100);
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->time_stamp.empty());
  EXPECT_EQ(start->getTimeStamp(), a->time_stamp);
  EXPECT_EQ(start->partner()->getTimeStamp(), a->time_stamp);
  std::string pw = "pw";
  ASSERT_EQ(doc->unlock_cmd(pw), 1);
  EXPECT_EQ(start->getTimeStamp(), "");
  EXPECT_EQ(start->partner()->getTimeStamp(), "");
}

// Locked, collapsed, unlocked on its bar, expanded and locked again: the markers take the new
// lock's stamp, and the file carries it.
TEST_F(AreaRoundTrip, ALockAfterAnUnlockOnTheBarStampsAnew) {
  Lock* start = area_at(96);
  ASSERT_NE(start, nullptr);
  doc->insert_region(test_region(16, start->getBox().bottom() + 8, 96, start->getBox().bottom() + 20, "inside"), 0,
                     false, false);
  lock_at(100, "pw");
  LockBoxList& list = doc->locked_areas();
  const int h = list.find_at_y(100)->handle;
  list.set_time_stamp(h, "");
  list.set_time_stamp(h, "Mon Jan 05 10:00:00 2026");
  doc->set_cursor({16, 100});
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  std::string pw = "pw";
  ASSERT_EQ(doc->unlock_cmd(pw), 1);
  docRegion* bar = nullptr;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->castToCollapseBar() != nullptr) bar = r;
  ASSERT_NE(bar, nullptr);
  doc->set_current_region(bar);
  doc->tsEXPAND_INCLUDE();
  lock_at(100, "pw");
  const LockBox* a = list.find_at_y(100);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->time_stamp, "Mon Jan 05 10:00:00 2026");
  EXPECT_EQ(a->start->getTimeStamp(), a->time_stamp);
  EXPECT_EQ(a->end->getTimeStamp(), a->time_stamp);
  const std::vector<std::string> expected = areas_of(*doc);
  for (uint16_t g : kGenerations) EXPECT_EQ(areas_of(*open(save(*doc, g))), expected) << g;
}

}  // namespace
