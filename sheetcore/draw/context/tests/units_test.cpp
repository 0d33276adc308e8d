#include "draw/units.h"

#include <gtest/gtest.h>

namespace {

TEST(Units, LogicalToDeviceAt96Dots) {
  struct Case {
    int32_t mode;
    DEVPOINT in, out;
  } cases[] = {
      {MM_HIMETRIC, {2540, -2540}, {96, 96}}, {MM_LOMETRIC, {254, 254}, {96, -96}},
      {MM_HIENGLISH, {1000, 0}, {96, 0}},     {MM_TWIPS, {1440, -720}, {96, 48}},
      {MM_TEXT, {5, 7}, {5, 7}},              {MM_ANISOTROPIC, {5, 7}, {5, 7}},
  };
  for (const Case& c : cases) {
    DEVPOINT p = c.in;
    EXPECT_EQ(logical_to_device(c.mode, 96, 96, &p, 1), 1);
    EXPECT_EQ(p.x, c.out.x) << c.mode;
    EXPECT_EQ(p.y, c.out.y) << c.mode;
    EXPECT_EQ(device_to_logical(c.mode, 96, 96, &p, 1), 1);
    EXPECT_EQ(p.x, c.in.x) << c.mode;
    EXPECT_EQ(p.y, c.in.y) << c.mode;
  }
}

TEST(Units, FailuresLeaveZero) {
  DEVPOINT p{10, 10};
  EXPECT_EQ(logical_to_device(MM_HIMETRIC, 0, 96, &p, 1), 0);
  DEVPOINT big{INT32_MAX, 0};
  EXPECT_EQ(device_to_logical(MM_HIMETRIC, 96, 96, &big, 1), 0);
  DEVPOINT minus_one{-1, 0};  // -1 as a true result is no overflow
  EXPECT_EQ(logical_to_device(MM_TEXT, 96, 96, &minus_one, 1), 1);
  EXPECT_EQ(MulDiv(7, 600, 96), 44);
  EXPECT_EQ(MulDiv(-7, 600, 96), -44);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(Units, ScreenPixelsToHimetric) {
  int32_t x = 96, y = -48;
  screen_pixels_to_himetric(&x, &y);
  EXPECT_EQ(x, 2540);
  EXPECT_EQ(y, -1270);
}

}  // namespace
