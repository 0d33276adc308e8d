#include "paint_fixture.h"
#include "painters.h"

namespace {

using Args = std::vector<int32_t>;

std::string ch(unsigned code) { return std::string(1, static_cast<char>(code)); }

class StatementPainters : public PaintTest {
 protected:
  // v[i := 1, 2 with the name ending at 20 and the framed values below.
  tree* table_definition(uint32_t word) {
    tree* subscript = boxed(nw::SUBSCRIPT, line_box(0, 20), boxed_name("v", line_box(0, 8)), boxed_name("i", line_box(8, 8)));
    tree* values = boxed(nw::SEQUENCE, shpBox(30, 4, 50, 40, 40, 20), boxed_name("1", line_box(34, 8, 20)),
                         boxed_name("2", line_box(34, 8, 36)));
    return keep(boxed(word, line_box(0, 60), subscript, values));
  }
  tree* statement(uint32_t word) {
    return keep(boxed(word, line_box(0, 60), boxed_name("a", line_box(0, 16)), boxed_name("b", line_box(40, 16))));
  }
};

TEST_F(StatementPainters, DefinitionSigns) {
  struct Case {
    const char* what;
    uint32_t word;
    bool table, setting, editing;
    std::string sign;
  } cases[] = {
      {"definition", nw::DEFINE, false, false, false, ":="},
      {"definition shown as equals", nw::DEFINE, false, true, false, "="},
      {"no alternative while editing", nw::DEFINE, false, true, true, ":="},
      {"table definition", nw::DEFINE, true, false, false, ":="},
      {"table definition shown as equals", nw::DEFINE, true, true, false, "="},
      {"global definition", nw::GLOBEQ, false, false, false, ch(0xBA)},
      {"global definition shown as equals", nw::GLOBEQ, false, true, false, "="},
      {"global table definition", nw::GLOBEQ, true, false, false, ch(0xBA)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    format.define_is_equals = format.globeq_is_equals = c.setting;
    edit(c.editing);
    gc.clear();
    paint(c.table ? table_definition(c.word) : statement(c.word));
    const auto t = texts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, c.sign);
    EXPECT_EQ(t[0].font_id, FONT_OPERATORS);
    if (c.table) {
      // Ends where the name ends; the values framed with a line between them.
      EXPECT_EQ(t[0].args, (Args{20, 20}));
      EXPECT_EQ(t[0].align, TA_BASELINE | TA_RIGHT);
      EXPECT_EQ(gc.of("dspPolyline").at(0).args, (Args{30, 4, 50, 4, 50, 40, 30, 40, 30, 4}));
      ASSERT_EQ(gc.of("dspLineTo").size(), 1u);
      EXPECT_EQ(gc.of("dspMoveTo").at(0).args, (Args{30, 36 - 13 - 1}));
    } else if (c.sign == ":=") {
      // ':' and '=' are 8 wide: centred in the gap 16..40 as one 16-wide sign.
      EXPECT_EQ(t[0].args, (Args{20, 20}));
      EXPECT_EQ(t[0].align, TA_BASELINE);
    } else {
      EXPECT_EQ(t[0].args, (Args{24, 20}));
    }
  }
  edit(false);
}

TEST_F(StatementPainters, EvaluationSigns) {
  paint(statement(nw::COMPUTE));
  EXPECT_EQ(texts().at(0).text, "=");
  EXPECT_EQ(texts().at(0).args, (Args{24, 20}));

  // A stacked answer is framed instead, with a line above every value after the first.
  gc.clear();
  tree* inner = boxed(nw::VSTACK, shpBox(30, 0, 60, 40, 45, 13), boxed_name("1", line_box(34, 8, 13)),
                      boxed_name("2", line_box(34, 8, 30)));
  tree* stack = boxed(nw::VSTACK, shpBox(30, 0, 60, 60, 45, 13), inner, boxed_name("3", line_box(34, 8, 50)));
  paint(keep(boxed(nw::COMPUTE, line_box(0, 60), boxed_name("a", line_box(0, 16)), stack)));
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(gc.of("dspPolyline").size(), 1u);
  const auto moves = gc.of("dspMoveTo");
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].args, (Args{30, 50 - 13 - 1}));
  EXPECT_EQ(moves[1].args, (Args{30, 30 - 13 - 1}));

  // An answer shown as a table below: "=" after the expression with a 5h / 18 gap. The table
  // is the control in the answer's table slot, OVALUE(ODISP(value, OPHOLDER(GUI, units)), units).
  gc.clear();
  region.alignment = 3;
  tree* gui = boxed(nw::GUI, line_box(0, 10));
  tree* slot = boxed(nw::OPHOLDER, line_box(0, 10), gui, boxed(nw::NULLO, line_box(12, 4)));
  tree* odisp = boxed(nw::ODISP, line_box(0, 10), boxed(nw::NULLO, line_box(0, 4)), slot);
  tree* ovalue = boxed(nw::OVALUE, line_box(0, 10), odisp, boxed(nw::NULLO, line_box(14, 4)));
  odisp->left->setAttr(nattr::HIDDEN);
  for (tree* placeholder : {slot->right, ovalue->right}) placeholder->setAttr(nattr::HIDDEN);
  paint(keep(boxed(nw::COMPUTE, line_box(0, 60), boxed_name("a", line_box(0, 16)), ovalue)));
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].args, (Args{16 + 2 + 4, 20}));  // floor(16 x 5 / 18 + 0.5) = 4
}

// A table answer's slot: the units beside the table, no placeholder square between them; an
// operator placeholder elsewhere keeps its square.
TEST_F(StatementPainters, TheTableSlotDrawsNoPlaceholderSquare) {
  const auto square_drawn = [this] {
    bool drawn = false;
    for (const auto& t : texts()) drawn = drawn || t.text == ch(0x81);
    return drawn;
  };
  tree* slot = boxed(nw::OPHOLDER, line_box(30, 40), boxed(nw::GUI, line_box(30, 10)), boxed_name("m", line_box(60, 10)));
  tree* value = boxed(nw::NULLO, line_box(30, 10));
  value->setAttr(nattr::HIDDEN);
  keep(boxed(nw::ODISP, line_box(30, 40), value, slot));
  paint(slot);
  EXPECT_FALSE(square_drawn());
  gc.clear();
  paint(keep(boxed(nw::OPHOLDER, line_box(0, 40), boxed_name("a", line_box(0, 10)), boxed_name("b", line_box(30, 10)))));
  EXPECT_TRUE(square_drawn()) << (texts().empty() ? "(nothing)" : texts()[0].text);
}

TEST_F(StatementPainters, PlotsDrawThroughTheirGraph) {
  paint(statement(nw::PLOT));
  EXPECT_EQ(region.graphs_drawn, 1);
  EXPECT_TRUE(gc.ops.empty());
}

class NamePainter : public PaintTest {};

TEST_F(NamePainter, ImaginaryUnitAndLiteralSubscripts) {
  struct Case {
    const char* what;
    const char* text;
    bool editing, special, small;
    std::vector<std::pair<std::string, Args>> drawn;
  } cases[] = {
      {"imaginary unit", "1i", false, false, false, {{"i", {10, 20}}}},
      {"imaginary unit j", "1j", false, false, false, {{"j", {10, 20}}}},
      {"imaginary unit while editing", "1i", true, false, false, {{"1i", {10, 20}}}},
      {"plain name", "abc", false, false, false, {{"abc", {10, 20}}}},
      {"literal subscript", "x.max", false, false, false, {{"x", {10, 20}}, {"max", {18, 25}}}},
      {"smaller literal subscript", "x.max", false, false, true, {{"x", {10, 20}}, {"max", {18, 23}}}},
      {"literal subscript while editing", "x.max", true, false, false, {{"x", {10, 20}}, {"max", {26, 25}}}},
      {"special mode draws the text as typed", "x.max", false, true, false, {{"x.max", {10, 20}}}},
      {"a number keeps its point", "1.5", false, false, false, {{"1.5", {10, 20}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    edit(c.editing);
    region.special = c.special;
    format.small_literal_subscript = c.small;
    gc.clear();
    paint(keep(boxed_name(c.text, line_box(10, 40))));
    const auto t = texts();
    ASSERT_EQ(t.size(), c.drawn.size());
    for (size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(t[i].text, c.drawn[i].first);
      EXPECT_EQ(t[i].args, c.drawn[i].second);
    }
  }
  edit(false);
}

TEST_F(NamePainter, KeywordListNamesTakeTheEquationColour) {
  styles[FONT_VARIABLES].color_id = 2;
  gc.dSetCurrentFont(FONT_OPERATORS);
  gc.dSetCurrentFont(FONT_VARIABLES);
  const tsryRGBcolor style_color = gc.current_text_color();
  before = gc.state();
  format.equation_color[0] = 1;
  format.equation_color[1] = 2;
  format.equation_color[2] = 3;
  ASSERT_NE(style_color, tsryRGBcolor(1, 2, 3));

  tree* keyword = boxed_name("x", line_box(30, 8));
  tree* expression = boxed_name("y", line_box(0, 8));
  tree* list = boxed(nw::LIST, line_box(0, 40), expression, keyword);
  keep(boxed(nw::SOLVE, line_box(0, 60), list, boxed_name("z", line_box(50, 8))));
  paint(keyword);
  paint(expression);
  const auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text_color, tsryRGBcolor(1, 2, 3)) << "right operand of the list";
  EXPECT_EQ(t[1].text_color, style_color) << "the evaluated expression under SOLVE";

  // A smaller literal subscript keeps the colour.
  format.small_literal_subscript = true;
  set_node_text(keyword, "x.max");
  gc.clear();
  paint(keyword);
  ASSERT_EQ(texts().size(), 2u);
  EXPECT_EQ(texts()[1].text, "max");
  EXPECT_EQ(texts()[1].text_color, tsryRGBcolor(1, 2, 3));
}

}  // namespace

#include <stdexcept>

#include "bitmaps/dibitmap.h"

namespace {

class SketchPainter : public PaintTest {
 protected:
  // A sketch node at (30, 40) whose format has a frame (flag 1) or not, 10 x 12 grid steps.
  tree* sketch_node(bool framed) {
    tree* s = keep(boxed(nw::SKETCH, shpBox(30, 40, 100, 120, 30, 50)));
    set_node_text(s, framed ? "10 12 1 1 0.5 0.5 1" : "10 12 1 1 0.5 0.5 2");
    return s;
  }
};

TEST_F(SketchPainter, EmptyFramedAreaWithoutAPicture) {
  region.gx = 3;
  region.gy = 2;
  format.background_color = tsryRGBcolor(9, 9, 9);
  paint(sketch_node(true));
  // 12 x 3 = 36 wide, 10 x 2 = 20 high: the frame 36 + 6 + 2 by 20 + 4 + 2.
  EXPECT_EQ(gc.of("dspPolyline").at(0).args, (Args{30, 40, 74, 40, 74, 66, 30, 66, 30, 40}));
  EXPECT_EQ(gc.of("dspRectangle").at(0).args,
            (Args{32, 42, 72, 64, static_cast<int32_t>(tsryRGBcolor(9, 9, 9).packed())}));

  gc.clear();
  paint(sketch_node(false));
  EXPECT_TRUE(gc.ops.empty()) << "no frame flag, no picture: nothing";
}

TEST_F(SketchPainter, PicturesInsideTheirFrame) {
  region.gx = 3;
  region.gy = 2;
  ts_dibitmap bitmap;
  ASSERT_TRUE(bitmap.create24(15, 8));
  region.bitmap = &bitmap;
  paint(sketch_node(true));
  EXPECT_EQ(gc.of("dspPolyline").at(0).args, (Args{30, 40, 30 + 15 + 8, 40, 53, 40 + 8 + 6, 30, 54, 30, 40}));
  EXPECT_EQ(gc.of("draw_dibitmap").at(0).args, (Args{34, 43}));

  gc.clear();
  paint(sketch_node(false));
  EXPECT_TRUE(gc.of("dspPolyline").empty());
  EXPECT_EQ(gc.of("draw_dibitmap").at(0).args, (Args{30, 40}));

  region.bitmap = nullptr;
  region.metafile = reinterpret_cast<tsry_metafile*>(&bitmap);  // only passed on
  gc.clear();
  paint(sketch_node(true));
  EXPECT_EQ(gc.of("play_metafile").at(0).args, (Args{34, 43, 36, 20}));
}

TEST_F(SketchPainter, AFailingPictureLeavesTheRegionDrawing) {
  struct Throwing : RecordingContext {
    using RecordingContext::play_metafile;
    int play_metafile(tsry_metafile*, int32_t, int32_t, int32_t, int32_t) override {
      throw std::runtime_error("bad picture");
    }
  };
  ts_dibitmap any;
  region.metafile = reinterpret_cast<tsry_metafile*>(&any);
  Throwing throwing;
  throwing.set_display_format(&format, false);
  tree* s = sketch_node(false);
  EXPECT_NO_THROW(paint::dispnode(&throwing, region, s));
}

TEST_F(NamePainter, OverhangOfTheFirstCharacterShiftsTheName) {
  gc.metrics.abc_a = -2;
  paint(keep(boxed_name("f", line_box(10, 8))));
  EXPECT_EQ(texts().at(0).args, (Args{12, 20}));
  gc.metrics.abc_a = 0;
}

}  // namespace
