#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "draw/selection_scope.h"
#include "draw_testing/recording_context.h"

namespace {

LOGFONT arial(int32_t height) {
  LOGFONT lf;
  lf.lfHeight = height;
  std::strcpy(lf.lfFaceName, "Arial");
  return lf;
}

TEST(SelectionScope, EachObjectIsSelectedForItsScopeThenThePreviousComesBackAndItIsDeleted) {
  RecordingContext gc;
  SelectedPen outer_pen(&gc, PEN_SOLID, 1, tsryRGBcolor(0, 0, 255));
  const RecordingContext::State before = gc.state();
  {
    SelectedPen pen(&gc, PEN_SOLID, 3, tsryRGBcolor(255, 0, 0));
    SelectedBrush brush(&gc, tsryRGBcolor(0, 255, 0));
    SelectedFont font(&gc, arial(20));
    ASSERT_TRUE(pen.ok() && brush.ok() && font.ok());
    EXPECT_EQ(gc.state().pen, pen.get());
    EXPECT_EQ(gc.CurrentPenWeight(), 3);
    EXPECT_EQ(gc.state().brush, brush.get());
    EXPECT_EQ(gc.current_brush_color(), tsryRGBcolor(0, 255, 0));
    EXPECT_EQ(gc.state().font, font.get());
    EXPECT_EQ(gc.live_pens(), 2);
    EXPECT_EQ(gc.live_brushes(), 1);
    EXPECT_EQ(gc.live_fonts(), 1);
  }
  EXPECT_EQ(gc.state(), before);
  EXPECT_EQ(gc.state().pen, outer_pen.get());
  EXPECT_EQ(gc.live_pens(), 1);
  EXPECT_EQ(gc.live_brushes(), 0);
  EXPECT_EQ(gc.live_fonts(), 0);
}

TEST(SelectionScope, AnExceptionLeavesTheContextAsItWas) {
  RecordingContext gc;
  const RecordingContext::State before = gc.state();
  EXPECT_THROW(
      {
        SelectedPen pen(&gc, PEN_SOLID, 2, tsryRGBcolor(1, 2, 3));
        SelectedFont font(&gc, arial(12));
        throw std::runtime_error("painter failed");
      },
      std::runtime_error);
  EXPECT_EQ(gc.state(), before);
  EXPECT_EQ(gc.live_pens(), 0);
  EXPECT_EQ(gc.live_fonts(), 0);
}

TEST(SelectionScope, WithoutAnObjectNothingIsSelected) {
  RecordingContext gc;
  SelectedPen current(&gc, PEN_SOLID, 4, tsryRGBcolor(9, 9, 9));
  const RecordingContext::State before = gc.state();
  {
    SelectedPen pen(&gc, nullptr);
    SelectedBrush brush(&gc, nullptr);
    SelectedFont font(&gc, static_cast<tsFont*>(nullptr));
    EXPECT_FALSE(pen.ok() || brush.ok() || font.ok());
    EXPECT_EQ(gc.state(), before);
  }
  EXPECT_EQ(gc.state(), before);
  EXPECT_EQ(gc.CurrentPenWeight(), 4);
}

}  // namespace
