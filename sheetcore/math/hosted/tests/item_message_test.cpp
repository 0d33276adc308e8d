#include <gtest/gtest.h>

#include "sheetmath/component_item.h"

namespace {

TEST(ItemMessage, PointsTravelInTheLowAndHighHalves) {
  struct Case {
    shpPoint point;
    intptr_t lparam;
  };
  const Case cases[] = {
      {{0, 0}, 0},
      {{3, 5}, 0x00050003},
      {{-1, 2}, 0x0002FFFF},
      {{7, -2}, static_cast<intptr_t>(0xFFFE0007u)},
      {{-32768, 32767}, 0x7FFF8000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(message_lparam(c.point), c.lparam) << c.point.x << ',' << c.point.y;
    const shpPoint back = message_point(c.lparam);
    EXPECT_EQ(back.x, c.point.x);
    EXPECT_EQ(back.y, c.point.y);
  }
}

TEST(ItemMessage, CoordinatesBeyondSixteenBitsWrap) {
  const shpPoint p = message_point(message_lparam({70000, -70000}));
  EXPECT_EQ(p.x, 70000 - 65536);
  EXPECT_EQ(p.y, -70000 + 65536);
}

}  // namespace
