#include "sheetcore/colors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expect_rgb(const tsryRGBcolor& c, int r, int g, int b) {
  EXPECT_EQ(c.red(), r);
  EXPECT_EQ(c.green(), g);
  EXPECT_EQ(c.blue(), b);
}

TEST(Colors, CodesAndDefaults) {
  expect_rgb(tsryRGBcolor(), 255, 255, 255);
  const struct {
    tsry_color code;
    int r, g, b;
  } cases[] = {{TSRY_BLACK, 0, 0, 0},       {TSRY_BLUE, 0, 0, 255},      {TSRY_GREEN, 0, 255, 0},
               {TSRY_CYAN, 0, 255, 255},    {TSRY_RED, 255, 0, 0},       {TSRY_MAGENTA, 255, 0, 255},
               {TSRY_BROWN, 128, 64, 0},    {TSRY_WHITE, 255, 255, 255}, {TSRY_DARK_GREEN, 0, 128, 0},
               {TSRY_PALE_YELLOW, 255, 255, 128}, {TSRY_LIGHT_GREY, 192, 192, 192},
               {TSRY_WINDOW_TEXT, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    expect_rgb(tsryRGBcolor(c.code), c.r, c.g, c.b);
  }
  for (tsry_color keep : {TSRY_NO_CHANGE, TSRY_NO_CHANGE_2, static_cast<tsry_color>(99),
                          static_cast<tsry_color>(-1)}) {
    tsryRGBcolor c(1, 2, 3);
    c.init(keep);
    expect_rgb(c, 1, 2, 3);
  }
}

TEST(Colors, PackedComplementDistanceGray) {
  const tsryRGBcolor c(0x123456u);
  expect_rgb(c, 0x56, 0x34, 0x12);
  EXPECT_EQ(c.packed(), 0x123456u);
  expect_rgb(~tsryRGBcolor(0, 128, 255), 255, 127, 0);
  EXPECT_EQ(tsryRGBcolor(0, 0, 0).DistanceToSq(tsryRGBcolor(255, 255, 255)), 3u * 255 * 255);
  tsryRGBcolor g;
  g.GrayScale(0.5);
  expect_rgb(g, 128, 128, 128);
}

TEST(Colors, Hsv) {
  const struct {
    double h, s, v;
    int r, g, b;
  } cases[] = {{1, 1, 1, 255, 13, 0}, {0, 1, 1, 153, 0, 255}, {0.5, 0, 1, 255, 255, 255},
               {0.5, 1, 0.5, 0, 128, 41}};
  for (const auto& c : cases) {
    tsryRGBcolor color(1, 2, 3);
    color.SetFromHSV(c.h, c.s, c.v);
    SCOPED_TRACE(c.h);
    expect_rgb(color, c.r, c.g, c.b);
  }
  tsryRGBcolor far(1, 2, 3);
  far.SetFromHSV(-5, 1, 1);  // sector 27: unchanged
  expect_rgb(far, 1, 2, 3);
  far.SetFromHSV(std::nan(""), 1, 1);
  expect_rgb(far, 1, 2, 3);
}

TEST(Colors, TextForm) {
  tsryRGBcolor c;
  EXPECT_EQ(c.read("300 20 10"), 3);
  expect_rgb(c, 44, 20, 10);
  char text[16];
  c.write(text, sizeof text);
  EXPECT_STREQ(text, "44 20 10");
  EXPECT_EQ(c.read("7 x"), 1);
  expect_rgb(c, 7, 20, 10);
  char tiny[4];
  tsryRGBcolor(255, 255, 255).write(tiny, sizeof tiny);
  EXPECT_STREQ(tiny, "255");
}

}  // namespace
