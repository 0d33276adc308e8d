#include "paint_fixture.h"
#include "painters.h"

namespace {

using Args = std::vector<int32_t>;

std::string ch(unsigned code) { return std::string(1, static_cast<char>(code)); }

class CalculusPainters : public PaintTest {};

// lim over x -> a: the limit point a at 24..40, the variable x at 0..16, the operand after.
tree* limit(uint32_t word) {
  tree* bind = boxed(nw::BIND, line_box(0, 80), boxed_name("x", line_box(0, 16, 34)), boxed_name("f", line_box(60, 16)));
  return boxed(word, line_box(0, 80), boxed_name("a", line_box(24, 16, 34)), bind);
}

TEST_F(CalculusPainters, LimitsWithTheirOneSidedSigns) {
  struct Case {
    uint32_t word;
    const char* sign;
  } cases[] = {{nw::LIMIT, nullptr}, {nw::LIMITPLUS, "+"}, {nw::LIMITMIN, "-"}};
  format.equation_color[2] = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(node_kind_keyword(kind_of(c.word)));
    gc.clear();
    paint(keep(limit(c.word)));
    const auto t = texts();
    ASSERT_EQ(t.size(), c.sign ? 3u : 2u);
    // "lim" centred over the gap between the limit point's left and the variable's right.
    EXPECT_EQ(t[0].text, "lim");
    EXPECT_EQ(t[0].args, (Args{20, 20}));
    EXPECT_EQ(t[0].align, TA_BASELINE | TA_CENTER);
    EXPECT_EQ(t[0].font_id, FONT_OPERATORS_TEXT);
    EXPECT_EQ(t[0].text_color, tsryRGBcolor(0, 0, 200));
    if (c.sign) {
      EXPECT_EQ(t[1].text, c.sign);
      EXPECT_EQ(t[1].args, (Args{40 + 6, 20 + 9}));  // (3w) / 4 right, (3h) / 5 below
    }
    const RecordedOp& arrow = t.back();
    EXPECT_EQ(arrow.text, ch(0xAE));
    EXPECT_EQ(arrow.args, (Args{16, 34}));  // between x and a, on their common baseline
  }
  EXPECT_EQ(format.script_level, 0);
}

TEST_F(CalculusPainters, BigOperatorFontHeights) {
  struct Case {
    int sign_height;
    int font_height;
  } cases[] = {{25, -28}, {20, -22}, {16, -18}, {40, -45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sign_height);
    gc.clear();
    paint::big_operator_sign(&gc, 0, 0, 30, c.sign_height, true);
    const auto fonts = gc.of("create_font");
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].args[0], c.font_height);
    EXPECT_EQ(fonts[0].text, "Symbol");
    EXPECT_EQ(texts().at(0).text, ch(0xE5));
  }
}

TEST_F(CalculusPainters, SumSignFollowsAWideIndex) {
  // h = 16: the sign is 16 + 9 = 25 high (font -28), its top at 20 + 4 - 16.
  tree* narrow = keep(boxed(nw::SUM, line_box(10, 60), boxed_name("i", line_box(14, 8, 40)), boxed_name("x", line_box(40, 8))));
  paint(narrow);
  EXPECT_EQ(gc.of("create_font").at(0).args[0], -28);
  EXPECT_EQ(texts().at(0).args, (Args{10, 8 + 13}));

  gc.clear();
  tree* wide = keep(boxed(nw::PROD, line_box(10, 60), boxed_name("i", shpBox(10, 27, 60, 43, 35, 40)), boxed_name("x", line_box(40, 8))));
  paint(wide);
  EXPECT_EQ(texts().at(0).text, ch(0xD5));
  EXPECT_EQ(texts().at(0).args, (Args{35 - 13, 8 + 13}));

  gc.clear();
  tree* left_edge = keep(boxed(nw::SUM, line_box(0, 60), boxed_name("i", shpBox(0, 27, 10, 43, 5, 40)), boxed_name("x", line_box(40, 8))));
  paint(left_edge);
  EXPECT_EQ(texts().at(0).args[0], 0) << "never left of 0";
}

TEST_F(CalculusPainters, IntegralSignGrowsEvenlyToItsPieces) {
  gc.glyphs[0xF3] = GLYPHMETRICS{6, 10, 0, 10, 8, 0};
  gc.glyphs[0xF4] = GLYPHMETRICS{6, 8, 0, 8, 8, 0};
  gc.glyphs[0xF5] = GLYPHMETRICS{6, 10, 0, 0, 8, 0};
  // Combined 20 high with a margin of 2 each side: at least 24. A rectangle 10 high grows 7
  // each way and leaves 4 for one extension piece.
  paint::integral_sign(&gc, shpRect(5, 30, 20, 40));
  auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].args, (Args{5, 23 + 10}));
  EXPECT_EQ(t[1].args, (Args{5, 33 + 8 + (4 - 8) / 2}));
  EXPECT_EQ(t[2].args, (Args{5, 33 + 4 + 0}));

  // Without a margin the pieces alone fill 20: nothing is left for an extension.
  for (unsigned c : {0xF3u, 0xF4u, 0xF5u}) gc.glyphs[c].gmCellIncX = 6;
  gc.clear();
  paint::integral_sign(&gc, shpRect(5, 30, 20, 40));
  t = texts();
  ASSERT_EQ(t.size(), 2u) << "no extension piece";
  EXPECT_EQ(t[0].args, (Args{5, 25 + 10}));
  EXPECT_EQ(t[1].args, (Args{5, 35 + 0}));

  // 40 high: 20 left for extensions of 8: three pieces overlapping by 2 in all.
  gc.clear();
  paint::integral_sign(&gc, shpRect(5, 0, 20, 40));
  t = texts();
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[1].text, ch(0xF4));
  EXPECT_EQ(t[1].args, (Args{5, 10 + 8 - 2}));
  EXPECT_EQ(t[3].args, (Args{5, 10 + 8 - 2 + 16}));
  EXPECT_EQ(t[4].args, (Args{5, 10 + 20 + 0}));
}

TEST_F(CalculusPainters, DefiniteIntegralPlacesItsDifferential) {
  tree* limits = boxed(nw::BIND, line_box(0, 10), boxed_name("a", shpBox(12, 40, 20, 50, 16, 48)),
                       boxed_name("b", shpBox(14, 0, 22, 10, 18, 8)));
  tree* body = boxed(nw::BIND, line_box(30, 40), boxed_name("x", line_box(60, 8)), boxed_name("f", line_box(30, 16)));
  paint(keep(boxed(nw::INTEGRAL, shpBox(0, 0, 70, 50, 35, 20), limits, body)));
  const auto t = texts();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.back().text, "d");
  EXPECT_EQ(t.back().args, (Args{60, 20}));
  EXPECT_EQ(t.back().align, TA_BASELINE | TA_RIGHT);
  EXPECT_EQ(t.front().args[0], 0) << "the sign starts at the node's left";
}

TEST_F(CalculusPainters, DerivativeSignsFollowTheAlternativeDisplay) {
  struct Case {
    bool setting;
    uint32_t attributes;
    unsigned sign;
  } cases[] = {{false, 0, 'd'}, {true, 0, 0xB6}, {true, 0x100000, 'd'}, {false, 0x80000, 0xB6}};
  gc.glyphs['-'] = GLYPHMETRICS{8, 2, 0, 6, 9, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sign);
    format.partial_derivative = c.setting;
    tree* d = keep(boxed(nw::DERIVATIVE, shpBox(0, 0, 40, 40, 10, 20), boxed_name("x", line_box(8, 8, 36)),
                         boxed_name("f", line_box(24, 16))));
    d->attributes |= c.attributes;
    gc.clear();
    paint(d);
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, ch(c.sign));
    EXPECT_EQ(t[0].args, (Args{5, 12}));  // ((align x + left) / 2, align y - h / 2)
    EXPECT_EQ(t[1].args, (Args{8, 36}));
    EXPECT_EQ(t[1].align, TA_BASELINE | TA_RIGHT);
    // The bar: pen 2 - 1 wide, 3t above the baseline, to the variable's right.
    const auto line = gc.of("dspLineTo");
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].args, (Args{16, 14}));
    EXPECT_EQ(gc.of("create_font").size(), c.sign == 0xB6 ? 1u : 0u);
  }
}

TEST_F(CalculusPainters, NthDerivativeDrawsItsOrderAgainSmaller) {
  tree* order = boxed_name("2", shpBox(16, 26, 22, 34, 19, 32));
  tree* bind = boxed(nw::BIND, line_box(0, 40), boxed_name("x", line_box(8, 8, 36)), boxed_name("f", line_box(30, 8)));
  paint(keep(boxed(nw::NTH_DERIVATIVE, shpBox(0, 0, 40, 40, 10, 20), order, bind)));
  const auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  // f = (16 - 8 + 8) / 2 = 8: the upper sign at 8, the order after it (m = 8), bottom 12 above.
  EXPECT_EQ(t[0].args, (Args{8, 12}));
  EXPECT_EQ(t[2].text, "2");
  EXPECT_EQ(t[2].args, (Args{16, 32}));
  EXPECT_EQ(gc.of("dspLineTo").at(0).args, (Args{22, 20 - 3 * 13}));
}

TEST_F(CalculusPainters, RangeSumDrawsItsEqualsBetweenVariableAndLowerValue) {
  tree* range = boxed(nw::BIND, line_box(0, 10), boxed_name("1", line_box(20, 8, 40)), boxed_name("n", line_box(10, 8, 0)));
  tree* body = boxed(nw::BIND, line_box(0, 40), boxed_name("i", line_box(4, 8, 40)), boxed_name("x", line_box(40, 8)));
  paint(keep(boxed(nw::VBINDSUM, line_box(0, 50), range, body)));
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, ch(0xE5));
  EXPECT_EQ(t[0].args, (Args{14 - 9, 8 + 13}));
  EXPECT_EQ(t[1].text, "=");
  EXPECT_EQ(t[1].args, (Args{12, 40}));
}

}  // namespace
