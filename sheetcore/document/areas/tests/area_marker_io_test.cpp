#include "sheetcore/area_marker_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"

namespace {

class AreaMarkerIo : public ::testing::Test {
 protected:
  void SetUp() override { reset_area_marker_pairing(); }
  void TearDown() override { reset_area_marker_pairing(); }
  static void place(Lock& marker, int32_t top) {
    marker.Init(shpBox(), 1);
    marker.setBox(shpBox(50, top, 60, top + 3, 7, top));
  }
  LockBoxList list;
  Lock start, end;
};

TEST_F(AreaMarkerIo, APairOfUnlockedRecordsMakesOneAreaFromStartToEnd) {
  place(start, 100);
  place(end, 300);
  EXPECT_EQ(read_area_marker(start, list, "_ 1 0 _"), 1);
  EXPECT_TRUE(area_marker_pending());
  EXPECT_EQ(read_area_marker(end, list, "_ 0 0 _"), 1);
  EXPECT_FALSE(area_marker_pending());
  ASSERT_EQ(list.size(), 1u);
  const LockBox* area = list.find_by_handle(1);
  EXPECT_EQ(area->top, 100);
  EXPECT_EQ(area->bottom, 300 + start.bar_height() - 1);
  EXPECT_EQ(start.getBox().left(), 0);
  EXPECT_EQ(start.getBox().right(), 8000 + kAreaIconWidth);
  EXPECT_EQ(start.getBox().alignPtX(), 7);
  // The bar hangs below the place the header gave, and its align point stays at that place:
  // what follows the marker counts from there.
  EXPECT_EQ(start.getBox().top(), 100);
  EXPECT_EQ(start.getBox().bottom(), 100 + start.bar_height() - 1);
  EXPECT_EQ(start.getBox().alignPtY(), 100);
  EXPECT_EQ(end.getBox().alignPtY(), 300);
  EXPECT_TRUE(start.is_start());
  EXPECT_FALSE(end.is_start());
  EXPECT_EQ(start.partner(), &end);
  EXPECT_FALSE(start.locked());
  EXPECT_EQ(list.area_state_at(0, 200), 1);
}

TEST_F(AreaMarkerIo, LockedRecordsLockTheAreaOnceWithTheirPasswordAndStamp) {
  place(start, 0);
  place(end, 40);
  read_area_marker(start, list, "pass_word 1 1 Mon_Dec_14");
  read_area_marker(end, list, "pass_word 0 1 Mon_Dec_14");
  EXPECT_EQ(list.area_state_at(0, 20), 2);
  EXPECT_EQ(list.find_by_handle(1)->time_stamp, "Mon Dec 14");
  EXPECT_EQ(list.protected_count(), 1);
  EXPECT_EQ(list.unlock(1, "pass word"), 1);
}

TEST_F(AreaMarkerIo, AWrittenLockedMarkerCarriesItsStampButNeverItsPassword) {
  place(start, 0);
  place(end, 40);
  read_area_marker(start, list, "secret 1 1 stamp");
  read_area_marker(end, list, "secret 0 1 stamp");
  EXPECT_EQ(write_area_marker(start, list), "_ 1 1 stamp");
  EXPECT_EQ(write_area_marker(end, list), "_ 0 1 stamp");
  list.unlock(1, "secret");
  EXPECT_EQ(write_area_marker(end, list), "_ 0 0 _");
}

// Records read in order outer start, inner start, inner end, outer end, then a lone end: each
// end closes the innermost open area; the lone end keeps an area of its own.
TEST_F(AreaMarkerIo, NestedRecordsPairAsBrackets) {
  const struct {
    int top;
    const char* record;
  } read[] = {{100, "_ 1 0 _"}, {200, "_ 1 0 _"}, {300, "_ 0 0 _"}, {400, "_ 0 0 _"}, {500, "_ 0 0 _"}};
  std::vector<Lock> m(5);
  for (size_t i = 0; i < m.size(); ++i) {
    place(m[i], read[i].top);
    EXPECT_EQ(read_area_marker(m[i], list, read[i].record), 1) << i;
  }
  EXPECT_FALSE(area_marker_pending());
  ASSERT_EQ(list.size(), 3u);
  const int32_t bar = m[0].bar_height() - 1;
  const LockBox* outer = list.find_by_handle(1);
  const LockBox* inner = list.find_by_handle(2);
  EXPECT_EQ(outer->start, &m[0]);
  EXPECT_EQ(outer->end, &m[3]);
  EXPECT_EQ(outer->top, 100);
  EXPECT_EQ(outer->bottom, 400 + bar);
  EXPECT_EQ(inner->start, &m[1]);
  EXPECT_EQ(inner->end, &m[2]);
  EXPECT_EQ(inner->bottom, 300 + bar);
  EXPECT_EQ(m[0].partner(), &m[3]);
  EXPECT_EQ(m[1].partner(), &m[2]);
  EXPECT_EQ(m[4].partner(), nullptr);
  EXPECT_EQ(list.find_by_handle(3)->end, &m[4]);
}

}  // namespace
