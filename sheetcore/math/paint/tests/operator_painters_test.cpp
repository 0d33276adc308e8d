#include <string>

#include "paint_fixture.h"

namespace {

using Args = std::vector<int32_t>;

std::string ch(unsigned code) { return std::string(1, static_cast<char>(code)); }

// a + b: operands 16 wide at 0 and 24, the node's baseline at 20.
tree* binary(uint32_t word, tree* left = nullptr, tree* right = nullptr) {
  return boxed(word, line_box(0, 40), left ? left : boxed_name("a", line_box(0, 16)),
               right ? right : boxed_name("b", line_box(24, 16)));
}

class OperatorPainters : public PaintTest {};

TEST_F(OperatorPainters, OneCharacterOperatorsAreCentredInTheGap) {
  struct Case {
    uint32_t word;
    unsigned code;
  } cases[] = {{nw::PLUS, '+'},     {nw::MINUS, '-'},     {nw::NOTEQUALS, 0xB9}, {nw::GTHAN, '>'},
               {nw::LTHAN, '<'},    {nw::GTEQ, 0xB3},     {nw::LTEQ, 0xA3},      {nw::SOLVE, 0xAE},
               {nw::CROSSPROD, 0xB4}, {nw::OPHOLDER, 0x81}, {nw::IDIVIDE, 0xB8},  {nw::KRONECKER, 0xC4},
               {nw::XOR, 0xC5},     {nw::AND, 0xD9},      {nw::OR, 0xDA}};
  // A glyph 6 wide whose black box starts 1 right of its origin: centred on 20, drawn at 16.
  gc.glyphs[0xB9] = GLYPHMETRICS{6, 10, 1, 10, 8, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(node_kind_keyword(kind_of(c.word)));
    gc.clear();
    paint(keep(binary(c.word)));
    const auto t = texts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, ch(c.code));
    EXPECT_EQ(t[0].args, (Args{c.code == 0xB9 ? 16 : 16, 20}));
    EXPECT_EQ(t[0].font_id, FONT_OPERATORS);
    EXPECT_EQ(t[0].align, TA_BASELINE);
  }
}

TEST_F(OperatorPainters, OperatorGlyphPositionFollowsItsBlackBox) {
  // Gap 16..24, middle 20; black box 6 wide starting 1 right of the origin: x = 20 - 3 - 1.
  gc.glyphs['+'] = GLYPHMETRICS{6, 10, 1, 10, 8, 0};
  paint(keep(binary(nw::PLUS)));
  EXPECT_EQ(texts().at(0).args, (Args{16, 20}));
}

TEST_F(OperatorPainters, MultiplicationDisplayStyles) {
  struct Case {
    const char* what;
    int format_style;
    int node_code;
    const char* left;
    bool negated_right;
    bool editing;
    bool printer;
    std::string glyph;  // "" none, "pixel" the edit mark
  } cases[] = {
      {"cross by the node", 4, 5, "a", false, false, false, ch(0xB4)},
      {"bullet by the node", 4, 6, "a", false, false, false, ch(0xB7)},
      {"default dot", 4, 0, "a", false, false, false, ch(0xD7)},
      {"format style 0 falls back to the dot", 0, 0, "a", false, false, false, ch(0xD7)},
      {"style 7 dot", 7, 0, "a", false, false, false, ch(0xD7)},
      {"automatic between numbers", 1, 0, "2", false, false, false, ch(0xB4)},
      {"automatic before a negation", 1, 0, "a", true, false, false, ch(0xD7)},
      {"automatic juxtaposition outside editing", 1, 0, "a", false, false, false, ""},
      {"automatic juxtaposition while editing", 1, 0, "a", false, true, false, "pixel"},
      {"narrow style while editing", 2, 0, "a", false, true, false, "pixel"},
      {"juxtaposed style while editing", 3, 0, "a", false, true, false, "pixel"},
      {"no mark on a printer", 3, 0, "a", false, true, true, ""},
      {"styles above 7 draw nothing", 9, 0, "a", false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    format.mult_style = c.format_style;
    edit(c.editing);
    gc.printer = c.printer;
    tree* right = c.negated_right ? boxed(nw::UMINUS, line_box(24, 16), nullptr, boxed_name("3", line_box(32, 8)))
                                  : boxed_name(c.left[0] == '2' ? "3" : "b", line_box(24, 16));
    tree* t = keep(binary(nw::TIMES, boxed_name(c.left, line_box(0, 16)), right));
    t->attributes |= static_cast<uint32_t>(c.node_code) << 19;
    gc.clear();
    paint(t);
    const auto pixels = gc.of("dspSetPixel");
    if (c.glyph == "pixel") {
      ASSERT_EQ(pixels.size(), 1u);
      EXPECT_EQ(pixels[0].args, (Args{20, 20}));  // the dot's black box ends on the baseline
      EXPECT_TRUE(texts().empty());
    } else if (c.glyph.empty()) {
      EXPECT_TRUE(pixels.empty());
      EXPECT_TRUE(texts().empty());
    } else {
      ASSERT_EQ(texts().size(), 1u);
      EXPECT_EQ(texts()[0].text, c.glyph);
    }
  }
  edit(false);
}

TEST_F(OperatorPainters, BooleanEqualsForms) {
  gc.glyphs['='] = GLYPHMETRICS{8, 6, 0, 8, 9, 0};
  gc.glyphs['-'] = GLYPHMETRICS{8, 2, 0, 6, 9, 0};
  struct Case {
    const char* what;
    bool printer, preview, alt, editing, small;
    const char* form;
  } cases[] = {
      {"small on screen is bold even with the alternative", false, false, true, false, true, "bold"},
      {"alternative outside editing is plain", false, false, true, false, false, "plain"},
      {"alternative while editing is thick", false, false, true, true, false, "thick"},
      {"printing without the alternative is bold", true, false, false, false, false, "bold"},
      {"printing with the alternative is plain", true, false, true, false, false, "plain"},
      {"printing small with the alternative is plain", true, false, true, false, true, "plain"},
      {"the preview counts as the screen", true, true, false, false, true, "bold"},
      {"screen without the alternative is thick", false, false, false, false, false, "thick"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gc.printer = c.printer;
    region.preview = c.preview;
    format.constraint_is_equals = c.alt;
    edit(c.editing);
    styles[FONT_VARIABLES].height = c.small ? -12 : -13;
    tree* t = keep(binary(nw::EQUALS));
    gc.clear();
    paint(t);
    const auto fonts = gc.of("create_font");
    const auto lines = gc.of("dspLineTo");
    if (std::string(c.form) == "bold") {
      ASSERT_EQ(fonts.size(), 1u);
      EXPECT_EQ(fonts[0].args[2], 700);
      EXPECT_EQ(fonts[0].text, "Arial");
      ASSERT_EQ(texts().size(), 1u);
      EXPECT_EQ(texts()[0].text, "=");
      EXPECT_TRUE(lines.empty());
    } else if (std::string(c.form) == "plain") {
      EXPECT_TRUE(fonts.empty());
      ASSERT_EQ(texts().size(), 1u);
      EXPECT_EQ(texts()[0].font_id, FONT_OPERATORS);
      EXPECT_TRUE(lines.empty());
    } else {
      EXPECT_TRUE(texts().empty());
      // Pen floor(1.75 x 2 + 0.5) = 4; half width floor(9 / 2) = 4 around the align x 20.
      ASSERT_EQ(lines.size(), 2u);
      const auto moves = gc.of("dspMoveTo");
      EXPECT_EQ(moves[0].args, (Args{15, 18}));
      EXPECT_EQ(lines[0].args, (Args{25, 18}));
      EXPECT_EQ(moves[1].args, (Args{15, 12}));
      EXPECT_EQ(lines[1].args, (Args{25, 12}));
      EXPECT_EQ(lines[0].pen_weight, 4);
      EXPECT_EQ(lines[0].clip_depth, 1);
      EXPECT_EQ(gc.of("dClipRegion").at(0).args, (Args{7, 16, 23, 24, 0}));
    }
  }
  edit(false);
}

TEST_F(OperatorPainters, EmptyPlaceholders) {
  struct Case {
    const char* what;
    uint32_t parent;
    bool editing;
    bool drawn;
  } cases[] = {
      {"under an SERROR", nw::SERROR, true, false},
      {"under an NERROR", nw::NERROR, false, true},
      {"answer unit place outside editing", nw::COMPUTE, false, false},
      {"answer unit place while editing", nw::COMPUTE, true, true},
      {"displayed value outside editing", nw::OVALUE, false, false},
      {"in a sum", nw::PLUS, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit(c.editing);
    tree* hole = boxed(nw::NULLO, line_box(40, 8));
    tree* left = (c.parent & HAS_LEFT_OPERAND) ? boxed_name("a", line_box(0, 16)) : nullptr;
    keep(boxed(c.parent, line_box(0, 60), left, hole));
    gc.clear();
    paint(hole);
    const auto polys = gc.of("dspPolygon");
    if (!c.drawn) {
      EXPECT_TRUE(polys.empty());
      continue;
    }
    // Align x 44: from 42 to 46, a third of 16 above the baseline.
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].args, (Args{42, 20, 42, 15, 46, 15, 46, 20, 42, 20}));
  }
  edit(false);
}

TEST_F(OperatorPainters, PlaceholderIsFilledInThePenColour) {
  RecordingPen blue(PEN_SOLID, 0, tsryRGBcolor(0, 0, 255));
  tsPen* previous = gc.dspSelectPen(&blue);
  tree* hole = keep(boxed(nw::NULLO, line_box(40, 8)));
  paint(hole);
  ASSERT_EQ(gc.of("dspPolygon").size(), 1u);
  EXPECT_EQ(gc.of("dspPolygon")[0].brush_color, tsryRGBcolor(0, 0, 255));
  EXPECT_EQ(gc.of("dspPolygon")[0].pen_color, tsryRGBcolor(0, 0, 255));
  gc.dspSelectPen(previous);
}

TEST_F(OperatorPainters, SimpleMarks) {
  tree* fact = keep(boxed(nw::FACTORIAL, line_box(0, 30), boxed_name("n", line_box(0, 16))));
  paint(fact);
  EXPECT_EQ(texts().at(0).args, (Args{17, 20}));
  EXPECT_EQ(texts().at(0).text, "!");

  gc.clear();
  tree* neg = keep(boxed(nw::UMINUS, line_box(5, 30), nullptr, boxed_name("x", line_box(15, 16))));
  paint(neg);
  EXPECT_EQ(texts().at(0).args, (Args{5, 20}));
  EXPECT_EQ(texts().at(0).font_id, FONT_OPERATORS);

  gc.clear();
  tree* range = keep(boxed(nw::RANGE, line_box(0, 60), boxed_name("1", line_box(0, 8)), boxed_name("9", line_box(40, 8))));
  paint(range);
  EXPECT_EQ(texts().at(0).args, (Args{30 - 8, 20}));  // ".." measured 16 wide
  EXPECT_EQ(texts().at(0).text, "..");

  gc.clear();
  tree* seq = keep(boxed(nw::SEQUENCE, line_box(0, 60), boxed_name("a", line_box(0, 16)), boxed_name("b", line_box(28, 16))));
  paint(seq);
  EXPECT_EQ(texts().at(0).args, (Args{30 - 2, 20}));
  EXPECT_EQ(texts().at(0).text, ",");
}

TEST_F(OperatorPainters, TableDefinitionValuesGetNoCommas) {
  tree* first = boxed(nw::SEQUENCE, line_box(40, 30), boxed_name("1", line_box(40, 8)), boxed_name("2", line_box(60, 8)));
  tree* values = boxed(nw::SEQUENCE, line_box(40, 60), first, boxed_name("3", line_box(80, 8)));
  tree* subscript = boxed(nw::SUBSCRIPT, line_box(0, 20), boxed_name("v", line_box(0, 8)), boxed_name("i", line_box(8, 8)));
  tree* def = keep(boxed(nw::DEFINE, line_box(0, 100), subscript, values));
  paint(values);
  paint(first);
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(paint::in_table_definition(first));

  // An ordinary definition of a list keeps its commas.
  def->hangLeft(nullptr);
  subscript->parent = nullptr;
  selltree(subscript);
  paint(values);
  paint(first);
  EXPECT_EQ(texts().size(), 2u);
  EXPECT_FALSE(paint::in_table_definition(first));
}

TEST_F(OperatorPainters, LineSplitMarks) {
  tree* first = boxed_name("a", line_box(0, 16));
  tree* rest = boxed_name("b", line_box(0, 16, 40));
  paint(keep(boxed(nw::EQNSPLIT, shpBox(0, 7, 40, 43, 0, 20), first, rest)));
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "+");
  EXPECT_EQ(t[0].args, (Args{0, 40}));
  EXPECT_EQ(t[1].text, "...");
  EXPECT_EQ(t[1].args, (Args{16 + 8, 20}));
}

TEST_F(OperatorPainters, BoxFillsInTheEquationColour) {
  format.equation_color[0] = 10;
  format.equation_color[1] = 20;
  format.equation_color[2] = 30;
  paint(keep(boxed(nw::BOX, shpBox(0, 0, 40, 32, 20, 20))));
  const auto r = gc.of("dspRectangle");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].args, (Args{4, 8, 44, 32, static_cast<int32_t>(tsryRGBcolor(10, 20, 30).packed())}));
}

TEST_F(OperatorPainters, CornerMarksOfAutomaticAnswersOnScreenOnly) {
  tree* t = keep(boxed_name("x", line_box(10, 16)));
  t->setAttr(nattr::AUTO_FILLED);
  paint(t);
  const auto lines = gc.of("dspLineTo");
  ASSERT_EQ(lines.size(), 4u);
  const auto moves = gc.of("dspMoveTo");
  EXPECT_EQ(moves[0].args, (Args{8, 21}));
  EXPECT_EQ(lines[0].args, (Args{12, 21}));
  EXPECT_EQ(lines[1].args, (Args{8, 17}));
  EXPECT_EQ(moves[2].args, (Args{25, 21}));
  EXPECT_EQ(lines[3].args, (Args{29, 17}));

  gc.clear();
  gc.printer = true;
  paint(t);
  EXPECT_TRUE(gc.of("dspLineTo").empty());
  gc.printer = false;

  gc.clear();
  t->setAttr(nattr::HIDDEN);
  paint(t);
  EXPECT_TRUE(gc.ops.empty());
}

class ErrorBoxes : public PaintTest {
 protected:
  // An SERROR wrapper (box 10..100 x 0..60) naming a culprit whose align point is (ex, 30).
  // The error link does not own the culprit: it is freed here.
  tree* wrapper(int32_t ex, int code = 3) {
    tree* culprit = boxed_name("x", shpBox(ex - 4, 17, ex + 4, 33, ex - 4, 30));  // leader at ex
    tree* w = keep(boxed(nw::SERROR, shpBox(10, 0, 100, 60, 10, 30), culprit, nullptr));
    w->count = code;
    set_error_key(w, "key");
    culprits.push_back(w);
    return w;
  }
  void TearDown() override {
    for (tree* w : culprits) {
      w->left->parent = nullptr;
      selltree(w->left);
      w->left = nullptr;
    }
    PaintTest::TearDown();
  }
  std::vector<tree*> culprits;
};

TEST_F(ErrorBoxes, BoxHoldsEveryLineOfTheMessage) {
  struct Case {
    const char* message;
    int lines;
    int widest;
  } cases[] = {{"one", 1, 24}, {"a\nbb\nccc", 3, 24}, {"1\n2\n3\n4\n5\n6\n7 seven", 7, 56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    region.message = c.message;
    gc.clear();
    paint(wrapper(30));
    const int32_t yt = 60 - c.lines * 16 - 2, xr = 10 + 16 + c.widest;
    const auto frame = gc.of("dspPolyline");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].args, (Args{10, yt, xr, yt, xr, 60, 10, 60, 10, yt}));
    EXPECT_EQ(frame[0].pen_weight, 0);
    const auto t = texts();
    ASSERT_EQ(static_cast<int>(t.size()), c.lines);
    for (int i = 0; i < c.lines; ++i) {
      EXPECT_EQ(t[i].args, (Args{18, 60 - (c.lines - 1 - i) * 16 - 3 - 1}));
      EXPECT_EQ(t[i].text_color, tsryRGBcolor(255, 0, 0));
      EXPECT_GT(t[i].args[1], yt) << "every line lies inside the box";
    }
  }
}

TEST_F(ErrorBoxes, LeaderRunsFromTheBoxToTheCulprit) {
  region.message = "m";
  // Box 10..34 x 42..60; a culprit right of it: from the middle height with a piece to the side.
  paint(wrapper(200));
  auto moves = gc.of("dspMoveTo");
  auto lines = gc.of("dspLineTo");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(moves[0].args, (Args{200, 51}));
  EXPECT_EQ(lines[0].args, (Args{200, 30}));
  EXPECT_EQ(lines[1].args, (Args{34, 51}));

  // Above the box: one line from its top.
  gc.clear();
  paint(wrapper(20));
  moves = gc.of("dspMoveTo");
  lines = gc.of("dspLineTo");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(moves[0].args, (Args{20, 42}));
  EXPECT_EQ(lines[0].args, (Args{20, 30}));
}

TEST_F(ErrorBoxes, TheMatchingInnerWrapperOwnsTheBox) {
  region.message = "m";
  tree* outer = wrapper(30, 5);
  tree* inner = boxed(nw::SERROR, shpBox(50, 0, 90, 80, 50, 30));
  inner->count = 5;
  outer->hangRight(inner);
  paint(outer);
  EXPECT_EQ(gc.of("dspPolyline").at(0).args.at(0), 50);

  gc.clear();
  inner->count = 6;
  paint(outer);
  EXPECT_EQ(gc.of("dspPolyline").at(0).args.at(0), 10);
}

TEST_F(ErrorBoxes, TipInsteadOfTheBox) {
  region.message = "m";
  region.tip = true;
  paint(wrapper(30));
  EXPECT_TRUE(gc.ops.empty());
  EXPECT_EQ(region.tips_shown, 0);
  edit(true);
  paint(wrapper(30));
  EXPECT_EQ(region.tips_shown, 1);
  edit(false);
}

TEST_F(ErrorBoxes, MessagesComeFromTheLibraryOrStayKeys) {
  tree* w = wrapper(30);
  set_error_key(w, "no such key in the library");
  paint(w);
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].text, "no such key in the library");
}

}  // namespace
