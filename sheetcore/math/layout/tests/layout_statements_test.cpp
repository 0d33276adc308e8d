#include <cstring>

#include "layout_fixture.h"

namespace {

using StatementLayout = LayoutTest;

tree* wrapper(uint32_t word, const char* key, tree* wrapped) {
  tree* w = node(word, nullptr, wrapped);
  set_error_key(w, key);
  return w;
}

TEST_F(StatementLayout, DefinitionGaps) {
  // ":=" is B(':') + C(':') + A('=') + B('=') = 16 wide.
  const int32_t sw = 16;
  struct Case {
    int depth;
    int32_t spacing;
  } cases[] = {{1, sw + 2}, {0, sw + 12}};
  for (const Case& c : cases) {
    TreeOwner t(node(nw::DEFINE, nm("a"), nm("b")));
    lay_out_at(t.root, c.depth);
    EXPECT_EQ(t.root->right->box.left() - t.root->left->box.right(), c.spacing) << "depth " << c.depth;
  }
  // Overhangs count: with A and C widths of -1 each character's B is 10.
  gc.metrics.abc_a = -1;
  gc.metrics.abc_c = -1;
  TreeOwner t(node(nw::DEFINE, nm("a"), nm("b")));
  eqnupk(&gc, host, t.root);
  gc.metrics.abc_a = gc.metrics.abc_c = 0;
  EXPECT_EQ(t.root->right->box.left() - t.root->left->box.right(), 10 + -1 + -1 + 10 + 12);
}

TEST_F(StatementLayout, TableDefinitionStandsBelowItsName) {
  tree* name = node(nw::SUBSCRIPT, nm("v"), nm("i"));
  tree* values = node(nw::SEQUENCE, node(nw::SEQUENCE, nm("1"), nm("2")), nm("3"));
  TreeOwner t(node(nw::DEFINE, name, values));
  host.gy = 10;
  lay_out(t.root);
  // The name grows by round(5h/18) + sw + 2 for the symbol; the framed list stands below.
  EXPECT_EQ(name->box.width(), 15 + 5 + 16 + 2);
  EXPECT_GT(values->box.top(), name->box.bottom());
  EXPECT_EQ(values->box.top() % 10, 0) << "the list's top lies on the grid";
  EXPECT_EQ(t.root->box.bottom(), values->box.bottom());
}

TEST_F(StatementLayout, TableDefinitionWithAnOpenBracketStaysInARow) {
  tree* values = node(nw::SEQUENCE, node(nw::SEQUENCE, node(nw::LPAREN, nullptr, nm("1")), nm("2")), nm("3"));
  TreeOwner t(node(nw::DEFINE, node(nw::SUBSCRIPT, nm("v"), nm("i")), values));
  lay_out(t.root);
  EXPECT_EQ(values->box.alignPtY(), 0);
  EXPECT_LT(values->box.top(), 0);
  EXPECT_GT(values->right->box.left(), values->left->box.right());
}

TEST_F(StatementLayout, EvaluationWithoutAnswerReservesACell) {
  TreeOwner t(node(nw::COMPUTE, nm("x"), nullptr));
  lay_out(t.root);
  EXPECT_EQ(t.root->box, shpBox(0, -14, 7 + 3 * W + W, 4, (7 + 3 * W + 7) / 2, 0));
}

TEST_F(StatementLayout, AnswerPlacements) {
  struct Case {
    int alignment;
    int32_t top;  // of the answer, 18 high
  } cases[] = {
      {3, 10},        // below: from the expression's bottom (4) down to the next grid line
      {4, -14 - 18},  // above: ending on the expression's top, not snapped
  };
  for (const Case& c : cases) {
    host.alignment = c.alignment;
    host.gy = 10;
    host.item_box = shpBox(0, -20, 40, 10, 20, 0);
    tree* gui = node(nw::GUI);
    tree* answer = node(nw::OVALUE, node(nw::ODISP, nm("v"), node(nw::OPHOLDER, gui, nm("m"))), nm("u"));
    TreeOwner t(node(nw::COMPUTE, nm("x"), answer));
    lay_out(t.root);
    EXPECT_EQ(answer->box.top(), c.top) << c.alignment;
    EXPECT_EQ(answer->box.height(), 18) << c.alignment;
  }
}

// A table answer centred on the baseline: a short one stays centred, a tall one hangs from the
// expression's top instead of growing upward over the regions above.
TEST_F(StatementLayout, TallCentredTableHangsFromTheExpressionsTop) {
  host.table = true;
  host.alignment = 1;
  const struct {
    int height;
    int32_t top, bottom;  // of the answer display (the units' name reaches from -14 to 4)
  } cases[] = {{20, -14, 10}, {300, -14, -14 + 300}};
  for (const auto& c : cases) {
    host.item_box = shpBox(0, -c.height / 2, 40, c.height - c.height / 2, 0, 0);
    tree* gui = node(nw::GUI);
    tree* answer = node(nw::OVALUE, node(nw::ODISP, nm("v"), node(nw::OPHOLDER, gui, nm("m"))), nm("u"));
    TreeOwner t(node(nw::COMPUTE, nm("D"), answer));
    lay_out(t.root);
    EXPECT_EQ(answer->box.top(), c.top) << c.height;
    EXPECT_EQ(answer->box.bottom(), c.bottom) << c.height;
    EXPECT_EQ(t.root->box.top(), -14) << c.height;
    EXPECT_EQ(t.root->box.alignPtY(), 0) << c.height;
  }
}

TEST_F(StatementLayout, AnswerBesideUsesTheEqualsLayout) {
  tree* answer = node(nw::OVALUE, nm("3"), nm("m"));
  TreeOwner t(node(nw::COMPUTE, nm("x"), answer));
  lay_out(t.root);
  EXPECT_EQ(answer->box.left() - t.root->left->box.right(), 8 + 2 * 5 + 2);
  // Value and units: gap round(h / 6).
  EXPECT_EQ(answer->right->box.left() - answer->left->box.right(), 3);
}

TEST_F(StatementLayout, ErrorMessageRoomGrowsWithEveryLine) {
  struct Case {
    const char* key;
    int lines;
  } cases[] = {{"one", 1}, {"a\nb\nc", 3}, {"1\n2\n3\n4\n5\n6\n7\n8", 8}};
  for (const Case& c : cases) {
    TreeOwner t(wrapper(nw::SERROR, c.key, nm("x")));
    lay_out(t.root);
    // Room for the line breaks plus two lines: 4h for three lines; every line of eight.
    EXPECT_EQ(t.root->box.bottom() - t.root->right->box.bottom(), (c.lines + 1) * H) << c.key;
    std::string text;
    EXPECT_EQ(error_message_lines(host, t.root, &text), c.lines);
  }
  TreeOwner wide(wrapper(nw::SERROR, "long line here", nm("x")));
  lay_out(wide.root);
  EXPECT_EQ(wide.root->box.right(), 3 * W + 14 * W);
}

TEST_F(StatementLayout, ErrorTipAndNestedWrappersReserveNothing) {
  host.tip = true;
  TreeOwner tipped(wrapper(nw::SERROR, "a\nb", nm("x")));
  lay_out(tipped.root);
  EXPECT_EQ(tipped.root->box, tipped.root->right->box);
  host.tip = false;
  TreeOwner outer(wrapper(nw::SERROR, "outer", wrapper(nw::SERROR, "inner", nm("x"))));
  lay_out(outer.root);
  EXPECT_EQ(outer.root->box, outer.root->right->box);
}

TEST_F(StatementLayout, SymbolicEvaluationWithoutAnswer) {
  tree* holder = buynullo();
  TreeOwner t(node(nw::SOLVE, nm("x"), holder));
  lay_out(t.root);
  EXPECT_EQ(holder->box.right(), 7 + 4 * W);
  EXPECT_TRUE(holder->tstAttr(nattr::HIDDEN));
  tree* answer = nm("y");
  TreeOwner solved(node(nw::SOLVE, nm("x"), answer));
  answer->setAttr(nattr::HIDDEN);
  lay_out(solved.root);
  EXPECT_FALSE(answer->tstAttr(nattr::HIDDEN));
  EXPECT_EQ(answer->box.left() - 7, 8 + 2 * 4 + 2);
}

TEST_F(StatementLayout, AnswerDisplayFollowsTheTableView) {
  tree* value = nm("v");
  tree* table = nm("t");
  TreeOwner t(node(nw::ODISP, value, table));
  lay_out(t.root);
  EXPECT_TRUE(table->tstAttr(nattr::HIDDEN));
  EXPECT_FALSE(value->tstAttr(nattr::HIDDEN));
  host.table = true;
  lay_out(t.root);
  EXPECT_TRUE(value->tstAttr(nattr::HIDDEN));
  EXPECT_FALSE(table->tstAttr(nattr::HIDDEN));
  EXPECT_EQ(t.root->box, table->box);
}

TEST_F(StatementLayout, NestedAnswerDisplaysAreLaidOutOnce) {
  tree* t = wrapper(nw::SERROR, "key", nm("x"));
  for (int k = 0; k < 20; ++k) t = node(nw::ODISP, t, nm("t"));
  TreeOwner owner(t);
  lay_out(t);
  EXPECT_EQ(host.looked_up.size(), 1u);
}

TEST_F(StatementLayout, DetachedAnswerGetsAFreshDisplay) {
  tree* old = nm("3");
  old->position = 1;
  TreeOwner t(node(nw::OVALUE, old, nm("m")));
  host.detach = true;
  host.current = old;
  lay_out(t.root);
  ASSERT_NE(t.root->left, nullptr);
  EXPECT_EQ(t.root->left->NTYPE(), nw::NULLO) << "no value: an empty placeholder";
  EXPECT_EQ(t.root->left->parent, t.root);
  EXPECT_EQ(t.root->left->position, 1);
  EXPECT_EQ(host.current, t.root->left);
  EXPECT_EQ(host.rebuilt, 1);
  // Shown as a table, the old display stays.
  tree* kept = t.root->left;
  host.table = true;
  lay_out(t.root);
  EXPECT_EQ(t.root->left, kept);
}

TEST_F(StatementLayout, RegionRootBorderAndMarks) {
  host.border = 2;
  host.inhibit = true;
  host.shadow = 1;
  tree* expr = nm("x");
  TreeOwner t(node(CLOSED_EROOT, nullptr, expr));
  lay_out(t.root);
  EXPECT_EQ(t.root->box, shpBox(0, -14, 7 + W + 2 * W + 4, 4 + 4, 3, 0));
  EXPECT_EQ(expr->box.left(), 3);
  EXPECT_EQ(expr->box.top(), -14 + 2);
  EXPECT_EQ(host.bounds, t.root->box);
}

TEST_F(StatementLayout, RegionRootShowingAnErrorReservesTheMessage) {
  host.error = true;
  TreeOwner t(node(CLOSED_EROOT, nullptr, wrapper(nw::SERROR, "a\nb", nm("x"))));
  lay_out(t.root);
  EXPECT_EQ(t.root->box.bottom(), 4 + 3 * H);
}

TEST_F(StatementLayout, FramedSketchOnAGrid) {
  host.gx = 10;
  host.gy = 12;
  TreeOwner framed(node(nw::SKETCH, buynullo(), nullptr));
  set_node_text(framed.root, "10 5 1 1 0.5 0.5 1");
  TreeOwner plain(node(nw::SKETCH, buynullo(), nullptr));
  set_node_text(plain.root, "10 5 1 1 0.5 0.5 0");
  lay_out(framed.root);
  lay_out(plain.root);
  EXPECT_EQ(plain.root->box, shpBox(0, 0, 50, 120, 0, 0));
  EXPECT_EQ(framed.root->box.right() - plain.root->box.right(), 22);
  EXPECT_EQ(framed.root->box.bottom() - plain.root->box.bottom(), 26);
  EXPECT_TRUE(plain.root->left->tstAttr(nattr::HIDDEN));
}

TEST_F(StatementLayout, SketchDefaultsAndItsLabel) {
  TreeOwner t(node(nw::SKETCH, nm("label"), nullptr));
  format.cursor_flag = 1;
  lay_out(t.root);
  format.cursor_flag = 0;
  ASSERT_NE(t.root->text, nullptr);
  EXPECT_EQ(t.root->text_capacity, 256);
  EXPECT_EQ(std::strlen(t.root->text), 67u);
  // 30 x 30 grid steps of one pixel; the label shown below while edited, indented by w.
  EXPECT_FALSE(t.root->left->tstAttr(nattr::HIDDEN));
  EXPECT_EQ(t.root->left->box.left(), W);
  EXPECT_EQ(t.root->left->box.top(), 30);
  EXPECT_EQ(t.root->box, shpBox(0, 0, 39, 30 + 18, 0, 0));
  host.bitmap_w = 64;
  host.bitmap_h = 48;
  lay_out(t.root);
  EXPECT_EQ(t.root->box.right(), 64);
}

}  // namespace
