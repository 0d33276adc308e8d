#include "layout_fixture.h"

namespace {

constexpr uint32_t ALT_CODE_SHIFT = 19;

using OperatorLayout = LayoutTest;

// The distance between the left operand's right edge and the right operand's left edge.
int32_t spacing(const tree* n) { return n->right->box.left() - n->left->box.right(); }

TEST_F(OperatorLayout, BinaryOperatorGapsByKindAndDepth) {
  // Glyph 8 wide; gaps round(5h/18) = 5 for relations and round(2h/9) = 4 otherwise at h = 18,
  // none beside the glyph one script level down.
  struct Case {
    uint32_t word;
    int depth;
    int32_t spacing;
  } cases[] = {
      {nw::EQUALS, 0, 8 + 2 * 5 + 2}, {nw::PLUS, 0, 8 + 2 * 4 + 2}, {nw::LTEQ, 0, 8 + 2 * 5 + 2},
      {nw::MINUS, 0, 8 + 2 * 4 + 2},  {nw::EQUALS, 1, 8 + 2},       {nw::PLUS, 1, 8 + 2},
  };
  for (const Case& c : cases) {
    TreeOwner t(node(c.word, nm("a"), nm("b")));
    lay_out_at(t.root, c.depth);
    EXPECT_EQ(spacing(t.root), c.spacing) << node_type_name(c.word) << " at depth " << c.depth;
    EXPECT_EQ(t.root->box, shpBox(0, -14, spacing(t.root) + 7 + 7, 4, (t.root->right->box.left() + 7) / 2, 0));
  }
}

TEST_F(OperatorLayout, ShortResultGrowsToTheGlyphHeight) {
  gc.glyphs[opchar::PLUS] = GLYPHMETRICS{8, 30, 0, 26, 8, 0};
  TreeOwner t(node(nw::PLUS, nm("a"), nm("b")));
  lay_out(t.root);
  EXPECT_EQ(t.root->box.top(), 4 - 26);
}

TEST_F(OperatorLayout, MultiplicationInEveryDisplayStyle) {
  struct Case {
    int style;
    const char* left;
    const char* right;
    bool edited;
    int32_t spacing;
  } cases[] = {
      {1, "2", "3", false, 18},  // two numbers: the cross
      {1, "2", "x", false, 1},   // number times name: tight
      {1, "2", "x", true, W},    // while edited: a character width
      {1, "x", "y", false, 3},   // two plain names: round(h / 6)
      {0, "2", "x", false, 18}, {4, "2", "x", false, 18}, {5, "2", "x", false, 18},
      {6, "2", "x", false, 18}, {2, "x", "y", false, 1},  {2, "x", "y", true, W},
      {3, "x", "y", false, 3},  {3, "x", "y", true, W},   {7, "x", "y", false, W},
  };
  for (const Case& c : cases) {
    format.mult_style = c.style;
    format.cursor_flag = c.edited ? 1 : 0;
    TreeOwner t(node(nw::TIMES, nm(c.left), nm(c.right)));
    lay_out(t.root);
    EXPECT_EQ(spacing(t.root), c.spacing) << "style " << c.style << " " << c.left << c.right << " edited " << c.edited;
  }
  format.cursor_flag = 0;
}

TEST_F(OperatorLayout, NodeDisplayCodeOverridesTheFormat) {
  format.mult_style = 7;
  TreeOwner t(node(nw::TIMES, nm("x"), nm("y")));
  t.root->setAttr(2u << ALT_CODE_SHIFT);
  EXPECT_EQ(GetMultiplyDisplayCode(&gc, t.root), 2);
  lay_out(t.root);
  EXPECT_EQ(spacing(t.root), 1);
}

TEST_F(OperatorLayout, AutomaticStyleBeforeANegativeUsesTheDot) {
  format.mult_style = 1;
  TreeOwner t(node(nw::TIMES, nm("2"), node(nw::UMINUS, nullptr, nm("x"))));
  lay_out(t.root);
  EXPECT_EQ(spacing(t.root), 18);
}

TEST_F(OperatorLayout, TightPackingRules) {
  struct Case {
    const char* what;
    tree* t;
    bool tight;
  } cases[] = {
      {"number name", node(nw::TIMES, nm("2"), nm("x")), true},
      {"name number", node(nw::TIMES, nm("x"), nm("2")), true},
      {"name name", node(nw::TIMES, nm("x"), nm("y")), false},
      {"name escaped name", node(nw::TIMES, nm("x"), nm("\\a")), true},
      {"parenthesised", node(nw::TIMES, nm("x"), node(CLOSED_PARENS, nullptr, nm("y"))), true},
      {"number power of name", node(nw::TIMES, nm("3"), node(nw::POWER, nm("x"), nm("2"))), true},
      {"name power of name", node(nw::TIMES, nm("y"), node(nw::POWER, nm("x"), nm("2"))), false},
      {"fraction name", node(nw::TIMES, node(nw::DIVIDE, nm("1"), nm("2")), nm("x")), true},
      {"product number, name", node(nw::TIMES, node(nw::TIMES, nm("x"), nm("2")), nm("y")), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_tightly_packed_multiply_node(c.t), c.tight) << c.what;
    selltree(c.t);
  }
}

TEST_F(OperatorLayout, FractionOfFractionsIsWider) {
  TreeOwner plain(node(nw::DIVIDE, nm("a"), nm("b")));
  TreeOwner nested(node(nw::DIVIDE, node(nw::DIVIDE, nm("a"), nm("b")), nm("c")));
  lay_out(plain.root);
  lay_out(nested.root);
  // Plain: 7 wide operands, +2, +2 * max(1, w / 4).
  EXPECT_EQ(plain.root->box.right(), 7 + 2 + 2 * (W / 4));
  const int32_t inner = nested.root->left->box.width();
  EXPECT_EQ(nested.root->box.right(), inner + 2 + 2 * (W / 2) + 2 * (W / 4));
  // The bar stands h / 4 above the baseline: the numerator above it, the baseline at 0.
  EXPECT_EQ(plain.root->box.alignPtY(), 0);
  EXPECT_LT(plain.root->left->box.bottom(), -(H / 4));
  EXPECT_GT(plain.root->right->box.top(), -(H / 4));
}

TEST_F(OperatorLayout, FractionMissingAnOperandKeepsAnEmptyBox) {
  TreeOwner t(node(nw::DIVIDE, nm("a"), nullptr));
  lay_out(t.root);
  EXPECT_EQ(t.root->box, shpBox());
}

TEST_F(OperatorLayout, UnaryMinusGap) {
  TreeOwner once(node(nw::UMINUS, nullptr, nm("x")));
  TreeOwner twice(node(nw::UMINUS, nullptr, node(nw::UMINUS, nullptr, nm("x"))));
  lay_out(once.root);
  lay_out(twice.root);
  EXPECT_EQ(once.root->right->box.left(), W);
  EXPECT_EQ(twice.root->right->box.left(), W + 3);  // round(18 / 6)
  EXPECT_EQ(once.root->box.left(), 0);
}

TEST_F(OperatorLayout, OneOperandDecorations) {
  gc.glyphs[0xBE] = GLYPHMETRICS{8, 2, 0, 16, 8, 0};
  gc.glyphs[0xAE] = GLYPHMETRICS{8, 5, 0, 10, 8, 0};
  struct Case {
    const char* what;
    tree* t;
    shpBox box;
  } cases[] = {
      // il 3 + (8 * 150) / 100 = 15 to the left, 3 higher.
      {"sqrt", node(nw::SQRT, nullptr, nm("x")), shpBox(15, -17, 22, 4, 3, 0)},
      {"absval", node(nw::ABSVAL, nullptr, nm("x")), shpBox(0, -14, 29, 4, 14, 0)},
      {"factorial", node(nw::FACTORIAL, nm("x"), nullptr), shpBox(0, -14, 16, 4, 16, 0)},
      {"transpose", node(nw::TRANSPOSE, nm("x"), nullptr), shpBox(0, -23, 19, 4, 9, 0)},
      {"conjugate", node(nw::CONJUGATE, nm("x"), nullptr), shpBox(0, -19, 7, 4, 3, 0)},
      {"vector", node(nw::VECTORIZE, nm("x"), nullptr), shpBox(0, -20, 7, 4, 3, 0)},
      {"absval without operand", node(nw::ABSVAL), shpBox(0, 0, 8, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    lay_out(c.t);
    shpBox b = c.t->box;
    if (c.t->NTYPE() == nw::SQRT) b.left(c.t->right->box.left());
    EXPECT_EQ(b, c.box) << c.what << ": " << c.t->box.to_string();
    selltree(c.t);
  }
}

}  // namespace
