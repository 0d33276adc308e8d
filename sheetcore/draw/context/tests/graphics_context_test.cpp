#include "draw/graphics_context.h"

#include <gtest/gtest.h>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw_testing/recording_context.h"

namespace {

using Args = std::vector<int32_t>;

// A context with a display format whose font styles come from a fixed face table.
class ContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_font_face_source(make_fixed_face_source({{"Times New Roman", 0, {}}, {"Arial", 0, {}},
                                                 {"Symbol", SYMBOL_CHARSET, {}}}));
    format.font_mapper = &styles;
    styles.init_ts_fonts();
    format.equation_color[0] = 10, format.equation_color[1] = 20, format.equation_color[2] = 30;
    gc.set_display_format(&format, false);
  }
  void TearDown() override {
    reset_font_tables();
    reset_default_font_mapper();
  }
  font_style_list styles;
  DisplayFormat format;
  RecordingContext gc;
};

TEST(GraphicsContextBox, ThickPensCloseTheCorners) {
  struct Case {
    int weight;
    int filled;
    const char* op;
    Args points;
  } cases[] = {
      {1, 0, "dspPolyline", {10, 10, 20, 10, 20, 20, 10, 20, 10, 10}},
      {2, 0, "dspPolyline", {9, 10, 20, 10, 20, 20, 10, 20, 10, 9}},
      {1, 1, "dspPolygon", {10, 10, 20, 10, 20, 20, 10, 20, 10, 10}},
      {2, 1, "dspPolygon", {9, 10, 20, 10, 20, 20, 10, 20, 10, 9}},
  };
  for (const Case& c : cases) {
    RecordingContext gc;
    RecordingPen pen(PEN_SOLID, c.weight, {0, 0, 0});
    gc.dspSelectPen(&pen);
    gc.dspBox(10, 10, 20, 20, c.filled);
    ASSERT_EQ(gc.ops.size(), 1u) << c.weight;
    EXPECT_EQ(gc.ops[0].op, c.op);
    EXPECT_EQ(gc.ops[0].args, c.points) << "weight " << c.weight << " filled " << c.filled;
  }
}

TEST(GraphicsContextClip, ClipBoxPassesTopLeftBottomRight) {
  RecordingContext gc;
  gc.dClipBox(shpRect(1, 2, 3, 4));
  gc.dUnclipBox();
  ASSERT_EQ(gc.ops.size(), 2u);
  EXPECT_EQ(gc.ops[0].args, (Args{2, 1, 4, 3, 0}));
  EXPECT_EQ(gc.ops[1].args, (Args{0}));
}

TEST(GraphicsContextOrigins, ChildDrawsRelativeToItsCorner) {
  RecordingContext gc;
  gc.dspSetWindowOrg(5, 7);
  const shpRect saved = gc.prepare_offset_for_child(shpRect(100, 50, 180, 90));
  EXPECT_EQ(saved, shpRect(5, 7, 0, 0));
  EXPECT_EQ(gc.dspGetWindowOrg(), shpPoint(-95, -43));
  // The child's (0, 0) lands where the parent's (100, 50) lands.
  EXPECT_EQ(gc.TranslateX(0), 100 - 5);
  EXPECT_EQ(gc.TranslateY(0), 50 - 7);
  gc.unprepare_offset_for_child(saved);
  EXPECT_EQ(gc.dspGetWindowOrg(), shpPoint(5, 7));
}

TEST(GraphicsContextHandles, EveryHandleBitGetsABox) {
  RecordingContext gc;
  gc.dspSizeHandles(shpRect(0, 0, 100, 50), HANDLE_BOTTOM_RIGHT | HANDLE_TOP_LEFT, 4, 1);
  const auto boxes = gc.of("dspPolygon");
  ASSERT_EQ(boxes.size(), 2u);
  const shpRect br = shpRect(0, 0, 100, 50).GetSizeHandle(HANDLE_BOTTOM_RIGHT, 4);
  EXPECT_EQ(boxes[0].args[0], br.left());
  EXPECT_EQ(boxes[0].args[1], br.top());
}

TEST(GraphicsContextLines, LineIsMoveThenLine) {
  RecordingContext gc;
  gc.dspLine(shpPoint(1, 2), shpPoint(3, 4));
  ASSERT_EQ(gc.ops.size(), 2u);
  EXPECT_EQ(gc.ops[0].op, "dspMoveTo");
  EXPECT_EQ(gc.ops[1].op, "dspLineTo");
  EXPECT_EQ(gc.ops[1].args, (Args{3, 4}));
}

TEST(GraphicsContextCopies, ACopyNeverOwnsTheSharedFormat) {
  // Under ASan a second delete of the format would fail this test.
  auto* owning = new RecordingContext;
  owning->set_display_format(new DisplayFormat, true);
  {
    RecordingContext copy(*owning);
    EXPECT_EQ(copy.get_display_format(), owning->get_display_format());
    EXPECT_FALSE(copy.owns_display_format());
    RecordingContext assigned;
    assigned.set_display_format(new DisplayFormat, true);
    static_cast<dspIC&>(assigned) = *owning;
    EXPECT_FALSE(assigned.owns_display_format());
  }
  EXPECT_TRUE(owning->owns_display_format());
  delete_graphics_context(owning);
  delete_graphics_context(nullptr);
}

TEST(GraphicsContextCopies, AssignmentCopiesOnlyTheOrigins) {
  RecordingContext a, b;
  a.dspSetWindowOrg(3, 4);
  a.dspSetViewportOrg(5, 6);
  a.dSetAnnotating();
  b = a;
  EXPECT_EQ(b.dspGetWindowOrg(), shpPoint(3, 4));
  EXPECT_EQ(b.dspGetViewportOrg(), shpPoint(5, 6));
  EXPECT_FALSE(b.annotating());
}

TEST_F(ContextTest, CurrentFontSetsTheStyleColour) {
  struct Case {
    int color_id;
    tsryRGBcolor expected;
  } cases[] = {
      {-1, {10, 20, 30}}, {1, {10, 20, 30}},   {17, {10, 20, 30}},     {2, {128, 0, 0}},
      {9, {192, 192, 192}}, {13, {0, 0, 255}}, {16, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    styles[FONT_CONSTANTS].color_id = c.color_id;
    gc.dspSetTextColor({1, 1, 1});
    EXPECT_NE(gc.dSetCurrentFont(FONT_CONSTANTS), nullptr);
    EXPECT_EQ(gc.current_text_color(), c.expected) << c.color_id;
    EXPECT_EQ(gc.dGetCurrentFont(), FONT_CONSTANTS);
  }
  format.keep_text_color = 1;
  styles[FONT_CONSTANTS].color_id = 2;
  gc.dspSetTextColor({1, 1, 1});
  gc.dSetCurrentFont(FONT_CONSTANTS);
  EXPECT_EQ(gc.current_text_color(), tsryRGBcolor(1, 1, 1));
}

TEST_F(ContextTest, InactiveAndNumericalFormat) {
  EXPECT_TRUE(gc.inactive());
  format.cursor_flag = 1;
  EXPECT_FALSE(gc.inactive());
  NumericalFormat changed = format.numerical_format;
  const NumericalFormat before = gc.SetNumericalFormat(changed);
  (void)before;
  RecordingContext bare;
  EXPECT_TRUE(bare.inactive());
  EXPECT_EQ(bare.dSetCurrentFont(FONT_CONSTANTS), nullptr);
}

}  // namespace
