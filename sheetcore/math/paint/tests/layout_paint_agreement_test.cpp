// Trees laid out by the real layout on the fixed-metrics context and then drawn by the walk:
// every line, frame and text the painters draw lies inside the laid-out boxes.
#include <algorithm>
#include <string>
#include <vector>

#include "../../layout/tests/layout_fixture.h"
#include "paint_fixture.h"

namespace {

// Pixels of ink a stroke may reach past a box edge (more for wider pens: the fixed metrics
// give every glyph a black box as high as the ascent, so the fraction bar's pen is that wide).
constexpr int TOLERANCE = 2;

struct Extent {
  int32_t left, top, right, bottom;
};

class LayoutPaintAgreement : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    gc.dspSetTextAlign(TA_BASELINE);
    mark();
  }
  void TearDown() override {
    LayoutTest::TearDown();
    paint::reset_paint_state();
  }

  // The layout walk, then the placement pass into region coordinates, as the region does.
  void lay_out_and_place(tree* root) {
    lay_out(root);
    place_boxes(root, 0);
  }

  // Lays the tree out, draws it and answers the ink outside `bounds` (the root's box unless
  // given), one line per operation.
  std::vector<std::string> ink_outside(tree* root, const tree* bounds_of = nullptr) {
    lay_out_and_place(root);
    gc.clear();
    EXPECT_TRUE(paint::dspdn(&gc, region, root));
    const shpBox& b = (bounds_of ? bounds_of : root)->box;
    return outside(b);
  }

  std::vector<std::string> outside(const shpBox& b) const {
    std::vector<std::string> out;
    auto check = [&](const RecordedOp& op, Extent e) {
      const int slack = std::max(TOLERANCE, op.op == "dspTextOut" ? 0 : op.pen_weight);
      if (e.left < b.left() - slack || e.right > b.right() + slack || e.top < b.top() - slack ||
          e.bottom > b.bottom() + slack)
        out.push_back(op.op + " '" + op.text + "' at " + std::to_string(e.left) + "," + std::to_string(e.top) +
                      ".." + std::to_string(e.right) + "," + std::to_string(e.bottom) + " outside " +
                      std::to_string(b.left()) + "," + std::to_string(b.top()) + ".." + std::to_string(b.right()) +
                      "," + std::to_string(b.bottom()));
    };
    for (const RecordedOp& op : gc.ops) {
      if (op.clip_depth > 0) continue;  // clipped ink is bounded by its clip
      if (op.op == "dspTextOut") {
        const int32_t width = W * static_cast<int32_t>(op.text.size());
        int32_t x = op.args[0];
        if ((op.align & TA_CENTER) == TA_CENTER) x -= width / 2;
        else if (op.align & TA_RIGHT) x -= width;
        check(op, {x, op.args[1], x + width, op.args[1]});
      } else if (op.op == "dspMoveTo" || op.op == "dspLineTo" || op.op == "dspPolyline" ||
                 op.op == "dspRectangle" || op.op == "dspPolygon") {
        for (size_t i = 0; i + 1 < op.args.size(); i += 2)
          check(op, {op.args[i], op.args[i + 1], op.args[i], op.args[i + 1]});
      }
    }
    return out;
  }

  static std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
  }

  TestRegion region;
};

tree* text_node(uint32_t word, const char* text) { return buytextnode(word, text); }

struct Case {
  const char* name;
  tree* (*make)();
};

const Case CASES[] = {
    {"three statements",
     [] { return node(nw::PROGRAM, node(nw::PROGRAM, node(nw::LOCAL_ASSIGN, nm("a"), nm("1")), nm("b")),
                      node(nw::RETURN, nullptr, nm("c"))); }},
    {"inline conditional", [] { return node(nw::IFTHEN, nm("s"), nm("c")); }},
    {"conditional block", [] { return node(nw::IFTHEN, node(nw::PROGRAM, nm("s"), nm("t")), nm("c")); }},
    {"inline error handler", [] { return node(nw::ONERROR, nm("s"), nm("e")); }},
    {"while loop", [] { return node(nw::WHILE, node(nw::PROGRAM, nm("a"), nm("b")), nm("c")); }},
    {"for loop with a bare header", [] { return node(nw::FOR, nm("a"), nm("n")); }},
    {"otherwise inline", [] { return node(nw::PROGRAM, nm("a"), node(nw::ELSE, nullptr, nm("x"))); }},
    {"otherwise block", [] { return node(nw::ELSE, nullptr, node(nw::PROGRAM, nm("a"), nm("b"))); }},
    {"return block", [] { return node(nw::RETURN, nullptr, node(nw::PROGRAM, nm("a"), nm("b"))); }},
    {"break and continue",
     [] { return node(nw::PROGRAM, node(nw::BREAK), node(nw::CONTINUE)); }},
    {"stacked list", [] { return node(nw::LIST, nm("a"), node(nw::LIST, nm("b"), nm("c"))); }},
    {"anonymous function", [] { return node(nw::LAMBDA, nm("x"), node(nw::PLUS, nm("x"), nm("1"))); }},
    {"logical negation", [] { return node(nw::NOT, nullptr, nm("p")); }},
    {"n-th root", [] { return node(nw::NTHROOT, nm("3"), nm("x")); }},
    {"mixed number", [] { return node(nw::MIXEDNUM, nm("1"), node(nw::BIND, nm("2"), nm("3"))); }},
    {"chemical element", [] { return node(nw::CHEMELEM, nullptr, nm("Fe")); }},
    {"tall chemical element", [] { return node(nw::CHEMELEM, nullptr, node(nw::DIVIDE, nm("a"), nm("b"))); }},
    {"string", [] { return text_node(nw::STRING, "\"abc\""); }},
    {"tree infix", [] { return node(nw::TREE_INFIX, nm("a"), node(nw::BIND, nm("op"), nm("b"))); }},
    {"prefix function", [] { return node(nw::PREFIX, nm("sin"), node(CLOSED_PARENS, nullptr, nm("x"))); }},
    {"fraction", [] { return node(nw::DIVIDE, nm("a"), nm("b")); }},
    {"list of lists", [] { return node(nw::LIST, nm("a"), node(nw::LIST, node(nw::LIST, nm("b"), nm("c")), nm("d"))); }},
    {"kronecker product", [] { return node(nw::KRONECKER, nm("A"), nm("B")); }},
};

TEST_F(LayoutPaintAgreement, NotationsAndProgramsDrawInsideTheirBoxes) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    TreeOwner t(c.make());
    const std::vector<std::string> out = ink_outside(t.root);
    EXPECT_TRUE(out.empty()) << joined(out);
    EXPECT_FALSE(gc.ops.empty());
  }
}

// The error box of messages of 1 to 10 lines: every line drawn, all inside the reserved room,
// below the expression it belongs to.
TEST_F(LayoutPaintAgreement, ErrorBoxesOfEveryLengthFitTheirRoom) {
  for (int lines = 1; lines <= 10; ++lines) {
    SCOPED_TRACE(lines);
    std::string message = "line 1";
    for (int k = 2; k <= lines; ++k) message += "\nline " + std::to_string(k);
    tree* culprit = nm("x");
    tree* wrapped = node(nw::PLUS, culprit, nm("y"));
    tree* w = node(nw::SERROR, nullptr, wrapped);
    set_error_key(w, message.c_str());
    w->left = culprit;  // a link to the culprit, not an operand
    lay_out_and_place(w);
    gc.clear();
    region.message = message.c_str();
    EXPECT_TRUE(paint::dspdn(&gc, region, w));
    const std::vector<std::string> out = outside(w->box);
    EXPECT_TRUE(out.empty()) << joined(out);
    const std::vector<RecordedOp> texts = gc.of("dspTextOut");
    int drawn = 0;
    for (const RecordedOp& op : texts)
      if (op.text.rfind("line ", 0) == 0) {
        ++drawn;
        EXPECT_GT(op.args[1] - 14, wrapped->box.bottom()) << "a line over the expression: " << op.text;
      }
    EXPECT_EQ(drawn, lines);
    w->left = nullptr;
    selltree(w);
  }
}

// A table definition is drawn as the layout placed it: values in a framed column without
// commas, or, when a value holds an unclosed bracket, in a row with commas like any list.
TEST_F(LayoutPaintAgreement, TableDefinitionsDrawAsTheyWereLaidOut) {
  for (bool unclosed : {false, true}) {
    SCOPED_TRACE(unclosed ? "unclosed bracket: a row" : "a column");
    tree* first = unclosed ? node(nw::LPAREN, nullptr, nm("1")) : nm("1");
    TreeOwner t(node(nw::DEFINE, node(nw::SUBSCRIPT, nm("v"), nm("i")), node(nw::SEQUENCE, first, nm("2"))));
    const std::vector<std::string> out = ink_outside(t.root);
    EXPECT_TRUE(out.empty()) << joined(out);
    int commas = 0;
    for (const RecordedOp& op : gc.of("dspTextOut")) commas += op.text == ",";
    EXPECT_EQ(commas, unclosed ? 1 : 0);
    EXPECT_EQ(gc.of("dspPolyline").size(), unclosed ? 0u : 1u) << "the frame of the column";
  }
}

}  // namespace

namespace {

// outputs := item with two inputs below: the sign stands between the outputs and the item, the
// item is drawn where the layout put it, no comma appears and all ink stays in the box.
TEST_F(LayoutPaintAgreement, ComponentDrawsAsItWasLaidOut) {
  host.item_box = shpBox(0, 0, 40, 30, 0, 0);
  tree* inputs = node(CLOSED_PARENS);
  tree* a = node(nw::INARRAY, nullptr, nm("a"));
  tree* b = node(nw::INARRAY, nullptr, nm("b"));
  for (tree* cell : {a, b}) {
    cell->count = 1;
    set_matrix_columns(cell, 2);
  }
  a->hangLeft(b);
  inputs->hangRight(a);
  tree* gui = node(nw::GUI);
  TreeOwner t(node(nw::LOOMWORK, nm("y"), node(nw::SEQUENCE, gui, inputs)));
  shpBox drawn_item;
  region.hosted = [&](dspGraphicsContext*, tree* g) { drawn_item = g->box; };
  EXPECT_EQ(joined(ink_outside(t.root)), "");
  EXPECT_EQ(drawn_item, gui->box);
  std::vector<std::string> texts;
  for (const RecordedOp& op : gc.of("dspTextOut")) texts.push_back(op.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"y", "a", "b", "(", ")", ":="}));
  const RecordedOp sign = gc.of("dspTextOut").back();
  EXPECT_GT(sign.args[0], t.root->left->box.right());
  EXPECT_LE(sign.args[0] + 2 * W, gui->box.left());
  EXPECT_GT(inputs->box.top(), gui->box.bottom());
}

}  // namespace
