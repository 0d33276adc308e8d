#include "sheetcore/collapsed_area.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sheetcore/area_password.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"

namespace {

// One area 100-200 with its markers; its bar stands at 100-108 while collapsed.
class CollapsedArea : public ::testing::Test {
 protected:
  void SetUp() override {
    handle = list.add_area({0, 100}, {8000, 200});
    list.set_markers(handle, 1, &start);
    list.set_markers(handle, 0, &end);
  }
  int collapse() { return collapse_area(list, handle, &bar, state, {0, 100}, {8016, 108}); }
  int expand(int bar_handle) {
    return handle = expand_area(list, bar_handle, state, &start, &end, {0, 100}, {8000, 200});
  }
  LockBoxList list;
  Lock start, end;
  CollapseBar bar;
  CollapsedAreaState state;
  int handle = 0;
};

TEST_F(CollapsedArea, ALockedAreaCollapsedAndExpandedUnlocksWithTheSameText) {
  list.lock(handle, scramble_area_password("pa ss"), 0);
  const std::string stamp = list.find_by_handle(handle)->time_stamp;
  const int own = collapse();
  ASSERT_NE(own, 0);
  EXPECT_EQ(list.find_by_handle(handle), nullptr);
  EXPECT_EQ(list.find_by_handle(own)->bar, &bar);
  EXPECT_TRUE(bar.locked());
  EXPECT_EQ(bar.getTimeStamp(), stamp);  // the bar draws the area's stamp
  EXPECT_EQ(list.area_state_at(0, 104), 2);
  EXPECT_EQ(list.area_state_at(0, 150), 3);
  expand(own);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(start.locked());
  EXPECT_EQ(list.find_by_handle(handle)->time_stamp, stamp);
  // The markers keep the stamp too: it is what their files write.
  EXPECT_EQ(start.getTimeStamp(), stamp);
  EXPECT_EQ(end.getTimeStamp(), stamp);
  EXPECT_EQ(list.unlock(handle, "pa sS"), 0);
  EXPECT_EQ(list.unlock(handle, "pa ss"), 1);
  EXPECT_FALSE(end.locked());
  EXPECT_EQ(list.protected_count(), 0);
}

TEST_F(CollapsedArea, ABarLockedWhileCollapsedCarriesItsLockIntoTheExpandedArea) {
  setenv("TZ", "UTC", 1);
  const int own = collapse();
  EXPECT_FALSE(bar.locked());
  lock_collapsed(state, "k", 0);
  EXPECT_EQ(state.time_stamp, "Thu Jan  1 00:00:00 1970");
  EXPECT_NE(state.password, "k");
  expand(own);
  EXPECT_EQ(list.state_of(handle, 0), 1);
  EXPECT_EQ(list.unlock(handle, "k"), 1);
}

TEST_F(CollapsedArea, UnlockingABarNeedsItsText) {
  lock_collapsed(state, "right", 0);
  EXPECT_EQ(unlock_collapsed(state, "wrong"), 0);
  EXPECT_EQ(state.locked, 1);
  EXPECT_EQ(unlock_collapsed(state, "right"), 1);
  EXPECT_EQ(state.locked, 0);
  EXPECT_EQ(state.password, "");
  EXPECT_EQ(state.time_stamp, "");
}

TEST_F(CollapsedArea, AnUnknownAreaDoesNotCollapse) {
  EXPECT_EQ(collapse_area(list, 42, &bar, state, {0, 0}, {1, 1}), 0);
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
