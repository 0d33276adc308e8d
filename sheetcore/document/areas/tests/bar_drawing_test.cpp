#include "sheetcore/bar_drawing.h"

#include <gtest/gtest.h>

namespace {

BarLook look(bool icon, bool name, bool stamp, bool locked) {
  BarLook l;
  l.icon_width = 16;
  l.height = 9;
  l.show_icon = icon;
  l.show_name = name;
  l.show_time_stamp = stamp;
  l.locked = locked;
  l.name = "Setup";
  l.time_stamp = "Mon Dec 14 10:00:00 2026";
  return l;
}

TEST(BarDrawing, TextShowsNameAndStampOnlyAsAskedAndWhileLocked) {
  struct Case {
    bool name, stamp, locked;
    const char* text;
  } cases[] = {
      {false, false, true, ""},
      {true, false, false, "Setup"},
      {false, true, false, ""},
      {false, true, true, "Mon Dec 14 10:00:00 2026"},
      {true, true, true, "Setup - Mon Dec 14 10:00:00 2026"},
      {true, true, false, "Setup"},
  };
  for (const Case& c : cases) EXPECT_EQ(bar_text(look(true, c.name, c.stamp, c.locked)), c.text);
  BarLook nameless = look(true, true, false, false);
  nameless.name.clear();
  EXPECT_EQ(bar_text(nameless), "");
}

TEST(BarDrawing, MarkersPutTheirLineOnTheirOwnEdge) {
  const BarDrawing start = marker_drawing(look(false, true, false, false), true);
  EXPECT_EQ(start.text_x, 3);
  EXPECT_EQ(start.line_x0, 1);
  EXPECT_EQ(start.line_y, 0);
  EXPECT_EQ(start.baseline_y, 7);
  const BarDrawing end = marker_drawing(look(true, false, false, false), false);
  EXPECT_EQ(end.text_x, 19);
  EXPECT_EQ(end.line_x0, 17);
  EXPECT_EQ(end.line_y, 9);
}

TEST(BarDrawing, ACollapseBarLineStartsAfterItsTextThroughTheMiddle) {
  const BarDrawing plain = collapse_bar_drawing(look(true, false, false, true), 40);
  EXPECT_TRUE(plain.text.empty());
  EXPECT_EQ(plain.line_x0, 17);
  EXPECT_EQ(plain.line_y, 4);
  const BarDrawing named = collapse_bar_drawing(look(true, true, false, false), 40);
  EXPECT_EQ(named.line_x0, 16 + 40 + 5 + 1);
}

TEST(BarDrawing, BarsAreKeptAtTheLeftMargin) {
  const shpBox box = at_left_margin(shpBox(120, 30, 8200, 38, 130, 34));
  EXPECT_EQ(box.left(), 0);
  EXPECT_EQ(box.alignPtX(), 0);
  EXPECT_EQ(box.top(), 30);
  EXPECT_EQ(box.right(), 8200);
  EXPECT_EQ(box.alignPtY(), 34);
}

}  // namespace
