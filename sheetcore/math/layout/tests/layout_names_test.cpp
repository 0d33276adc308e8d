#include "layout_fixture.h"

namespace {

using NameLayout = LayoutTest;

TEST_F(NameLayout, NamesAndLiteralSubscripts) {
  struct Case {
    const char* text;
    int special;
    bool edited;
    bool small;
    shpBox box;
  } cases[] = {
      {"x", 0, false, false, shpBox(0, -14, 7, 4, 3, 0)},
      // Main part x, subscript 1 at the same size: bottom grows by H / 3.
      {"x.1", 0, false, false, shpBox(0, -14, 15, 10, 7, 0)},
      // While edited the dot is shown too.
      {"x.1", 0, true, false, shpBox(0, -14, 23, 10, 11, 0)},
      // Drawn one level smaller: bottom grows by H / 5.
      {"x.1", 0, false, true, shpBox(0, -14, 15, 7, 7, 0)},
      // In special mode the whole text is one name.
      {"x.1", 1, false, false, shpBox(0, -14, 23, 4, 11, 0)},
      // "1i" shows its second character unless edited.
      {"1i", 0, false, false, shpBox(0, -14, 7, 4, 3, 0)},
      {"1i", 0, true, false, shpBox(0, -14, 15, 4, 7, 0)},
      // A trailing backslash is not shown.
      {"ab\\", 0, false, false, shpBox(0, -14, 15, 4, 7, 0)},
  };
  for (const Case& c : cases) {
    host.special = c.special;
    format.cursor_flag = c.edited;
    format.small_literal_subscript = c.small;
    TreeOwner t(nm(c.text));
    lay_out(t.root);
    EXPECT_EQ(t.root->box, c.box) << c.text << " special " << c.special << " edited " << c.edited
                                  << " small " << c.small << ": " << t.root->box.to_string();
  }
  format.cursor_flag = 0;
}

TEST_F(NameLayout, LetterFBelowAPowerIsWider) {
  TreeOwner alone(nm("f"));
  TreeOwner powered(node(nw::POWER, nm("f"), nm("2")));
  TreeOwner escaped(node(nw::POWER, nm("\\f"), nm("2")));
  lay_out(alone.root);
  lay_out(powered.root);
  lay_out(escaped.root);
  EXPECT_EQ(powered.root->left->box.right(), alone.root->box.right() + 2);
  EXPECT_EQ(escaped.root->left->box.right(), alone.root->box.right());
}

TEST_F(NameLayout, PowerWrapsAComplexBaseInBrackets) {
  TreeOwner simple(node(nw::POWER, nm("x"), nm("2")));
  lay_out(simple.root);
  EXPECT_EQ(simple.root->left->NTYPE(), nw::NAME);
  // Exponent: right of the base by w / 4, its bottom h / 2 below the base's top.
  EXPECT_EQ(simple.root->right->box.left(), 7 + W / 4);
  EXPECT_EQ(simple.root->right->box.bottom(), -14 + H / 2);

  tree* sum = node(nw::PLUS, nm("a"), nm("b"));
  TreeOwner t(node(nw::POWER, sum, nm("2")));
  lay_out(t.root);
  tree* parens = t.root->left;
  ASSERT_NE(parens, sum);
  EXPECT_EQ(parens->type, CLOSED_PARENS);
  EXPECT_EQ(parens->right, sum);
  EXPECT_EQ(sum->parent, parens);
  EXPECT_EQ(parens->parent, t.root);
  EXPECT_TRUE(parens->tstAttr(nattr::LEFT_CHILD));
  // Round plain brackets: "(" 8 wide, the content one pixel further.
  EXPECT_EQ(sum->box.left(), W + 1);
  EXPECT_EQ(parens->box.right(), W + sum->box.right() + 1);
  EXPECT_EQ(t.root->right->box.left(), parens->box.right() + W / 4);
  // A second layout keeps the one bracket.
  lay_out(t.root);
  EXPECT_EQ(t.root->left, parens);
}

TEST_F(NameLayout, SubscriptAndColumnIndex) {
  TreeOwner sub(node(nw::SUBSCRIPT, nm("x"), nm("i")));
  lay_out(sub.root);
  // Index as tall as the base: dy = h / 2 + base.top - index.top.
  EXPECT_EQ(sub.root->right->box.left(), 8);
  EXPECT_EQ(sub.root->right->box.top(), -14 + H / 2);
  EXPECT_EQ(sub.root->box.right(), 15);

  TreeOwner col(node(nw::MATCOL, nm("M"), nm("2")));
  lay_out(col.root);
  EXPECT_EQ(col.root->right->box.left(), 7 + W);
  EXPECT_EQ(col.root->right->box.bottom(), H / 2 - 14);
  EXPECT_EQ(col.root->box.right(), 7 + W + 7 + W);

  TreeOwner wrapped(node(nw::SUBSCRIPT, node(nw::TIMES, nm("a"), nm("b")), nm("i")));
  lay_out(wrapped.root);
  EXPECT_EQ(wrapped.root->left->type, CLOSED_PARENS);
}

TEST_F(NameLayout, FunctionPairRangeAndRows) {
  struct Case {
    uint32_t word;
    int32_t gap;
  } cases[] = {{nw::FUNC, 2 * W}, {nw::PAIR, W / 3}, {nw::RANGE, W + 2 * W}, {nw::SEQUENCE, 3 * W / 2}};
  for (const Case& c : cases) {
    TreeOwner t(node(c.word, nm("a"), nm("b")));
    lay_out(t.root);
    EXPECT_EQ(t.root->right->box.left() - t.root->left->box.right(), c.gap) << node_type_name(c.word);
  }
  TreeOwner missing(node(nw::FUNC, nm("f"), nullptr));
  lay_out(missing.root);
  EXPECT_EQ(missing.root->box, shpBox());
}

TEST_F(NameLayout, TableValuesStackAndShiftByOne) {
  tree* x = nm("x");
  tree* y = nm("y");
  tree* z = nm("z");
  tree* inner = node(nw::SEQUENCE, x, y);
  tree* outer = node(nw::SEQUENCE, inner, z);
  TreeOwner t(node(nw::DEFINE, node(nw::SUBSCRIPT, nm("v"), nm("i")), outer));
  lay_out(t.root);
  EXPECT_EQ(x->box.left(), 1);
  EXPECT_EQ(y->box.left(), 1);
  EXPECT_EQ(inner->box.width(), 7 + 2);
  // The parent stacks the inner list's box from its own left edge; z then moves right by 1.
  EXPECT_EQ(z->box.left(), 1);
  EXPECT_EQ(y->box.top() - x->box.bottom(), H / 4);
  EXPECT_EQ(z->box.top() - inner->box.bottom(), H / 4);
}

TEST_F(NameLayout, PlotAxisListStacksWithGapH) {
  tree* a = nm("a");
  tree* b = nm("b");
  TreeOwner t(node(nw::PLOT, node(nw::BIND, node(nw::SEQUENCE, a, b), nm("c")), nm("x")));
  lay_out(t.root);
  EXPECT_EQ(b->box.top() - a->box.bottom(), H);
  EXPECT_EQ(a->box.left(), b->box.left());
}

TEST_F(NameLayout, Brackets) {
  TreeOwner empty(node(nw::PARENS));
  lay_out(empty.root);
  EXPECT_EQ(empty.root->box, shpBox(0, 0, W, 0, 0, 0));

  // A bracketed part inside makes the outer brackets square; when it lies below the content's
  // right operand they are wider by h / 6.
  tree* content = node(nw::TIMES, nm("a"), node(CLOSED_PARENS, nullptr, nm("b")));
  TreeOwner square(node(CLOSED_PARENS, nullptr, content));
  EXPECT_TRUE(parent_of_parens(content));
  EXPECT_FALSE(parent_of_parens(content->right));
  lay_out(square.root);
  EXPECT_EQ(content->box.left(), W + 1);
  tree* deeper = node(nw::TIMES, nm("a"), node(nw::TIMES, nm("b"), node(CLOSED_PARENS, nullptr, nm("c"))));
  TreeOwner wider(node(CLOSED_PARENS, nullptr, deeper));
  lay_out(wider.root);
  EXPECT_EQ(deeper->box.left(), W + H / 6 + 1);

  // A pair's bracketed operand does not count.
  TreeOwner pair(node(nw::PAIR, node(CLOSED_PARENS, nullptr, nm("a")), nm("b")));
  EXPECT_FALSE(parent_of_parens(pair.root));
}

TEST_F(NameLayout, BracketsAroundAFlatContentStandOnTheBaseline) {
  // A content without height (a fraction missing its denominator keeps an empty box): the
  // bracket's extent cannot be shared out by the alignment point, so it stands on the baseline.
  TreeOwner t(node(CLOSED_PARENS, nullptr, node(nw::DIVIDE, nm("a"), nullptr)));
  lay_out(t.root);
  EXPECT_EQ(t.root->box.top(), -H);
  EXPECT_EQ(t.root->box.bottom(), 0);
}

TEST_F(NameLayout, TallContentGetsAStretchedFont) {
  EXPECT_EQ(stretched_bracket_height(40), -44);
  tree* content = node(nw::TIMES, nm("a"), node(CLOSED_PARENS, nullptr, nm("b")));
  TreeOwner t(node(CLOSED_PARENS, nullptr, content));
  content->box = shpBox(0, -30, 50, 10, 25, 0);
  gc.clear();
  packparens(&gc, t.root);
  const auto fonts = gc.of("create_font");
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].args[0], -44);
  EXPECT_EQ(t.root->box.top(), -30);
  EXPECT_EQ(t.root->box.bottom(), 10);
  EXPECT_EQ(content->box.left(), W + 1);
}

TEST_F(NameLayout, TallRoundContentUsesPiecesWhenTallEnough) {
  // Pieces 10 + 10 high: a content 30 high is drawn from pieces, one 19 high stretched.
  for (unsigned c : {0xE6u, 0xE8u}) gc.glyphs[c] = GLYPHMETRICS{6, 10, 0, 9, 6, 0};
  gc.metrics.abc_c = -2;
  for (int32_t height : {30, 19}) {
    TreeOwner t(node(CLOSED_PARENS, nullptr, nm("a")));
    t.root->right->box = shpBox(0, -height + 4, 40, 4, 20, 0);
    gc.clear();
    packparens(&gc, t.root);
    const bool pieces = height >= 20;
    EXPECT_EQ(gc.of("create_font").empty(), pieces) << height;
    // Pieces: the upper piece's width plus 1 - C.
    EXPECT_EQ(t.root->right->box.left(), pieces ? W + 1 + 2 : W + 1) << height;
  }
  gc.metrics.abc_c = 0;
}

TEST_F(NameLayout, SplitLines) {
  tree* first = node(nw::PLUS, nm("a"), nm("b"));
  tree* rest = nm("c");
  TreeOwner t(node(nw::EQNSPLIT, first, rest));
  lay_out(t.root);
  EXPECT_EQ(rest->box.left(), 2 * W);
  EXPECT_EQ(rest->box.top(), first->box.bottom());
  EXPECT_EQ(t.root->box.right(), std::max(first->box.right() + W + 3 * W, rest->box.right() + 2 * W));
}

}  // namespace
