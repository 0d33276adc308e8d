#include <stdexcept>

#include "paint_fixture.h"
#include "sheetmath/op_behavior.h"

namespace {

using Args = std::vector<int32_t>;

class DrawingWalk : public PaintTest {
 protected:
  bool walk(tree* t) { return paint::dspdn(&gc, region, keep(t)); }
  // A hosted item that notes the script level it is drawn at.
  tree* probe() {
    tree* gui = boxed(nw::GUI, line_box(0, 8));
    return gui;
  }
  std::vector<int> levels_seen;
  void watch_levels() {
    region.hosted = [this](dspGraphicsContext*, tree*) { levels_seen.push_back(format.script_level); };
  }
};

TEST_F(DrawingWalk, OperandsAreDrawnAtTheLayoutsScriptLevels) {
  watch_levels();
  struct Case {
    const char* what;
    uint32_t word;
    bool probe_left;
    int level;
  } cases[] = {
      {"exponent", nw::POWER, false, 1},         {"base", nw::POWER, true, 0},
      {"subscript", nw::SUBSCRIPT, false, 1},    {"index of a sum", nw::SUM, true, 1},
      {"operand of a sum", nw::SUM, false, 0},   {"limits of an integral", nw::INTEGRAL, true, 1},
      {"terms of a sum", nw::PLUS, false, 0},    {"column index", nw::MATCOL, false, 1},
      {"n-th root index", nw::NTHROOT, true, 1}, {"mixed number fraction", nw::MIXEDNUM, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    levels_seen.clear();
    tree* other = boxed_name("a", line_box(0, 8));
    walk(c.probe_left ? boxed(c.word, line_box(0, 30), probe(), other) : boxed(c.word, line_box(0, 30), other, probe()));
    ASSERT_EQ(levels_seen.size(), 1u);
    EXPECT_EQ(levels_seen[0], c.level);
  }
}

TEST_F(DrawingWalk, NestedFractionsAndLiteralSubscripts) {
  watch_levels();
  tree* inner = boxed(nw::DIVIDE, line_box(0, 10), probe(), boxed_name("b", line_box(0, 8)));
  walk(boxed(nw::DIVIDE, line_box(0, 30), inner, boxed_name("c", line_box(0, 8))));
  tree* name = boxed_name("x.max", line_box(0, 8));
  format.small_literal_subscript = true;
  walk(boxed(nw::SUBSCRIPT, line_box(0, 30), name, probe()));
  EXPECT_EQ(levels_seen, (std::vector<int>{1, 2}));
}

TEST_F(DrawingWalk, HiddenSubtreesAndSketchesOnPrinters) {
  tree* hidden = boxed(nw::PLUS, line_box(0, 30), boxed_name("a", line_box(0, 8)), boxed_name("b", line_box(20, 8)));
  hidden->setAttr(nattr::HIDDEN);
  walk(boxed(nw::TIMES, line_box(0, 60), hidden, boxed_name("c", line_box(40, 8))));
  ASSERT_EQ(texts().size(), 2u);
  EXPECT_EQ(texts()[0].text, "c");

  gc.clear();
  gc.printer = true;
  walk(boxed(nw::SKETCH, line_box(0, 60), boxed_name("label", line_box(0, 40)), nullptr));
  EXPECT_TRUE(texts().empty());
  gc.printer = false;
}

TEST_F(DrawingWalk, MatricesDrawEveryElement) {
  tree* parens = boxed(CLOSED_PARENS, line_box(0, 60));
  tree* prev = nullptr;
  const char* names[] = {"a", "b", "c", "d", "e", "f"};
  for (int k = 0; k < 6; ++k) {
    tree* cell = boxed(nw::INARRAY, line_box(0, 60), nullptr, boxed_name(names[k], line_box(10 * k, 8)));
    cell->count = 2;
    set_matrix_columns(cell, 3);
    if (prev) prev->hangLeft(cell); else parens->hangRight(cell);
    prev = cell;
  }
  walk(parens);
  std::string drawn;
  for (const RecordedOp& t : texts()) drawn += t.text;
  EXPECT_EQ(drawn, "abcdef()");
}

TEST_F(DrawingWalk, ErrorWrappersDrawTheirCulpritInRed) {
  region.message = "wrong";
  format.equation_color[1] = 99;
  tree* culprit = boxed_name("x", line_box(40, 8));
  tree* expr = boxed(nw::PLUS, line_box(0, 60), boxed_name("a", line_box(0, 8)), culprit);
  tree* wrapper = boxed(nw::SERROR, shpBox(0, -40, 60, 23, 0, 20), culprit, nullptr);
  wrapper->hangRight(expr);
  culprit->parent = expr;  // the error link names a node of the expression
  wrapper->left = culprit;
  walk(wrapper);
  wrapper->left = nullptr;  // freed with the expression
  std::vector<std::string> red;
  for (const RecordedOp& t : texts())
    if (t.text_color == tsryRGBcolor(255, 0, 0)) red.push_back(t.text);
  EXPECT_EQ(red, (std::vector<std::string>{"x", "wrong"}));
  EXPECT_EQ(format.equation_color[1], 99) << "the format's colours come back";
  EXPECT_EQ(format.keep_text_color, 0);
  for (const RecordedOp& p : gc.of("dspPolyline")) EXPECT_EQ(p.pen_color, tsryRGBcolor(255, 0, 0));
}

TEST_F(DrawingWalk, PlotsAreDrawnBeforeTheirOperands) {
  walk(boxed(nw::PLOT, line_box(0, 60), boxed_name("y", line_box(0, 8)), boxed_name("x", line_box(20, 8))));
  EXPECT_EQ(region.graphs_drawn, 1);
}

TEST_F(DrawingWalk, AFailingHostedItemLeavesTheRestDrawn) {
  region.hosted = [](dspGraphicsContext* g, tree*) {
    g->dspSetTextColor(tsryRGBcolor(1, 1, 1));
    throw std::runtime_error("item failed");
  };
  walk(boxed(nw::PLUS, line_box(0, 60), probe(), boxed_name("b", line_box(40, 8))));
  ASSERT_EQ(texts().size(), 2u);
  EXPECT_EQ(texts()[0].text, "b");
  gc.dspSetTextColor(before.text_color);  // the item's own change is the item's
}

TEST_F(DrawingWalk, ShiftedWalkRestoresTheOrigin) {
  tree* t = keep(boxed_name("x", line_box(0, 8)));
  paint::dspdn_shifted(&gc, region, t, 7, 5);
  EXPECT_EQ(gc.dspGetWindowOrg().x, 0);
  EXPECT_EQ(gc.dspGetWindowOrg().y, 0);
}

TEST_F(DrawingWalk, TreesTooDeepToDrawEndTheWalk) {
  tree* t = boxed_name("x", line_box(0, 8));
  for (int i = 0; i < 100000; ++i) t = boxed(nw::UMINUS, line_box(0, 8), nullptr, t);
  EXPECT_FALSE(walk(t));
  // Also below a bracket, whose square-or-round test looks at the whole content.
  tree* p = keep(boxed(CLOSED_PARENS, line_box(0, 8), nullptr, nullptr));
  tree* deep = boxed_name("y", line_box(0, 8));
  for (int i = 0; i < 100000; ++i) deep = boxed(nw::UMINUS, line_box(0, 8), nullptr, deep);
  p->hangRight(deep);
  paint(p);
  EXPECT_EQ(texts().back().text, ")");
}

// Every node kind with each operand missing in turn, boxes of one line: drawn without reading
// a null pointer, the context restored.
TEST_F(DrawingWalk, EveryKindWithOperandsMissing) {
  edit(true);
  region.message = "m";
  for (int kind = 0; kind < NODE_KIND_COUNT; ++kind) {
    const uint32_t word = node_word_of_kind(kind);
    if (!word) continue;
    for (int missing = 0; missing < 4; ++missing) {
      SCOPED_TRACE(std::string(node_kind_keyword(kind)) + " missing " + std::to_string(missing));
      // Only the operands the kind has: the freer follows the same bits.
      tree* l = (missing & 1) || !(word & HAS_LEFT_OPERAND) ? nullptr : boxed_name("a", line_box(0, 8));
      tree* r = (missing & 2) || !(word & HAS_RIGHT_OPERAND) ? nullptr : boxed_name("b", line_box(20, 8));
      tree* n = boxed(word, line_box(0, 30), l, r);
      set_node_text(n, "30 30 1 1 0.5 0.5 3");
      if (word == nw::NAME || word == nw::STRING) set_node_text(n, "t.x");
      n->count = 1;
      if (kind == nk::INARRAY) set_matrix_columns(n, 1);
      EXPECT_TRUE(walk(n));
      EXPECT_EQ(gc.state(), before);
      EXPECT_EQ(format.script_level, 0);
    }
  }
  edit(false);
}

}  // namespace
