#include "sheetcore/displayable_bitmap.h"

#include <gtest/gtest.h>

#include "bitmaps/dibitmap.h"
#include "draw_testing/recording_context.h"

namespace {

TEST(DisplayableBitmap, BoxCentredOnTheBaselineAndDrawnFromACopy) {
  struct Case {
    uint32_t w, h;
    int32_t top, bottom;
  };
  for (const Case c : {Case{10, 7, -3, 4}, Case{4, 8, -4, 4}, Case{1, 1, 0, 1}}) {
    auto source = std::make_unique<ts_dibitmap>();
    ASSERT_TRUE(source->create24(c.w, c.h));
    DisplayableBitmap node(source.get());
    source.reset();  // the node keeps its own copy
    const shpBox b = node.getBox();
    EXPECT_EQ(b.left(), 0);
    EXPECT_EQ(b.right(), static_cast<int32_t>(c.w));
    EXPECT_EQ(b.top(), c.top);
    EXPECT_EQ(b.bottom(), c.bottom);
    ASSERT_NE(node.picture(), nullptr);
    EXPECT_EQ(node.picture()->Extents(), (shpPoint{static_cast<int32_t>(c.w), static_cast<int32_t>(c.h)}));
    RecordingContext gc;
    node.show(&gc);
    ASSERT_EQ(gc.of("draw_dibitmap").size(), 1u);
    EXPECT_EQ(gc.of("draw_dibitmap")[0].args, (std::vector<int32_t>{0, c.top}));
    RecordingContext printer;
    printer.printer = true;
    node.show(&printer);
    EXPECT_TRUE(printer.of("draw_dibitmap").empty());
  }
}

TEST(DisplayableBitmap, NoBitmapDrawsNothing) {
  ts_dibitmap empty;
  for (const ts_dibitmap* b : {static_cast<const ts_dibitmap*>(nullptr), static_cast<const ts_dibitmap*>(&empty)}) {
    DisplayableBitmap node(b);
    EXPECT_EQ(node.picture(), nullptr);
    RecordingContext gc;
    node.show(&gc);
    EXPECT_TRUE(gc.ops.empty());
  }
  EXPECT_STREQ(DisplayableBitmap(nullptr).getType(), "DisplayableBitmap");
}

}  // namespace
