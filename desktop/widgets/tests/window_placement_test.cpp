// Top-level windows placed on the screen with their frames: kept inside the available area,
// and a second window beside a first.
#include <gtest/gtest.h>

#include "desktop/window_placement.h"

namespace {

TEST(WindowPlacement, AWindowOffTheScreenIsMovedBackAndShrunkToFit) {
  const QRect available(0, 0, 1600, 1000);
  const QMargins frame(1, 20, 1, 1);
  struct Case {
    QRect window;
    QSize minimum;
    QRect kept;
  } cases[] = {
      {QRect(489, -12, 622, 992), {}, QRect(489, 20, 622, 979)},     // the title bar above the screen
      {QRect(1200, 100, 600, 500), {}, QRect(999, 100, 600, 500)},   // off the right edge
      {QRect(100, 100, 600, 500), {}, QRect(100, 100, 600, 500)},    // already inside: unchanged
      {QRect(0, 0, 2800, 1960), {}, QRect(1, 20, 1598, 979)},        // larger than the screen
      {QRect(0, 0, 2800, 1960), QSize(1700, 300), QRect(1, 20, 1700, 979)},  // no narrower than it can be
  };
  for (const Case& c : cases)
    EXPECT_EQ(desk::kept_on_screen(c.window, frame, available, c.minimum), c.kept)
        << c.window.x() << "," << c.window.y() << " " << c.window.width() << "x" << c.window.height();
}

TEST(WindowPlacement, ASecondWindowStandsBesideTheFirstAndNeverOverIt) {
  const QMargins frame(1, 20, 1, 1);
  struct Case {
    QRect available;
    QRect owner;
    QSize wanted;
    bool owner_moves;
  } cases[] = {
      {QRect(0, 0, 1600, 1000), QRect(489, 20, 622, 979), QSize(760, 620), false},   // room on the right
      {QRect(0, 0, 1600, 1000), QRect(900, 20, 622, 979), QSize(760, 620), false},   // more room on the left
      {QRect(0, 0, 800, 500), QRect(1, 20, 798, 479), QSize(1520, 1240), true},      // none: the owner narrows
      {QRect(0, 40, 1280, 984), QRect(300, 60, 624, 900), QSize(2000, 2000), false},  // larger than the screen
  };
  for (const Case& c : cases) {
    const desk::SideBySide placed = desk::side_by_side(c.owner, c.wanted, frame, c.available, 320);
    const QRect owner = placed.owner.marginsAdded(frame), beside = placed.beside.marginsAdded(frame);
    SCOPED_TRACE(testing::Message() << c.owner.x() << "," << c.owner.y() << " in " << c.available.width() << "x"
                                    << c.available.height());
    EXPECT_FALSE(owner.intersects(beside));
    EXPECT_TRUE(c.available.contains(beside));
    EXPECT_TRUE(c.available.contains(owner));
    EXPECT_GE(placed.beside.width(), std::min(320, c.wanted.width()));
    EXPECT_LE(placed.beside.width(), c.wanted.width());
    EXPECT_EQ(placed.owner != c.owner, c.owner_moves);
  }
}

}  // namespace
