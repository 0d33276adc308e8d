// A control's filled rectangles on a worksheet picture cover exactly their rectangle, right and
// bottom edges outside, so that runs of a control's picture tile side by side and row under row.
#include <gtest/gtest.h>

#include <memory>

#include "gc_canvas.h"
#include "qtdraw/qt_context.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

TEST(GcCanvasFill, RectanglesCoverExactlyTheirPixels) {
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(20, 12));
  ASSERT_NE(gc, nullptr);  // a white picture
  {
    GcCanvas canvas(*gc);
    canvas.FillRect({2, 3, 8, 5}, kRed);
    canvas.FillRect({8, 3, 12, 5}, kBlue);
    canvas.FillRect({2, 5, 12, 6}, kGreen);
  }
  const struct {
    int x, y;
    uint32_t colour;
  } cases[] = {
      {2, 3, kRed},   {7, 4, kRed},   {8, 3, kBlue},   {11, 4, kBlue},  {2, 5, kGreen}, {11, 5, kGreen},
      {1, 3, kWhite}, {5, 2, kWhite}, {12, 4, kWhite}, {5, 6, kWhite},  {12, 5, kWhite}, {1, 2, kWhite},
  };
  for (const auto& c : cases) EXPECT_EQ(gc->device_pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

}  // namespace
