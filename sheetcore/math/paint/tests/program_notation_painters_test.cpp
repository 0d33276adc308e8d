// The signs of program statements, stacked lists, custom operators and special notations,
// drawn on hand-set boxes (h = 16, w = 8, ascent 13).
#include "paint_fixture.h"

namespace {

using Args = std::vector<int32_t>;

std::string ch(unsigned code) { return std::string(1, static_cast<char>(code)); }

const tsryRGBcolor RED{255, 0, 0}, MAGENTA{255, 0, 255}, GREEN{0, 255, 0};

class ProgramNotationPainters : public PaintTest {
 public:
  tree* name(const char* text, shpBox box) { return boxed_name(text, box); }
  // A two-statement block whose box is (x..x+40, top..bottom) with its baseline at y.
  tree* block(int32_t x, int32_t top, int32_t bottom, int32_t y) {
    return boxed(nw::PROGRAM, shpBox(x, top, x + 40, bottom, x + 20, y), name("s", line_box(x + 16, 8, y)),
                 name("t", line_box(x + 16, 8, bottom - 3)));
  }
  // Every (x1, y1, x2, y2) line drawn in this pen colour.
  std::vector<Args> lines_in(const tsryRGBcolor& color) const {
    std::vector<Args> out;
    for (size_t i = 0; i + 1 < gc.ops.size(); ++i)
      if (gc.ops[i].op == "dspMoveTo" && gc.ops[i + 1].op == "dspLineTo" && gc.ops[i + 1].pen_color == color)
        out.push_back({gc.ops[i].args[0], gc.ops[i].args[1], gc.ops[i + 1].args[0], gc.ops[i + 1].args[1]});
    return out;
  }
  std::vector<Args> polylines_in(const tsryRGBcolor& color) const {
    std::vector<Args> out;
    for (const RecordedOp& op : gc.of("dspPolyline"))
      if (op.pen_color == color) out.push_back(op.args);
    return out;
  }
};

TEST_F(ProgramNotationPainters, KeywordsStandWhereTheLayoutLeftRoom) {
  format.equation_color[0] = 1;
  format.equation_color[1] = 2;
  format.equation_color[2] = 3;
  struct Case {
    const char* what;
    std::function<tree*(ProgramNotationPainters&)> make;
    std::string keyword;
    Args at;
  } cases[] = {
      {"inline conditional: 2w after the statement",
       [](auto& f) { return boxed(nw::IFTHEN, line_box(0, 80), f.name("s", line_box(0, 16)), f.name("c", line_box(56, 16))); },
       "if", {32, 20}},
      {"conditional block: at the node's left on the head line",
       [](auto& f) { return boxed(nw::IFTHEN, shpBox(0, 7, 60, 70, 30, 20), f.block(16, 31, 70, 44), f.name("c", line_box(24, 16))); },
       "if", {0, 20}},
      {"inline error handler", 
       [](auto& f) { return boxed(nw::ONERROR, line_box(0, 120), f.name("s", line_box(0, 16)), f.name("e", line_box(104, 16))); },
       "on error", {32, 20}},
      {"while", [](auto& f) { return boxed(nw::WHILE, shpBox(4, 7, 80, 70, 30, 20), f.block(20, 31, 70, 44), f.name("c", line_box(60, 16))); },
       "while", {4, 20}},
      {"for, half a character in",
       [](auto& f) { return boxed(nw::FOR, shpBox(4, 7, 80, 70, 30, 20), f.block(20, 31, 70, 44), f.name("i", line_box(44, 16))); },
       "for", {8, 20}},
      {"otherwise inline: 2w after the value",
       [](auto& f) { return boxed(nw::ELSE, line_box(0, 100), nullptr, f.name("x", line_box(0, 16))); },
       "otherwise", {32, 20}},
      {"otherwise block: one line below the top",
       [](auto& f) { return boxed(nw::ELSE, shpBox(0, 7, 80, 80, 0, 20), nullptr, f.block(16, 31, 70, 44)); },
       "otherwise", {0, 23}},
      {"return inline: at the align point",
       [](auto& f) { return boxed(nw::RETURN, shpBox(0, 7, 80, 23, 0, 20), nullptr, f.name("x", line_box(64, 16))); },
       "return", {0, 20}},
      {"return block", [](auto& f) { return boxed(nw::RETURN, shpBox(0, 7, 80, 80, 0, 20), nullptr, f.block(16, 31, 70, 44)); },
       "return", {0, 23}},
      {"break", [](auto&) { return boxed(nw::BREAK, line_box(10, 48)); }, "break", {14, 20}},
      {"continue", [](auto&) { return boxed(nw::CONTINUE, line_box(10, 72)); }, "continue", {14, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tree* t = keep(c.make(*this));
    gc.clear();
    paint(t);
    const auto drawn = texts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, c.keyword);
    EXPECT_EQ(drawn[0].args, c.at);
    EXPECT_EQ(drawn[0].font_id, FONT_OPERATORS_TEXT);
    EXPECT_EQ(drawn[0].text_color, tsryRGBcolor(1, 2, 3));
  }
}

TEST_F(ProgramNotationPainters, TheTopProgramDrawsTheBarOnce) {
  // PROGRAM(PROGRAM(s1, s2), s3): statements at x = 16, the bar at w and w + 1.
  tree* inner = boxed(nw::PROGRAM, shpBox(0, 7, 40, 47, 20, 20), name("a", line_box(16, 8, 20)), name("b", line_box(16, 8, 44)));
  tree* top = keep(boxed(nw::PROGRAM, shpBox(0, 7, 48, 71, 20, 20), inner, name("c", line_box(16, 8, 68))));
  paint(inner);
  EXPECT_TRUE(gc.of("dspLineTo").empty()) << "a nested program draws no bar";
  paint(top);
  const int32_t ym = (47 + 55) / 2;
  EXPECT_EQ(lines_in(gc.CurrentPenColor()),
            (std::vector<Args>{{8, 7, 8, ym}, {8, ym, 8, 71}, {9, 7, 9, ym}, {9, ym, 9, 71}}));
}

TEST_F(ProgramNotationPainters, BreakpointsFrameTheirStatements) {
  struct Case {
    int state;
    tsryRGBcolor right, left;
  } cases[] = {{1, MAGENTA, {}}, {3, RED, {}}, {4, {}, MAGENTA}, {12, {}, RED}, {5, MAGENTA, MAGENTA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    tree* p = keep(boxed(nw::PROGRAM, shpBox(0, 7, 48, 47, 20, 20), name("a", line_box(16, 8, 20)),
                         name("b", line_box(16, 8, 44))));
    p->parent = keep(buynode(nw::PROGRAM));  // not the top: only the frames
    p->breakpoint = static_cast<int16_t>(c.state);
    gc.clear();
    paint(p);
    const Args right_frame{16, 31, 24, 31, 24, 47, 16, 47, 16, 31};
    const Args left_frame{16, 7, 24, 7, 24, 23, 16, 23, 16, 7};
    std::vector<Args> red = polylines_in(RED), magenta = polylines_in(MAGENTA);
    std::vector<Args> want_red, want_magenta;
    if (c.state & 1) ((c.state & 2) ? want_red : want_magenta).push_back(right_frame);
    if (c.state & 4) ((c.state & 8) ? want_red : want_magenta).push_back(left_frame);
    EXPECT_EQ(red, want_red);
    EXPECT_EQ(magenta, want_magenta);
    EXPECT_EQ(gc.of("dspPolyline").size(), want_red.size() + want_magenta.size());
    p->parent = nullptr;
  }
}

TEST_F(ProgramNotationPainters, NestedListsDrawTheirBarGreenAtBreakpoints) {
  tree* top = keep(boxed(nw::LIST, line_box(0, 60), name("a", line_box(0, 8)), nullptr));
  tree* nested = boxed(nw::LIST, shpBox(16, 7, 40, 47, 20, 20), name("b", line_box(32, 8, 20)), name("c", line_box(32, 8, 44)));
  top->hangRight(nested);
  const int32_t x = 24, ym = (23 + 31) / 2;
  paint(top);
  EXPECT_TRUE(gc.of("dspLineTo").empty()) << "the top list draws nothing";
  paint(nested);
  EXPECT_EQ(lines_in(gc.CurrentPenColor()), (std::vector<Args>{{x + 1, 7, x + 1, ym}, {x + 1, ym, x + 1, 47}}));
  gc.clear();
  nested->breakpoint = 4;
  paint(nested);
  EXPECT_EQ(lines_in(GREEN), (std::vector<Args>{{x, 7, x, ym}, {x + 1, 7, x + 1, ym}}));
  EXPECT_EQ(gc.of("dspLineTo").size(), 3u);
}

TEST_F(ProgramNotationPainters, LocalAssignmentSigns) {
  struct Case {
    const char* what;
    bool header, setting, editing;
    std::string sign;
  } cases[] = {
      {"arrow", false, false, false, ch(0xAC)},
      {"shown as equals", false, true, false, "="},
      {"arrow while editing", false, true, true, ch(0xAC)},
      {"loop header: element of", true, true, false, ch(0xCE)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    format.local_define_is_equals = c.setting;
    edit(c.editing);
    tree* assign = boxed(nw::LOCAL_ASSIGN, line_box(0, 40), name("i", line_box(0, 8)), name("n", line_box(32, 8)));
    tree* loop = keep(boxed(nw::FOR, line_box(0, 80), name("s", line_box(0, 8)), nullptr));
    if (c.header) loop->hangRight(assign);
    else keep(assign);
    gc.clear();
    paint(assign);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].text, c.sign);
  }
}

TEST_F(ProgramNotationPainters, AnonymousFunctionBracketsAndArrow) {
  // <x |-> y>: brackets 8 wide at both ends, the parameter at 8..16, the body at 40..48.
  tree* lambda = keep(boxed(nw::LAMBDA, line_box(0, 56), name("x", line_box(8, 8)), name("y", line_box(40, 8))));
  paint(lambda);
  const auto t = texts();
  ASSERT_EQ(t.size(), 4u);
  // The arrow (8 wide) centred in the gap 16..40 one level smaller, its stem piece at the same x.
  EXPECT_EQ(t[0].text, ch(0xFA));
  EXPECT_EQ(t[1].text, ch(0xAE));
  EXPECT_EQ(t[1].args, (Args{24, 20}));
  EXPECT_GT(t[1].clip_depth, 0);
  EXPECT_EQ(t[2].text, ch(0xE1));
  EXPECT_EQ(t[2].args, (Args{0, 20}));
  EXPECT_EQ(t[3].text, ch(0xF1));
  EXPECT_EQ(t[3].args, (Args{48, 20}));
  for (const RecordedOp& op : t) EXPECT_EQ(op.font_id, FONT_OPERATORS);
  EXPECT_EQ(gc.of("dspLineTo").size(), 1u) << "the arrow's shaft";
}

TEST_F(ProgramNotationPainters, NotationSigns) {
  struct Case {
    const char* what;
    std::function<tree*(ProgramNotationPainters&)> make;
    std::vector<std::string> texts;
    Args first_at;
    int lines;
  } cases[] = {
      {"negation ends where its operand starts",
       [](auto& f) { return boxed(nw::NOT, line_box(0, 24), nullptr, f.name("p", line_box(8, 8))); }, {ch(0xD8)}, {8, 20}, 0},
      {"one-line chemical element: plain brackets",
       [](auto& f) { return boxed(nw::CHEMELEM, line_box(0, 34), nullptr, f.name("Fe", line_box(9, 16))); }, {"[", "]"}, {0, 20}, 0},
      {"string in the constants style",
       [](auto&) {
         tree* s = buytextnode(nw::STRING, "\"ab\"");
         s->box = line_box(4, 33);
         return s;
       },
       {"\"ab\""}, {4, 20}, 0},
      {"tree infix: two joining lines",
       [](auto& f) {
         return boxed(nw::TREE_INFIX, shpBox(0, 7, 60, 60, 30, 20), f.name("a", line_box(0, 8, 56)),
                      op_tree(nw::BIND, f.name("op", line_box(24, 16, 20)), f.name("b", line_box(52, 8, 56))));
       },
       {}, {}, 2},
      {"prefix operator: nothing of its own",
       [](auto& f) { return boxed(nw::PREFIX, line_box(0, 30), f.name("f", line_box(0, 8)), f.name("x", line_box(14, 8))); }, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tree* t = keep(c.make(*this));
    gc.clear();
    paint(t);
    const auto drawn = texts();
    ASSERT_EQ(drawn.size(), c.texts.size());
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].text, c.texts[i]);
    if (!drawn.empty()) {
      EXPECT_EQ(drawn[0].args, c.first_at);
    }
    EXPECT_EQ(gc.of("dspLineTo").size(), static_cast<size_t>(c.lines));
    if (c.lines) {
      // From the operator's align x and bottom to each argument's align x, h / 4 above its top.
      EXPECT_EQ(gc.of("dspMoveTo").at(0).args, (Args{32, 23}));
      EXPECT_EQ(gc.of("dspLineTo").at(0).args, (Args{4, 56 - 13 - 4}));
      EXPECT_EQ(gc.of("dspLineTo").at(1).args, (Args{56, 56 - 13 - 4}));
    }
  }
}

TEST_F(ProgramNotationPainters, TallChemicalElementsGetTallBrackets) {
  tree* t = keep(boxed(nw::CHEMELEM, shpBox(0, -20, 34, 30, 17, 0), nullptr,
                       boxed(nw::DIVIDE, shpBox(9, -20, 25, 30, 17, 0), nullptr, nullptr)));
  paint(t);
  for (const RecordedOp& op : texts()) EXPECT_TRUE(op.text != "[" && op.text != "]");
  EXPECT_FALSE(gc.of("create_font").empty()) << "the pieces' enlarged Symbol font";
}

TEST_F(ProgramNotationPainters, MixedNumberBarOneLevelSmaller) {
  tree* fraction = boxed(nw::BIND, shpBox(12, 0, 30, 30, 21, 10), name("1", line_box(16, 8, 8)), name("2", line_box(16, 8, 28)));
  tree* mixed = keep(boxed(nw::MIXEDNUM, shpBox(0, 0, 30, 30, 4, 20), name("3", line_box(0, 8)), fraction));
  paint(mixed);
  EXPECT_EQ(gc.of("dspLineTo").size(), 1u);
  paint(keep(boxed(nw::MIXEDNUM, line_box(0, 8), name("3", line_box(0, 8)), nullptr)));
  EXPECT_EQ(gc.of("dspLineTo").size(), 1u) << "without a fraction no bar";
}

TEST_F(ProgramNotationPainters, StringCaret) {
  tree* s = keep(buytextnode(nw::STRING, "\"abc\""));
  s->box = line_box(10, 41);
  struct Case {
    int32_t position, x;
  } cases[] = {{POS_LEFT_END, 0}, {POS_RIGHT_END, 40}, {2, 16}, {0, 0}, {99, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    s->position = c.position;
    shpPoint top, bottom;
    paint::string_caret_offset(&gc, s, &top, &bottom);
    EXPECT_EQ(top.x, c.x);
    EXPECT_EQ(bottom.x, c.x);
    EXPECT_EQ(top.y, 7);
    EXPECT_EQ(bottom.y, 23);
  }
}

}  // namespace
