#include "layout_fixture.h"

namespace {

using CalculusLayout = LayoutTest;

TEST_F(CalculusLayout, LimitOldShapeIsRepairedAndKept) {
  tree* point = nm("a");
  tree* operand = nm("f");
  TreeOwner t(node(nw::LIMIT, point, operand));
  lay_out(t.root);
  ASSERT_EQ(t.root->left->NTYPE(), nw::NULLO);
  ASSERT_EQ(t.root->right->NTYPE(), nw::BIND);
  EXPECT_EQ(t.root->right->left, operand);
  EXPECT_EQ(t.root->right->right, point);
  EXPECT_EQ(t.root->right->parent, t.root);
  EXPECT_EQ(t.root->right->box, t.root->box);
  // A second layout keeps the shape.
  tree* bind = t.root->right;
  lay_out(t.root);
  EXPECT_EQ(t.root->right, bind);
}

TEST_F(CalculusLayout, LimitFromAboveLeavesThreeWidths) {
  auto operand_offset = [&](uint32_t word) {
    tree* f = nm("f");
    TreeOwner t(node(word, nm("a"), node(nw::BIND, nm("x"), f)));
    lay_out(t.root);
    return f->box.left();
  };
  EXPECT_EQ(operand_offset(nw::LIMITPLUS) - operand_offset(nw::LIMIT), 2 * W);
  EXPECT_EQ(operand_offset(nw::LIMITMIN), operand_offset(nw::LIMITPLUS));
}

TEST_F(CalculusLayout, IntegralWithANameAsLimitsGetsPlaceholders) {
  TreeOwner t(node(nw::INTEGRAL, nm("x"), node(nw::BIND, nm("t"), nm("f"))));
  lay_out(t.root);
  ASSERT_EQ(t.root->left->NTYPE(), nw::BIND);
  EXPECT_EQ(t.root->left->left->NTYPE(), nw::NULLO);
  EXPECT_EQ(t.root->left->right->NTYPE(), nw::NULLO);
  EXPECT_EQ(t.root->left->box, t.root->box);
  EXPECT_EQ(t.root->right->box, t.root->box);
}

TEST_F(CalculusLayout, NestedDefiniteIntegralsShareLimitHeights) {
  tree* inner_upper = nm("b");
  tree* inner_lower = nm("a");
  tree* inner = node(nw::INTEGRAL, node(nw::BIND, inner_lower, inner_upper), node(nw::BIND, nm("y"), nm("f")));
  tree* outer_upper = nm("d");
  tree* outer_lower = nm("c");
  TreeOwner t(node(nw::INTEGRAL, node(nw::BIND, outer_lower, outer_upper), node(nw::BIND, nm("x"), inner)));
  lay_out(t.root);
  // Inner: t = -h - upper.bottom = -22, b = h / 3 - lower.top = 20.
  EXPECT_EQ(inner_upper->box.alignPtY(), -22);
  EXPECT_EQ(inner_lower->box.alignPtY(), 20);
  EXPECT_EQ(outer_upper->box.alignPtY(), inner_upper->box.alignPtY());
  EXPECT_EQ(outer_lower->box.alignPtY(), inner_lower->box.alignPtY());
}

TEST_F(CalculusLayout, IndefiniteIntegralPutsNoLimitsIntoTheTree) {
  TreeOwner t(node(nw::INDEFINTG, nm("x"), nm("f")));
  lay_out(t.root);
  EXPECT_EQ(tree_node_count(t.root), 3);
  EXPECT_EQ(t.root->left->NTYPE(), nw::NAME);
  // The limit cells are one-character empty cells outside the tree.
  EXPECT_EQ(indefinite_limit_cell(true)->box.width(), W);
  EXPECT_EQ(indefinite_limit_cell(false)->parent, nullptr);
  // The integrand stands right of the sign's limits, the variable after the "d".
  EXPECT_GT(t.root->right->box.left(), W);
  EXPECT_EQ(t.root->left->box.left(), t.root->right->box.right() + 2 * W);
  EXPECT_EQ(t.root->box.right(), t.root->left->box.right());
}

TEST_F(CalculusLayout, BigOperatorFontHeightsAtExtendedPrecision) {
  EXPECT_EQ(big_operator_font_height(16, 8, false), -28);  // 25 * 1.15 = 28.75
  EXPECT_EQ(big_operator_height_of(20), -22);              // 22.999... truncated
  EXPECT_EQ(static_cast<int>(-1.15 * 20), -23) << "double arithmetic rounds the product up";
  gc.metrics.height = 16;
  TreeOwner t(node(nw::SUM, nm("i"), nm("x")));
  gc.clear();
  lay_out(t.root);
  const auto fonts = gc.of("create_font");
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].args[0], -28);
  EXPECT_EQ(fonts[0].text, "Symbol");
  gc.metrics.height = H;
}

TEST_F(CalculusLayout, SumPlacesIndexBelowAndOperandBeside) {
  tree* index = nm("i");
  tree* operand = nm("x");
  TreeOwner t(node(nw::SUM, index, operand));
  lay_out(t.root);
  // Sign cell (0, -h, 8, 18) with alignment x 12: the index centred below it.
  EXPECT_EQ(index->box.alignPtX(), 3 * W / 2);
  EXPECT_EQ(index->box.top(), 3 * H / 4);
  // The sign's cell widens to w + index.right (index moved right by 12 - 3): operand at +w / 2.
  EXPECT_EQ(operand->box.left(), W + (3 * W / 2 - 3 + 7) + W / 2);
  EXPECT_EQ(t.root->box.bottom(), index->box.bottom());
}

TEST_F(CalculusLayout, RangeSumRepairsAndBracketsItsOperand) {
  TreeOwner t(node(nw::VBINDSUM, nm("1"), node(nw::BIND, nm("i"), node(nw::PLUS, nm("a"), nm("b")))));
  lay_out(t.root);
  ASSERT_EQ(t.root->left->NTYPE(), nw::BIND);
  EXPECT_EQ(t.root->left->right->NTYPE(), nw::NULLO);
  EXPECT_EQ(t.root->right->right->NTYPE(), nw::PARENS);
  // A closed bracket: one without its group bits would translate as an unmatched parenthesis.
  EXPECT_EQ(t.root->right->right->type & 0xffff, CLOSED_PARENS);
  EXPECT_EQ(t.root->right->right->right->NTYPE(), nw::PLUS);
  EXPECT_EQ(t.root->left->box, t.root->box);
}

TEST_F(CalculusLayout, DerivativeForms) {
  struct Case {
    bool format_partial;
    uint32_t attr;
    bool slanted;
  } cases[] = {{false, 0, false}, {true, 0, true}, {true, 0x100000, false}, {false, 0x80000, true}};
  for (const Case& c : cases) {
    format.partial_derivative = c.format_partial;
    tree* var = nm("x");
    TreeOwner t(node(nw::DERIVATIVE, var, nm("f")));
    t.root->setAttr(c.attr);
    gc.clear();
    lay_out(t.root);
    EXPECT_EQ(gc.of("create_font").size(), c.slanted ? 1u : 0u) << c.format_partial << " " << c.attr;
    EXPECT_EQ(var->box.left(), W);
    EXPECT_EQ(t.root->box.top(), -(3 * H) / 2);
  }
  format.partial_derivative = false;
}

TEST_F(CalculusLayout, NthDerivativeRepairsItsShape) {
  TreeOwner t(node(nw::NTH_DERIVATIVE, nm("2"), nm("f")));
  lay_out(t.root);
  ASSERT_EQ(t.root->right->NTYPE(), nw::BIND);
  EXPECT_EQ(t.root->right->box, t.root->box);
  // The order stands as an exponent of the variable.
  const shpBox& var = t.root->right->left->box;
  EXPECT_EQ(t.root->left->box.left(), var.right() + W / 4);
}

}  // namespace
