#include "sheetmath/region_drawing.h"

#include <memory>

#include "paint_fixture.h"

namespace {

using Args = std::vector<int32_t>;

class RegionDrawing : public PaintTest {
 protected:
  void TearDown() override {
    paint::reset_picture_caching();
    PaintTest::TearDown();
  }
};

TEST_F(RegionDrawing, CursorPenFollowsTheBackground) {
  struct Case {
    tsryRGBcolor background;
    bool special;
    tsryRGBcolor color;
    int width;
  } cases[] = {
      {{0, 0, 255}, false, {255, 255, 0}, 1},
      {{255, 255, 255}, false, {0, 0, 255}, 0},
      {{255, 255, 255}, true, {255, 0, 0}, 0},
      // r' = floor(60 x 0.8076923 + 0.5) = 48: 55^2 + 40^2 + 48^2 = 6929, within 105^2.
      {{60, 40, 200}, false, {207, 215, 55}, 1},
      // r' = 81: 55^2 + 40^2 + 81^2 = 11186, beyond.
      {{100, 40, 200}, false, {0, 0, 255}, 0},
      {{0, 106, 255}, true, {255, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    const paint::CursorPen p = paint::cursor_pen(c.background, c.special);
    EXPECT_EQ(p.color, c.color);
    EXPECT_EQ(p.width, c.width);
  }
}

TEST_F(RegionDrawing, CaretInANameAndBracketsElsewhere) {
  tree* n = keep(boxed_name("abc", line_box(10, 24)));
  struct Case {
    int32_t position;
    int mode;
    int32_t caret_x;
  } cases[] = {{POS_LEFT_END, 1, 10}, {0, 1, 10}, {2, 0, 26}, {POS_RIGHT_END, 0, 34}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    n->position = c.position;
    gc.clear();
    EXPECT_EQ(paint::draw_box_cursor(&gc, region, n, nullptr), c.mode);
    const auto m = gc.of("dspMoveTo"), l = gc.of("dspLineTo");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(m[0].args, (Args{10, 23}));  // underline
    EXPECT_EQ(l[0].args, (Args{34, 23}));
    EXPECT_EQ(m[1].args, (Args{c.caret_x, 23}));
    EXPECT_EQ(l[1].args, (Args{c.caret_x, 7}));
    EXPECT_EQ(l[1].pen_color, tsryRGBcolor(0, 0, 255));
  }

  tree* op = keep(boxed(nw::PLUS, line_box(0, 40), boxed_name("a", line_box(0, 8)), boxed_name("b", line_box(30, 8))));
  op->position = POS_RIGHT_END;
  gc.clear();
  EXPECT_EQ(paint::draw_box_cursor(&gc, region, op, nullptr), 0);
  EXPECT_EQ(gc.of("dspPolyline").at(0).args, (Args{0, 23, 40, 23, 40, 7}));
  op->position = POS_LEFT_END;
  gc.clear();
  EXPECT_EQ(paint::draw_box_cursor(&gc, region, op, nullptr), 1);
  EXPECT_EQ(gc.of("dspPolyline").at(0).args, (Args{0, 7, 0, 23, 40, 23}));

  // A marked expression's box, no underline.
  const shpBox marked(5, 0, 25, 30, 10, 20);
  gc.clear();
  paint::draw_box_cursor(&gc, region, op, &marked);
  EXPECT_TRUE(gc.of("dspLineTo").empty());
  EXPECT_EQ(gc.of("dspPolyline").at(0).args, (Args{5, 0, 5, 30, 25, 30}));
}

TEST_F(RegionDrawing, CaretAfterALiteralSubscriptIsMeasuredSmaller) {
  format.small_literal_subscript = true;
  tree* n = keep(boxed_name("x.ab", line_box(10, 30)));
  n->position = 3;  // after "x.a"
  paint::draw_box_cursor(&gc, region, n, nullptr);
  EXPECT_EQ(gc.of("dspMoveTo").at(1).args[0], 10 + 16 + 8);
}

// The context may hold another font when the cursor is drawn (the walk restores the one it
// found): the caret is measured in the node's own font, so it stands at the end of the text
// drawn, inside the node's box.
TEST_F(RegionDrawing, CaretIsMeasuredInTheFontTheNameIsDrawnIn) {
  gc.metrics_font_height = 16;  // the styles' fonts: 8 pixels a character
  LOGFONT lf{};
  lf.lfHeight = -32;
  std::unique_ptr<tsFont> larger(gc.create_font_indirect(lf));
  gc.dSetCurrentFont(FONT_TEXT);
  gc.dspSelectFont(larger.get());
  ASSERT_EQ(gc.CharPixelsWide(), 16) << "the context's font is no larger";
  tree* name = keep(boxed_name("abc", line_box(10, 24)));
  name->font_style = FONT_VARIABLES;
  tree* text = keep(buytextnode(nw::STRING, "\"ab\""));
  text->box = line_box(50, 32);
  for (tree* n : {name, text}) {
    n->position = POS_RIGHT_END;
    gc.clear();
    paint::draw_box_cursor(&gc, region, n, nullptr);
    EXPECT_EQ(gc.of("dspMoveTo").at(1).args[0], n->box.right()) << "the caret is off the end of " << n->text;
  }
  gc.dSetCurrentFont(FONT_VARIABLES);
}

TEST_F(RegionDrawing, NoCursorWhereNoneBelongs) {
  tree* root = keep(boxed(CLOSED_EROOT, line_box(0, 8), nullptr, boxed(nw::NULLO, line_box(0, 8))));
  EXPECT_EQ(paint::draw_box_cursor(&gc, region, root->right, nullptr), -1);
  region.slave = true;
  EXPECT_NE(paint::draw_box_cursor(&gc, region, root->right, nullptr), -1);
  gc.clear();
  gc.printer = true;
  EXPECT_EQ(paint::draw_box_cursor(&gc, region, root->right, nullptr), -1);
  gc.printer = false;
  region.suppressed = true;
  EXPECT_EQ(paint::draw_box_cursor(&gc, region, root->right, nullptr), -1);
  EXPECT_EQ(paint::draw_box_cursor(&gc, region, nullptr, nullptr), -1);
  EXPECT_TRUE(gc.ops.empty());
}

TEST_F(RegionDrawing, PictureCacheByAreaAndTopNode) {
  tree* plus = keep(boxed(nw::PLUS, line_box(0, 8)));
  tree* sketch = keep(boxed(nw::SKETCH, line_box(0, 8)));
  struct Case {
    const tree* top;
    bool active;
    int64_t area;
    bool cached;
  } cases[] = {
      {plus, false, 59999, false}, {plus, true, 59999, true},   {plus, false, 60000, true},
      {plus, false, 262144, true}, {plus, false, 262145, false}, {plus, true, 262145, true},
      {sketch, false, 100, true},  {sketch, false, 262145, false},
  };
  for (const Case& c : cases) {
    region.is_active = c.active;
    EXPECT_EQ(paint::picture_cache_wanted(region, c.top, c.area), c.cached) << c.area << " active " << c.active;
  }
  paint::switch_picture_caching_off();
  EXPECT_FALSE(paint::picture_cache_wanted(region, sketch, 100));
  paint::reset_picture_caching();
  EXPECT_TRUE(paint::picture_cache_wanted(region, sketch, 100));
}

TEST_F(RegionDrawing, EvaluationsCacheUnlessTheirItemCannotBePictured) {
  tree* gui = boxed(nw::GUI, line_box(0, 8));
  tree* times = boxed(nw::TIMES, line_box(0, 8), gui, nullptr);
  tree* odisp = boxed(nw::ODISP, line_box(0, 8), times, nullptr);
  tree* ovalue = boxed(nw::OVALUE, line_box(0, 8), odisp, nullptr);
  tree* compute = keep(boxed(nw::COMPUTE, line_box(0, 8), boxed_name("a", line_box(0, 8)), ovalue));
  region.item = true;
  EXPECT_FALSE(paint::picture_cache_wanted(region, compute, 1000000));
  region.item_picture = true;
  EXPECT_TRUE(paint::picture_cache_wanted(region, compute, 1000000));
  gui->setAttr(nattr::HIDDEN);
  EXPECT_FALSE(paint::picture_cache_wanted(region, compute, 100));
  times->left = nullptr;  // no fourth node
  EXPECT_FALSE(paint::picture_cache_wanted(region, compute, 100));
  times->left = gui;
  odisp->left = nullptr;  // the chain ends early
  EXPECT_TRUE(paint::picture_cache_wanted(region, compute, 100000000));
  odisp->left = times;
}

TEST_F(RegionDrawing, BigRegionsWithoutPictures) {
  tree* plus = keep(boxed(nw::PLUS, line_box(0, 8)));
  tree* compute = keep(boxed(nw::COMPUTE, line_box(0, 8)));
  EXPECT_TRUE(paint::is_big_uncached_region(false, plus, false, false, 262145));
  EXPECT_FALSE(paint::is_big_uncached_region(false, plus, false, false, 262144));
  EXPECT_FALSE(paint::is_big_uncached_region(true, plus, false, false, 1000000));
  EXPECT_FALSE(paint::is_big_uncached_region(false, nullptr, false, false, 1000000));
  EXPECT_FALSE(paint::is_big_uncached_region(false, compute, true, false, 1000000));
  EXPECT_TRUE(paint::is_big_uncached_region(false, compute, false, false, 1000000));
}

TEST_F(RegionDrawing, DisabledBar) {
  // h = 16, w = 8: a bar 4 wide at the right end, the 5 pixels above the baseline when the
  // root's top is close, else from the top.
  paint::draw_disabled_bar(&gc, shpBox(0, 16, 50, 30, 25, 20), tsryRGBcolor(1, 2, 3));
  EXPECT_EQ(gc.of("dspRectangle").at(0).args, (Args{45, 15, 49, 20, static_cast<int32_t>(tsryRGBcolor(1, 2, 3).packed())}));
  gc.clear();
  paint::draw_disabled_bar(&gc, shpBox(0, 0, 50, 30, 25, 20), tsryRGBcolor(1, 2, 3));
  EXPECT_EQ(gc.of("dspRectangle").at(0).args[1], 0);
  EXPECT_EQ(gc.of("dspRectangle").at(0).args[3], 5);
}

TEST_F(RegionDrawing, DisplayThatDependsOnEditing) {
  struct Case {
    const char* what;
    std::function<tree*()> make;
    bool depends;
  } cases[] = {
      {"plain sum", [] { return op_tree(nw::PLUS, buyname("a"), buyname("b")); }, false},
      {"imaginary unit", [] { return op_tree(nw::PLUS, buyname("a"), buyname("1i")); }, true},
      {"literal subscript", [] { return op_tree(nw::PLUS, buyname("x.max"), buyname("b")); }, true},
      {"answer placeholder", [] { return op_tree(nw::COMPUTE, buyname("a"), buynode(nw::NULLO)); }, true},
      {"product of names, default dot", [] { return op_tree(nw::TIMES, buyname("a"), buyname("b")); }, false},
      {"sketch", [] { return buynode(nw::SKETCH); }, true},
      {"list ending in a placeholder", [] { return op_tree(nw::LIST, buyname("a"), buynode(nw::NULLO)); }, true},
  };
  for (const Case& c : cases) {
    tree* t = keep(c.make());
    EXPECT_EQ(paint::tree_display_depends_on_editing(t, format, false), c.depends) << c.what;
  }
  tree* literal = keep(op_tree(nw::PLUS, buyname("x.max"), buyname("b")));
  EXPECT_FALSE(paint::tree_display_depends_on_editing(literal, format, true)) << "special mode";

  tree* product = keep(op_tree(nw::TIMES, buyname("a"), buyname("b")));
  format.mult_style = 1;
  EXPECT_TRUE(paint::tree_display_depends_on_editing(product, format, false));
  tree* numbers = keep(op_tree(nw::TIMES, buyname("2"), buyname("3")));
  EXPECT_FALSE(paint::tree_display_depends_on_editing(numbers, format, false));
  format.mult_style = 4;

  tree* def = keep(op_tree(nw::DEFINE, buyname("a"), buyname("b")));
  EXPECT_FALSE(paint::tree_display_depends_on_editing(def, format, false));
  format.define_is_equals = true;
  EXPECT_TRUE(paint::tree_display_depends_on_editing(def, format, false));
  def->setAttr(0x100000);
  EXPECT_FALSE(paint::tree_display_depends_on_editing(def, format, false));
}

}  // namespace

namespace {

class RegionDirectDrawing : public PaintTest {};

TEST_F(RegionDirectDrawing, BackgroundThenTheTreeWithTheStateRestored) {
  format.background_color = tsryRGBcolor(1, 2, 3);
  gc.dSetCurrentFont(FONT_OPERATORS);
  gc.dspSetTextAlign(TA_TOP);
  before = gc.state();
  tree* t = keep(boxed(nw::PLUS, line_box(0, 40), boxed_name("a", line_box(0, 8)), boxed_name("b", line_box(30, 8))));
  const shpBox rect(0, 0, 50, 30, 0, 20);
  EXPECT_TRUE(paint::draw_equation_directly(&gc, region, t, rect, false));
  ASSERT_FALSE(gc.ops.empty());
  EXPECT_EQ(gc.ops[0].op, "dspRectangle");
  EXPECT_EQ(gc.ops[0].args, (Args{0, 0, 50, 30, static_cast<int32_t>(tsryRGBcolor(1, 2, 3).packed())}));
  EXPECT_EQ(texts().at(0).font_id, FONT_VARIABLES);
  EXPECT_EQ(texts().at(0).align, TA_BASELINE);

  // A metafile gets no background unless the region is highlighted.
  gc.clear();
  gc.metafile = true;
  paint::draw_equation_directly(&gc, region, t, rect, false);
  EXPECT_TRUE(gc.of("dspRectangle").empty());
  paint::draw_equation_directly(&gc, region, t, rect, true);
  EXPECT_EQ(gc.of("dspRectangle").size(), 1u);
  gc.metafile = false;
}

TEST_F(RegionDirectDrawing, SelectionFeedbackWhileADeleteWaits) {
  tree* current = keep(boxed_name("x", line_box(10, 8)));
  region.current = current;
  paint::SelectionFeedback s;
  EXPECT_FALSE(paint::draw_selection_feedback(&gc, region, s)) << "inactive region";
  region.is_active = true;
  EXPECT_FALSE(paint::draw_selection_feedback(&gc, region, s)) << "nothing pending";
  s.delete_pending = true;
  EXPECT_TRUE(paint::draw_selection_feedback(&gc, region, s));
  EXPECT_EQ(gc.of("dspInvertRect").at(0).args, (Args{10, 7, 18, 23}));
  const shpBox marked(0, 0, 40, 30, 20, 20);
  s.delete_pending = false;
  s.mark_state = 0;
  s.marked = &marked;
  gc.clear();
  EXPECT_TRUE(paint::draw_selection_feedback(&gc, region, s));
  EXPECT_EQ(gc.of("dspInvertRect").at(0).args, (Args{0, 0, 40, 30}));
  s.exporting = true;
  EXPECT_FALSE(paint::draw_selection_feedback(&gc, region, s));
  s.exporting = false;
  gc.printer = true;
  EXPECT_FALSE(paint::draw_selection_feedback(&gc, region, s));
  gc.printer = false;
}

}  // namespace
