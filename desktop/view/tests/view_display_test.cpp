#include <gtest/gtest.h>

#include "desktop/view_display.h"

namespace desk {
namespace {

TEST(ScrollThumbPosition, FollowsTheVisibleSpan) {
  struct Case {
    int32_t total, start, end;
    int position;
  } const cases[] = {
      {1000, 0, 200, 0},      // range 900, at the top
      {1000, 450, 650, 500},  // 450 * 1000 / 900
      {1000, 900, 1100, 1000},  // start beyond the range: the end
      {1000, 100, 1900, 100},   // a span larger than the sheet: range is the whole sheet
      {0, 0, 0, 0},             // empty worksheet at the top
      {0, 10, 20, 1000},        // empty worksheet scrolled away
      {640000, 320000, 321000, 500},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scroll_thumb_position(c.total, c.start, c.end), c.position) << c.total << " " << c.start << " " << c.end;
  }
}

TEST(GridUnit, IsATwelfthOfAnInch) {
  EXPECT_EQ(grid_unit(96), 8);
  EXPECT_EQ(grid_unit(120), 10);
  EXPECT_EQ(grid_unit(144), 12);
  EXPECT_EQ(grid_unit(0), 1);  // a screen that reports nothing still has a grid
}

TEST(ClampZoom, KeepsTheViewsLimits) {
  EXPECT_EQ(clamp_zoom(10), kMinZoom);
  EXPECT_EQ(clamp_zoom(150), 150);
  EXPECT_EQ(clamp_zoom(5000), kMaxZoom);
}

TEST(DocumentExtent, AtLeast100AndWithinTheScreen) {
  struct Case {
    int right, bottom, width, height;
  } const cases[] = {
      {0, 0, 100, 100},          // an empty worksheet
      {300, 50, 300, 100},
      {5000, 5000, 960, 945},    // limited to half the width, 7/8 of the height
  };
  for (const Case& c : cases) {
    const Extent e = document_extent(c.right, c.bottom, 1920, 1080);
    EXPECT_EQ(e.width, c.width) << c.right;
    EXPECT_EQ(e.height, c.height) << c.bottom;
  }
}

TEST(WheelAccumulator, WholeNotchesBecomeSteps) {
  WheelAccumulator wheel;
  // Half a notch waits for the rest.
  EXPECT_EQ(wheel.add(60, false, false).steps, 0);
  EXPECT_EQ(wheel.pending(), 60);
  WheelScroll s = wheel.add(60, false, false);
  EXPECT_EQ(s.steps, -1);  // away from the user scrolls up
  EXPECT_EQ(s.axis, WheelAxis::vertical);
  EXPECT_EQ(s.step, WheelStep::line);
  EXPECT_EQ(wheel.pending(), 0);

  s = wheel.add(-360, true, false);
  EXPECT_EQ(s.steps, 3);
  EXPECT_EQ(s.axis, WheelAxis::horizontal);

  s = wheel.add(-130, false, true);
  EXPECT_EQ(s.steps, 1);
  EXPECT_EQ(s.step, WheelStep::page);
  EXPECT_EQ(wheel.pending(), 0);  // the rest of a turn is dropped once it scrolled
}

TEST(WheelAccumulator, OppositeTurnsCancel) {
  WheelAccumulator wheel;
  EXPECT_EQ(wheel.add(100, false, false).steps, 0);
  EXPECT_EQ(wheel.add(-100, false, false).steps, 0);
  EXPECT_EQ(wheel.pending(), 0);
}

}  // namespace
}  // namespace desk
