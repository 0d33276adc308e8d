#include "paint_fixture.h"
#include "painters.h"

namespace {

using Args = std::vector<int32_t>;

std::string ch(unsigned code) { return std::string(1, static_cast<char>(code)); }

class BracketPainters : public PaintTest {
 protected:
  // A bracket node of the box around `content`.
  tree* parens(uint32_t word, shpBox box, tree* content) { return keep(boxed(word, box, nullptr, content)); }
  std::vector<std::string> drawn() const {
    std::vector<std::string> out;
    for (const RecordedOp& t : texts()) out.push_back(t.text);
    return out;
  }
};

TEST_F(BracketPainters, PlainBracketsOneLineHigh) {
  struct Case {
    const char* what;
    uint32_t word;
    bool nested;
    std::vector<std::string> glyphs;
  } cases[] = {
      {"closed parentheses", CLOSED_PARENS, false, {"(", ")"}},
      {"open parentheses", nw::PARENS, false, {"("}},
      {"a typed open bracket", nw::LPAREN, false, {"("}},
      {"parentheses around parentheses are square", CLOSED_PARENS, true, {"[", "]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tree* inside = boxed_name("x", line_box(8, 8));
    if (c.nested) inside = boxed(nw::PLUS, line_box(8, 30), boxed(CLOSED_PARENS, line_box(8, 20), nullptr, inside), nullptr);
    gc.clear();
    paint(parens(c.word, line_box(0, 40), inside));
    EXPECT_EQ(drawn(), c.glyphs);
    EXPECT_EQ(texts().at(0).args, (Args{0, 20}));
    if (c.glyphs.size() == 2) {
      EXPECT_EQ(texts().at(1).args, (Args{40 - 8, 20}));
    }
    EXPECT_EQ(texts().at(0).font_id, FONT_VARIABLES);
    EXPECT_TRUE(gc.of("create_font").empty()) << "style 0 has no attributes to drop";
  }
}

TEST_F(BracketPainters, TallBracketsStretchedOrFromPieces) {
  gc.glyphs[0xE6] = gc.glyphs[0xE8] = GLYPHMETRICS{6, 10, 0, 10, 8, 0};
  gc.glyphs[0xE9] = gc.glyphs[0xEB] = GLYPHMETRICS{6, 10, 0, 10, 8, 0};
  // 18 high: the round pieces (20) are taller; a stretched font of -20.
  paint(parens(CLOSED_PARENS, shpBox(0, 0, 40, 18, 20, 14), boxed_name("x", line_box(8, 8))));
  auto fonts = gc.of("create_font");
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].args[0], -20);
  EXPECT_EQ(fonts[0].args[1], 8);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"(", ")"}));
  EXPECT_EQ(texts()[0].args, (Args{0, 9}));

  // 40 high: from pieces.
  gc.clear();
  paint(parens(CLOSED_PARENS, shpBox(0, 0, 40, 40, 20, 30), boxed_name("x", line_box(8, 8))));
  EXPECT_EQ(texts().front().text, ch(0xE6));

  // Square brackets are always built from pieces, also 18 high.
  gc.clear();
  tree* inner = boxed(CLOSED_PARENS, line_box(8, 20), nullptr, boxed_name("x", line_box(8, 8)));
  paint(parens(CLOSED_PARENS, shpBox(0, 0, 40, 18, 20, 14), boxed(nw::PLUS, line_box(8, 20), inner, nullptr)));
  EXPECT_EQ(texts().front().text, ch(0xE9));
}

TEST_F(BracketPainters, ParenthesesAroundAnAbsoluteValueOneLineHigh) {
  tree* abs = boxed(nw::ABSVAL, line_box(4, 30), nullptr, boxed_name("x", line_box(8, 8)));
  paint(parens(CLOSED_PARENS, line_box(0, 40), abs));
  EXPECT_EQ(gc.of("create_font").size(), 1u) << "stretched brackets";
}

TEST_F(BracketPainters, AbsoluteValueBarsStandInsideAndAreClipped) {
  paint(keep(boxed(nw::ABSVAL, shpBox(0, 0, 40, 30, 20, 20), nullptr, boxed_name("x", line_box(10, 8)))));
  const auto clip = gc.of("dClipRegion");
  ASSERT_EQ(clip.size(), 1u);
  EXPECT_EQ(clip[0].args, (Args{0, 2, 30, 38, 0}));
  const auto moves = gc.of("dspMoveTo"), lines = gc.of("dspLineTo");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(moves[0].args, (Args{3, -2}));
  EXPECT_EQ(lines[0].args, (Args{3, 32}));
  EXPECT_EQ(moves[1].args, (Args{37, -2}));
  EXPECT_EQ(lines[1].pen_weight, 8);
  EXPECT_EQ(lines[1].clip_depth, 1);
}

TEST_F(BracketPainters, RadicalSign) {
  gc.glyphs['-'] = GLYPHMETRICS{8, 2, 0, 6, 9, 0};
  paint(keep(boxed(nw::SQRT, shpBox(0, 0, 50, 30, 25, 20), nullptr, boxed_name("x", line_box(14, 8)))));
  const auto p = gc.of("dspPolyline");
  ASSERT_EQ(p.size(), 1u);
  // Top moved down by the internal leading (3); w = 8, h = 16.
  EXPECT_EQ(p[0].args, (Args{0, 30 - 7, 2, 30 - 8, 6, 30, 12, 3, 50, 3}));
  EXPECT_EQ(p[0].pen_weight, 2);
}

TEST_F(BracketPainters, FractionBarInTheEquationColour) {
  format.equation_color[0] = 90;
  gc.glyphs['-'] = GLYPHMETRICS{8, 2, 1, 6, 9, 0};
  paint(keep(boxed(nw::DIVIDE, shpBox(0, 0, 40, 40, 20, 20), boxed_name("a", line_box(10, 8, 10)),
                   boxed_name("b", line_box(10, 8, 35)))));
  const auto m = gc.of("dspMoveTo"), l = gc.of("dspLineTo");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(m[0].args, (Args{0 + 2 - 2 - 1, 14}));
  EXPECT_EQ(l[0].args, (Args{40 - 2 + 2, 14}));
  EXPECT_EQ(l[0].pen_weight, 2);
  EXPECT_EQ(l[0].pen_color, tsryRGBcolor(90, 0, 0));
}

TEST_F(BracketPainters, VectorArrowHeadAndShaft) {
  // Narrower than the head (8): only the head.
  paint(keep(boxed(nw::VECTORIZE, shpBox(0, 0, 6, 20, 3, 16), boxed_name("v", line_box(0, 6)))));
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].args, (Args{6 - 8, 13}));

  gc.clear();
  paint(keep(boxed(nw::VECTORIZE, shpBox(0, 0, 40, 20, 20, 16), boxed_name("v", line_box(0, 40)))));
  const auto t = texts();
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0].text, ch(0xAE));
  EXPECT_EQ(t[0].args, (Args{32, 13}));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t[1 + i].text, ch(0xBE));
    EXPECT_EQ(t[1 + i].args, (Args{7 * i, 13}));
  }
  EXPECT_EQ(gc.of("dClipRegion").back().args, (Args{-10, 0, 20, 35, 0}));

  // A box whose right edge lies left of its left edge gets the head only, not a shaft of
  // billions of pieces.
  gc.clear();
  paint(keep(boxed(nw::VECTORIZE, shpBox(40, 0, 10, 20, 20, 16), boxed_name("v", line_box(0, 8)))));
  EXPECT_EQ(texts().size(), 1u);
}

TEST_F(BracketPainters, ConjugateTransposeAndColumnIndex) {
  paint(keep(boxed(nw::CONJUGATE, shpBox(0, 0, 30, 20, 15, 16), boxed_name("z", line_box(0, 30)))));
  EXPECT_EQ(gc.of("create_font").at(0).args[1], 30);
  EXPECT_EQ(texts().at(0).args, (Args{0, 0 + 1 + 13}));
  EXPECT_EQ(texts().at(0).clip_depth, 1);

  gc.clear();
  format.equation_color[1] = 77;
  paint(keep(boxed(nw::TRANSPOSE, shpBox(0, 0, 30, 20, 15, 16), boxed_name("M", line_box(0, 20)))));
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].text, "T");
  EXPECT_EQ(texts()[0].args, (Args{30 - 12, 13}));
  EXPECT_EQ(texts()[0].font_id, FONT_OPERATORS_TEXT);
  EXPECT_EQ(texts()[0].text_color, tsryRGBcolor(0, 77, 0));

  gc.clear();
  paint(keep(boxed(nw::MATCOL, line_box(0, 50), boxed_name("M", line_box(0, 10)), boxed_name("j", shpBox(20, 10, 28, 22, 24, 20)))));
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, ch(0xE1));
  EXPECT_EQ(t[0].args, (Args{20, 23}));
  EXPECT_EQ(t[0].align, TA_BASELINE | TA_RIGHT);
  EXPECT_EQ(t[1].text, ch(0xF1));
  EXPECT_EQ(t[1].args, (Args{28, 23}));
  EXPECT_EQ(t[1].align, TA_BASELINE);
}

}  // namespace
