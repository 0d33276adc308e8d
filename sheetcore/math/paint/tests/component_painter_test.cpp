#include "paint_fixture.h"
#include "painters.h"

namespace {

using Args = std::vector<int32_t>;

class ComponentPainter : public PaintTest {
 protected:
  // y := item, "y" ending at 8 on the baseline 20.
  tree* component(int count) {
    tree* gui = boxed(nw::GUI, shpBox(36, 10, 76, 40, 36, 10));
    tree* c = keep(boxed(nw::LOOMWORK, shpBox(0, 7, 76, 40, 0, 20), boxed_name("y", line_box(0, 8)),
                         boxed(nw::SEQUENCE, shpBox(), gui, boxed_name("x", line_box(36, 8, 60)))));
    c->count = count;
    return c;
  }
};

TEST_F(ComponentPainter, TheSignStandsACharacterAfterTheOutputs) {
  struct Case {
    const char* what;
    int count;
    bool setting, editing;
    const char* sign;  // null: nothing drawn
  } cases[] = {
      {"definition sign", 0, false, false, ":="},
      {"shown as equals", 0, true, false, "="},
      {"no alternative while editing", 0, true, true, ":="},
      {"inputs hidden", 0x8, false, false, ":="},
      {"outputs hidden", 0x10, false, false, nullptr},
      {"both hidden", 0x18, true, false, nullptr},
      {"no outputs", 0x2, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    format.define_is_equals = c.setting;
    edit(c.editing);
    gc.clear();
    paint(component(c.count));
    const auto t = texts();
    if (!c.sign) {
      EXPECT_TRUE(t.empty());
      continue;
    }
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, c.sign);
    EXPECT_EQ(t[0].font_id, FONT_OPERATORS);
    EXPECT_EQ(t[0].align, TA_BASELINE);
    // The outputs end at 8 and a character is 8 wide.
    EXPECT_EQ(t[0].args, (Args{16, 20}));
  }
  edit(false);
  format.define_is_equals = false;
}

TEST_F(ComponentPainter, TheNodeHoldingItemAndInputsDrawsNoComma) {
  tree* c = component(0);
  paint(c->right);
  EXPECT_TRUE(texts().empty());
  // A list elsewhere keeps its comma.
  gc.clear();
  paint(keep(boxed(nw::SEQUENCE, line_box(0, 24), boxed_name("a", line_box(0, 8)), boxed_name("b", line_box(16, 8)))));
  EXPECT_EQ(texts().size(), 1u);
}

}  // namespace

namespace {

class GraphProductPainter : public PaintTest {};

TEST_F(GraphProductPainter, FramedWithoutAnItem) {
  tree* plot = keep(boxed(nw::VEXO, shpBox(10, 20, 210, 270, 10, 20), nullptr, boxed_name("x", line_box(18, 8, 290))));
  paint(plot);
  auto lines = gc.of("dspPolyline");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].args, (Args{10, 20, 210, 20, 210, 270, 10, 270, 10, 20}));
  // A wide pen closes the corner one unit further.
  std::unique_ptr<tsPen> pen(gc.create_pen(PEN_SOLID, 2, tsryRGBcolor(0, 0, 0)));
  tsPen* previous = gc.dspSelectPen(pen.get());
  gc.clear();
  paint(plot);
  lines = gc.of("dspPolyline");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].args, (Args{9, 20, 210, 20, 210, 270, 10, 270, 10, 19}));
  gc.dspSelectPen(previous);
  // An item of the plot data draws itself.
  region.graph_item = true;
  gc.clear();
  paint(plot);
  EXPECT_TRUE(gc.ops.empty());
}

}  // namespace
