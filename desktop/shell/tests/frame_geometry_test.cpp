#include <gtest/gtest.h>

#include "desktop/frame_geometry.h"

namespace {

desk::ScreenMetrics screen_1280() {
  desk::ScreenMetrics m;
  m.screen = QSize(1280, 1024);
  m.work_area = QSize(1280, 984);
  m.icon = QSize(32, 32);
  m.dots_per_inch = 96;
  m.frame_border = QSize(4, 4);
  m.scroll_bar_width = 16;
  return m;
}

TEST(FramePlacement, SavedTextReadsBackAndIsCheckedAgainstTheScreen) {
  const desk::ScreenMetrics m = screen_1280();
  const QRect r(100, 50, 700, 600);
  EXPECT_EQ(desk::placement_text(r), QStringLiteral("100,50,800,650"));
  EXPECT_EQ(desk::saved_placement(desk::placement_text(r), m), r);
  struct Case {
    const char* text;
    bool used;
  };
  for (const Case& c : {Case{"1248,0,1900,600", true},    // exactly an icon's width left
                        Case{"1249,0,1900,600", false},   // left edge beyond screen width - icon
                        Case{"0,993,600,1200", false},    // top beyond screen height - icon
                        Case{"10,10,600", false},         // three numbers
                        Case{"10,x,600,500", false},      // not a number
                        Case{"600,10,10,500", false},     // right of its left edge
                        Case{"", false}})
    EXPECT_EQ(desk::saved_placement(QString::fromLatin1(c.text), m).has_value(), c.used) << c.text;
}

TEST(FramePlacement, DefaultIsSixAndAQuarterInchesWideAndCentred) {
  desk::ScreenMetrics m = screen_1280();
  const QRect r = desk::default_placement(m);
  EXPECT_EQ(r.width(), 600 + 2 * 4 + 16);
  EXPECT_EQ(r.height(), 984 - 2 * 4);
  EXPECT_EQ(r.left(), (1280 - r.width()) / 2);
  EXPECT_EQ(r.top(), (1024 - 32 - r.height()) / 2);
  // A narrow screen: at most the work area's width.
  m.screen = m.work_area = QSize(500, 400);
  EXPECT_EQ(desk::default_placement(m).width(), 500);
}

TEST(ChildCascade, FourStepsOfOneCaptionThenTheFirstPlaceAgain) {
  const QSize area(800, 600);
  const int c = 24;
  for (int n = 1; n <= 9; ++n) {
    const int k = (n - 1) % 4;
    const QRect r = desk::cascade_placement(n, c, area);
    EXPECT_EQ(r.topLeft(), QPoint(k * c + c / 3, k * c + c / 3)) << n;
    EXPECT_EQ(r.width(), 800 - (r.left() + c / 2)) << n;
    EXPECT_EQ(r.height(), 600 - (r.top() + c / 2)) << n;
  }
  EXPECT_EQ(desk::cascade_placement(5, c, area), desk::cascade_placement(1, c, area));
}

}  // namespace
