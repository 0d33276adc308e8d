#include "sheetcore/lock_box_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetcore/area_password.h"
#include "sheetcore/region_kinds.h"

namespace {

// Three areas: 100-200 locked with a password, 300-400 unlocked, 500-600 locked without one.
class Areas : public ::testing::Test {
 protected:
  void SetUp() override {
    a = list.add_area({0, 100}, {8000, 200});
    b = list.add_area({0, 300}, {8000, 400});
    c = list.add_area({0, 500}, {8000, 600});
    list.set_markers(a, 1, &start);
    list.set_markers(a, 0, &end);
    list.lock(a, scramble_area_password("open sesame"), 1);
    list.lock(c, "", 0);
  }
  LockBoxList list;
  Lock start, end;
  int a = 0, b = 0, c = 0;
};

TEST_F(Areas, HandlesAreIssuedInOrderAndMarkersBecomePartners) {
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(start.partner(), &end);
  EXPECT_EQ(end.partner(), &start);
  EXPECT_EQ(list.handle_of(&end), a);
  EXPECT_EQ(list.find_by_handle(9), nullptr);
  EXPECT_EQ(list.set_corner(9, 0, 0, 1), 0);
}

TEST_F(Areas, QueriesIncludeTheEdges) {
  struct Case {
    int32_t y;
    int state;
    int locked_flag0;
    int locked_flag1;
  } cases[] = {{99, 3, 0, 0}, {100, 2, 1, 1}, {200, 2, 1, 1}, {300, 1, 0, 0},
               {400, 1, 0, 0}, {450, 3, 0, 0}, {600, 2, 1, 0}};
  for (const Case& k : cases) {
    EXPECT_EQ(list.area_state_at(10, k.y), k.state) << k.y;
    EXPECT_EQ(list.locked_at({10, k.y}, 0), k.locked_flag0) << k.y;
    EXPECT_EQ(list.locked_at({10, k.y}, 1), k.locked_flag1) << k.y;
  }
  EXPECT_EQ(list.state_of(b, 1), 0);
  EXPECT_EQ(list.next_top_below(300, 1), 300);
  EXPECT_EQ(list.next_top_below(300, 0), 500);
  EXPECT_EQ(list.next_top_below(601, 1), 0);
  EXPECT_EQ(list.prev_bottom_above(400, 1), 400);
  EXPECT_EQ(list.prev_bottom_above(400, 0), 200);
  EXPECT_EQ(list.prev_bottom_above(99, 1), 0);
}

TEST_F(Areas, OverlapWithALockedAreaCountsEdgesAndTheOffset) {
  EXPECT_EQ(list.overlaps_locked({shpBox(0, 200, 10, 210, 0, 0)}, {0, 0}), 1);
  EXPECT_EQ(list.overlaps_locked({shpBox(0, 201, 10, 299, 0, 0)}, {0, 0}), 0);
  EXPECT_EQ(list.overlaps_locked({shpBox(0, 201, 10, 299, 0, 0)}, {0, -50}), 1);
  EXPECT_EQ(list.overlaps_locked({shpBox(0, 300, 10, 400, 0, 0)}, {0, 0}), 0);
}

TEST_F(Areas, ShiftingMovesOnlyTheAreasBelow) {
  list.shift_below(50, 300);
  EXPECT_EQ(list.find_by_handle(a)->top, 100);
  EXPECT_EQ(list.find_by_handle(b)->top, 300);
  EXPECT_EQ(list.find_by_handle(c)->top, 550);
  EXPECT_EQ(list.find_by_handle(c)->bottom, 650);
}

TEST_F(Areas, UnlockingNeedsTheSameTextAndClearsTheArea) {
  EXPECT_EQ(list.protected_count(), 1);
  EXPECT_TRUE(start.locked());
  EXPECT_EQ(end.password(), scramble_area_password("open sesame"));
  EXPECT_NE(end.password(), "open sesame");
  EXPECT_FALSE(list.find_by_handle(a)->time_stamp.empty());
  EXPECT_EQ(list.unlock(a, "open sesamE"), 0);
  EXPECT_EQ(list.unlock(a, ""), 0);
  EXPECT_EQ(list.state_of(a, 0), 1);
  EXPECT_EQ(list.unlock(a, "open sesame"), 1);
  EXPECT_EQ(list.state_of(a, 0), 0);
  EXPECT_FALSE(start.locked());
  EXPECT_FALSE(end.locked());
  EXPECT_EQ(start.password(), "");
  EXPECT_EQ(list.find_by_handle(a)->time_stamp, "");
  EXPECT_EQ(list.protected_count(), 0);
}

TEST_F(Areas, AnAreaLockedWithoutPasswordUnlocksWithAnEmptyTextAndCountsNoProtection) {
  EXPECT_EQ(list.find_by_handle(c)->protected_area, 0);
  EXPECT_EQ(list.unlock(c, "x"), 0);
  EXPECT_EQ(list.unlock(c, ""), 1);
  EXPECT_EQ(list.protected_count(), 1);
}

TEST_F(Areas, AStampIsKeptUntilUnlocking) {
  list.set_time_stamp(a, "later");
  EXPECT_NE(list.find_by_handle(a)->time_stamp, "later");
  list.set_time_stamp(b, "first");
  list.set_time_stamp(b, "second");
  EXPECT_EQ(list.find_by_handle(b)->time_stamp, "first");
}

TEST_F(Areas, ACollapsedAreaKeepsItsPasswordAndRefusesNewStampsAndPasswords) {
  CollapseBar bar;
  list.set_collapse_bar(a, &bar);
  EXPECT_EQ(list.set_password(a, "other"), 0);
  EXPECT_EQ(list.set_time_stamp(a, ""), 0);
  EXPECT_EQ(list.get_password(a), scramble_area_password("open sesame"));
  EXPECT_EQ(list.handle_of(&bar), a);
  EXPECT_EQ(list.protected_count(), 1);
  list.remove_for_region(a);
  EXPECT_EQ(list.protected_count(), 0);
  EXPECT_EQ(list.find_by_handle(a), nullptr);
  EXPECT_EQ(list.area_state_at(0, 150), 3);
  EXPECT_EQ(list.get_password(a), "");
}

}  // namespace
