#include <gtest/gtest.h>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/graphics_context.h"
#include "draw/name_metrics.h"
#include "draw_testing/recording_context.h"

namespace {

using Args = std::vector<int32_t>;

GLYPHMETRICS glyph(uint32_t height, int32_t origin_y) {
  GLYPHMETRICS g;
  g.gmBlackBoxX = 6;
  g.gmBlackBoxY = height;
  g.gmptGlyphOriginY = origin_y;
  return g;
}

// A context with font styles and the bracket pieces: top 10 high (origin 9), extension 8
// (origin 7), bottom 10 (origin 2).
class MathDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_font_face_source(make_fixed_face_source({{"Times New Roman", 0, {}}, {"Arial", 0, {}},
                                                 {"Symbol", SYMBOL_CHARSET, {}}}));
    format.font_mapper = &styles;
    styles.init_ts_fonts();
    gc.set_display_format(&format, false);
    gc.dSetCurrentFont(FONT_VARIABLES);
    for (unsigned first : {230u, 233u, 246u, 249u}) {
      gc.glyphs[first] = glyph(10, 9);
      gc.glyphs[first + 1] = glyph(8, 7);
      gc.glyphs[first + 2] = glyph(10, 2);
    }
    gc.glyphs['('] = glyph(20, 16);
    gc.clear();
    before = gc.state();
  }
  void TearDown() override {
    EXPECT_EQ(gc.state(), before) << "the routine left the context changed";
    EXPECT_EQ(gc.live_fonts(), 0);
    EXPECT_EQ(gc.live_pens(), 0);
    reset_font_tables();
    reset_default_font_mapper();
  }
  std::vector<RecordedOp> texts() const { return gc.of("dspTextOut"); }

  font_style_list styles;
  DisplayFormat format;
  RecordingContext gc;
  RecordingContext::State before{};
};

TEST_F(MathDrawingTest, StrokeWeights) {
  struct Case {
    int wanted;
    int current;
    int drawn;
  } cases[] = {{3, 1, 2}, {2, 2, 1}, {1, 2, 1}, {0, 1, 0}, {-4, 1, 0}, {1, 1, 1}};
  for (const Case& c : cases) {
    RecordingPen pen(PEN_SOLID, c.current, {1, 2, 3});
    tsPen* previous = gc.dspSelectPen(&pen);
    gc.clear();
    gc.q_stroke({0, 0}, {5, 5}, c.wanted);
    const auto lines = gc.of("dspLineTo");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen_weight, c.drawn) << "weight " << c.wanted;
    EXPECT_EQ(gc.CurrentPenWeight(), c.current);
    gc.dspSelectPen(previous);
  }
}

TEST_F(MathDrawingTest, StrokeWithADashedPenDrawsSolid) {
  RecordingPen pen(PEN_DASH, 1, {1, 2, 3});
  tsPen* previous = gc.dspSelectPen(&pen);
  gc.q_stroke({0, 0}, {5, 5}, 1);
  EXPECT_EQ(gc.of("dspLineTo").at(0).pen_style, PEN_SOLID);
  gc.dspSelectPen(previous);
}

TEST_F(MathDrawingTest, OperatorTextInTheOperatorStyle) {
  gc.q_op_str(3, 4, "+");
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].font_id, FONT_OPERATORS);
  EXPECT_EQ(texts()[0].args, (Args{3, 4}));
}

// g = box height - 10 - 10 with the enlarged font's pieces.
TEST_F(MathDrawingTest, ParenthesesFromPieces) {
  struct Case {
    int height;
    int extensions;
  } cases[] = {{20, 0}, {21, 1}, {26, 1}, {27, 2}, {60, 6}};
  for (const Case& c : cases) {
    gc.clear();
    const shpRect box(100, 0, 140, c.height);
    gc.draw_big_parens(box, true);
    const auto t = texts();
    ASSERT_EQ(static_cast<int>(t.size()), 2 * (2 + c.extensions)) << c.height;
    const int g = c.height - 20;
    // Left: top piece at the top edge, extensions centred on the gap, bottom piece.
    EXPECT_EQ(t[0].text, "\xE6");
    EXPECT_EQ(t[0].args, (Args{100, 9}));
    for (int i = 0; i < c.extensions; ++i) {
      EXPECT_EQ(t[1 + i].text, "\xE7");
      EXPECT_EQ(t[1 + i].args[1], 9 + 7 - (c.extensions * 8 - g) / 2 + 8 * i);
      EXPECT_EQ(t[1 + i].clip_depth, 1);
    }
    EXPECT_EQ(t[1 + c.extensions].text, "\xE8");
    EXPECT_EQ(t[1 + c.extensions].args, (Args{100, c.height - 8 + 7}));
    // Right: pieces 246-248 right-aligned at the right edge.
    const RecordedOp& right_top = t[2 + c.extensions];
    EXPECT_EQ(right_top.text, "\xF6");
    EXPECT_EQ(right_top.args[0], 140);
    EXPECT_EQ(right_top.align, TA_BASELINE | TA_RIGHT);
    // The pieces are drawn in a Symbol font three pixels taller, then deleted.
    EXPECT_EQ(t[0].font_height, -(16 + 3));
    EXPECT_EQ(t[0].clip_depth, 0);
    EXPECT_TRUE(gc.of("dClipRegion").size() == (c.extensions ? 2u : 0u));
  }
}

TEST_F(MathDrawingTest, ShortBoxGetsScaledParenthesesWithoutAStroke) {
  const shpRect box(100, 0, 140, 19);
  gc.draw_big_parens(box, true);
  EXPECT_TRUE(gc.of("dspLineTo").empty());
  EXPECT_TRUE(gc.of("dspPolyline").empty());
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "(");
  // m = 9.5, d = 20 - 16.
  EXPECT_EQ(t[0].args, (Args{100, 14}));
  EXPECT_EQ(t[1].text, ")");
  EXPECT_EQ(t[1].args, (Args{140 - 8, 13}));
  // h = 19: -|floor(19 x 1.0947 + 0.593 + 0.5)| = -21.
  EXPECT_EQ(t[0].font_height, -21);
}

TEST_F(MathDrawingTest, ShortSquareBracketsClipEachHalf) {
  gc.draw_big_square_parens(shpRect(0, 0, 30, 16), false);
  const auto clips = gc.of("dClipRegion");
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].args, (Args{0, 0, 8, 30, 0}));
  EXPECT_EQ(clips[1].args, (Args{8, 0, 16, 30, 0}));
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "\xE9");
  EXPECT_EQ(t[1].text, "\xEB");
}

TEST_F(MathDrawingTest, EscapedRunsDrawInTheSymbolStyle) {
  const int width = gc.draw_name(10, 20, "x\\a\\bc");
  const auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].text, "x");
  EXPECT_EQ(t[0].font_id, FONT_VARIABLES);
  EXPECT_EQ(t[1].text, "ab");
  EXPECT_EQ(t[1].font_id, FONT_SYMBOLS);
  EXPECT_EQ(t[1].args, (Args{18, 20}));
  EXPECT_EQ(t[2].text, "c");
  EXPECT_EQ(t[2].font_id, FONT_VARIABLES);
  EXPECT_EQ(t[2].args, (Args{34, 20}));
  EXPECT_EQ(width, 4 * 8);
  EXPECT_EQ(gc.name_width_and_draw("x\\a\\bc", false, 0, 0), width);
  EXPECT_EQ(gc.name_width_and_draw("ab\\", false, 0, 0), 16);
}

TEST_F(MathDrawingTest, NameWidthsAndCaretPositions) {
  struct Case {
    int count;
    const char* name;
    int width;
  } widths[] = {{NAME_WHOLE, "x\\a\\bc", 32}, {NAME_NOTHING, "abc", 0}, {2, "x\\a\\bc", 16},
                {0, "abc", 0},                 {NAME_WHOLE, "", 0}};
  for (const Case& c : widths)
    EXPECT_EQ(measure_name_width(&gc, c.count, c.name, FONT_VARIABLES, 0), c.width) << c.name << c.count;

  struct Caret {
    int offset;
    int position;
  } carets[] = {{0, NAME_NOTHING}, {-3, NAME_NOTHING}, {3, 0}, {4, 0}, {5, 1}, {12, 1}, {13, 2}, {99, 4}};
  for (const Caret& c : carets)
    EXPECT_EQ(name_pixel_to_char(&gc, c.offset, "x\\a\\bc", FONT_VARIABLES, 0), c.position) << c.offset;
}

TEST_F(MathDrawingTest, OverhangsComeFromTheEndCharacters) {
  gc.metrics.abc_a = 1;
  gc.metrics.abc_c = -2;
  int left = 0, right = 0;
  measure_name_width(&gc, NAME_WHOLE, "\\ax", FONT_VARIABLES, 0, &left, &right);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, -2);
}

TEST_F(MathDrawingTest, ScriptLevelIsRestoredAfterMeasuring) {
  format.script_level = 0;
  measure_name_width(&gc, NAME_WHOLE, "abc", FONT_VARIABLES, 2);
  EXPECT_EQ(format.script_level, 0);
}

TEST_F(MathDrawingTest, VerticalMetricsTakeTheLargerOfBothStyles) {
  int a = -1, d = -1;
  EXPECT_EQ(name_vertical_metrics(&gc, "", &a, &d), 0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(name_vertical_metrics(&gc, "x\\a", &a, &d), 16);
  EXPECT_EQ(a, 13);
  EXPECT_EQ(d, 3);
}

}  // namespace
