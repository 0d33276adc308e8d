#include "draw/tick_labels.h"

#include <gtest/gtest.h>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw_testing/recording_context.h"

namespace {

TEST(TickLabels, LabelTexts) {
  TickLabelFormat f;
  f.zero_exponent = 3;
  struct Case {
    const char* what;
    double value;
    const char* text;
    bool added;
  } cases[] = {
      {"zero", 0.0, "x", false},
      {"tiny negative", -0.0001, "x", false},
      {"negative", -2.5, "x-2.5", true},
      {"fraction", 0.5, "x0.5", true},
      {"large", 1e10, "x1\x1b" "10[10]", true},
  };
  for (const Case& c : cases) {
    std::string buffer = "x";
    EXPECT_EQ(format_tick_label(c.value, buffer, f), c.added) << c.what;
    EXPECT_EQ(buffer, c.text) << c.what;
  }
}

class TickDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    set_font_face_source(make_fixed_face_source({{"Times New Roman", 0, {}}, {"Symbol", SYMBOL_CHARSET, {}}}));
    styles.init_ts_fonts();
    format.font_mapper = &styles;
    gc.set_display_format(&format, false);
    gc.dSetCurrentFont(FONT_VARIABLES);
    gc.clear();
    before = gc.state();
  }
  void TearDown() override {
    EXPECT_EQ(gc.state(), before);
    EXPECT_EQ(format.script_level, 0);
    reset_font_tables();
    reset_default_font_mapper();
  }
  font_style_list styles;
  DisplayFormat format;
  RecordingContext gc;
  RecordingContext::State before{};
};

TEST_F(TickDrawing, ExponentsMeasureTaller) {
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  measure_tick_label(&gc, "25", &w1, &h1);
  measure_tick_label(&gc, "2\x1b" "10[5]", &w2, &h2);
  EXPECT_EQ(w1, 16);
  EXPECT_EQ(h1, 16);
  EXPECT_EQ(h2, 13 + 3 + 8);
  EXPECT_GT(w2, w1);
}

TEST_F(TickDrawing, ExponentIsRaisedAndQuotedBracketsAreText) {
  draw_tick_label(&gc, 100, 10, "2\x1b" "10[5]", false);
  auto texts = gc.of("dspTextOut");
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "2");
  EXPECT_EQ(texts[0].font_id, FONT_CONSTANTS);
  EXPECT_EQ(texts[1].text, ".");
  EXPECT_EQ(texts[1].font_id, FONT_OPERATORS);
  EXPECT_EQ(texts[2].text, "10");
  EXPECT_EQ(texts[3].text, "5");
  EXPECT_EQ(texts[3].args[1], 100 - 8);
  gc.clear();
  draw_tick_label(&gc, 100, 10, "\"a[2]\"", false);
  texts = gc.of("dspTextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "\"a[2]\"");
}

TEST_F(TickDrawing, MinusIsAStroke) {
  draw_tick_label(&gc, 100, 10, "-3", false);
  const auto lines = gc.of("dspLineTo");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].args[0], 18);
  const auto texts = gc.of("dspTextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].args[0], 16);
}

}  // namespace
