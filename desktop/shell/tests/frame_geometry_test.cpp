#include <gtest/gtest.h>

#include "desktop/frame_geometry.h"

namespace {

desk::ScreenMetrics screen_1280() {
  desk::ScreenMetrics m;
  m.screen = QSize(1280, 1024);
  m.available = QRect(0, 0, 1280, 984);
  m.frame = QMargins(1, 20, 1, 1);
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

TEST(FramePlacement, DefaultIsSixAndAQuarterInchesWideCentredAndWithItsFrameOnTheScreen) {
  const desk::ScreenMetrics m = screen_1280();
  const QRect r = desk::default_placement(m);
  EXPECT_EQ(r.width(), 600 + 2 * 4 + 16);
  EXPECT_EQ(r.height(), 984 - 21);
  EXPECT_EQ(r.top(), 20);
  EXPECT_EQ(r.left(), 1 + (1278 - r.width()) / 2);
  // Panels at the top and left, a dense screen (192 dots per inch, as at twice the scale), a
  // screen too small for six inches: the frame, title bar included, stays inside the area.
  struct Case {
    QRect available;
    int dpi;
  };
  for (const Case& c : {Case{QRect(0, 0, 800, 500), 192}, Case{QRect(0, 30, 1600, 970), 96},
                        Case{QRect(60, 0, 1540, 1000), 192}, Case{QRect(0, 0, 400, 300), 96}}) {
    desk::ScreenMetrics small = m;
    small.screen = QSize(c.available.right() + 1, c.available.bottom() + 1);
    small.available = c.available;
    small.dots_per_inch = c.dpi;
    const QRect placed = desk::default_placement(small);
    EXPECT_TRUE(c.available.contains(placed.marginsAdded(small.frame)))
        << c.available.x() << "," << c.available.y() << " " << c.available.width() << "x" << c.available.height()
        << ": " << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
  }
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
