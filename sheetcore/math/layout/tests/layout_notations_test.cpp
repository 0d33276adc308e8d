#include "layout_fixture.h"

namespace {

using NotationLayout = LayoutTest;

int32_t spacing(const tree* n) { return n->right->box.left() - n->left->box.right(); }
tree* closed(tree* content) { return node(CLOSED_PARENS, nullptr, content); }

TEST_F(NotationLayout, PrefixOperatorSpacing) {
  struct Case {
    const char* what;
    tree* t;
    int32_t gap;
  } cases[] = {
      {"sin(x)", node(nw::PREFIX, nm("sin"), closed(nm("x"))), W / 3},
      {"sin x", node(nw::PREFIX, nm("sin"), nm("x")), 3 * W / 4},
      {"f(x)", node(nw::PREFIX, nm("f"), closed(nm("x"))), 3 * W / 4},
      {"sin^2(x)", node(nw::PREFIX, node(nw::POWER, nm("sin"), nm("2")), closed(nm("x"))), W / 3},
      {"log_2(x)", node(nw::PREFIX, node(nw::SUBSCRIPT, nm("log"), nm("2")), closed(nm("x"))), W / 3},
      {"log(x)", node(nw::PREFIX, nm("log"), closed(nm("x"))), 3 * W / 4},
      {"x!", node(nw::POSTFIX, nm("x"), nm("fact")), 3 * W / 4},
  };
  for (const Case& c : cases) {
    lay_out(c.t);
    EXPECT_EQ(spacing(c.t), c.gap) << c.what;
    selltree(c.t);
  }
}

TEST_F(NotationLayout, InfixGetsItsOperatorPlaceAndBrackets) {
  TreeOwner bare(node(nw::INFIX, nm("a"), nm("b")));
  tree* b = bare.root->right;
  lay_out(bare.root);
  ASSERT_EQ(bare.root->right->NTYPE(), nw::BIND);
  EXPECT_EQ(bare.root->right->left->NTYPE(), nw::NULLO);
  EXPECT_EQ(bare.root->right->right, b);
  // Operator w after the left argument, the argument w after the operator.
  EXPECT_EQ(bare.root->right->left->box.left(), 7 + W);
  EXPECT_EQ(b->box.left(), 7 + W + W + W);

  tree* left_power = node(nw::POWER, nm("a"), nm("b"));
  tree* right_power = node(nw::POWER, nm("c"), nm("d"));
  tree* infix = node(nw::INFIX, left_power, node(nw::BIND, nm("op"), right_power));
  TreeOwner t(node(nw::TIMES, nm("x"), infix));
  lay_out(t.root);
  EXPECT_EQ(t.root->right->type, CLOSED_PARENS);
  EXPECT_EQ(t.root->right->right, infix);
  EXPECT_EQ(infix->left, left_power);
  EXPECT_EQ(infix->right->right->type, CLOSED_PARENS);
  EXPECT_EQ(infix->right->right->right, right_power);
  lay_out(t.root);
  EXPECT_EQ(t.root->right->right, infix) << "no second bracket";
  EXPECT_EQ(infix->right->right->right, right_power);
}

TEST_F(NotationLayout, TreeInfixDropsItsArguments) {
  struct Case {
    bool tall;
    int32_t drop;
  } cases[] = {{false, 2 * H}, {true, 5 * H}};
  for (const Case& c : cases) {
    host.item_box = shpBox(0, -40, 10, 14, 5, 0);  // 3h high
    tree* op = c.tall ? node(nw::GUI) : nm("op");
    tree* left = nm("a");
    tree* right = nm("b");
    TreeOwner t(node(nw::TREE_INFIX, left, node(nw::BIND, op, right)));
    lay_out(t.root);
    EXPECT_EQ(left->box.top(), -14 + c.drop) << c.tall;
    EXPECT_EQ(right->box.top(), -14 + c.drop) << c.tall;
    EXPECT_EQ(op->box.top(), t.root->box.top()) << c.tall;
  }
}

TEST_F(NotationLayout, LambdaNotAndRoots) {
  tree* param = nm("x");
  tree* body = nm("y");
  TreeOwner lambda(node(nw::LAMBDA, param, body));
  lay_out(lambda.root);
  EXPECT_EQ(param->box.left(), W);
  EXPECT_EQ(body->box.left() - param->box.right(), 3 * W);
  EXPECT_EQ(lambda.root->box.left(), 0);
  EXPECT_EQ(lambda.root->box.right(), body->box.right() + W);

  TreeOwner negation(node(nw::NOT, nullptr, nm("p")));
  lay_out(negation.root);
  EXPECT_EQ(negation.root->right->box.left(), W);
  EXPECT_EQ(negation.root->box, shpBox(0, -14, W + 7, 4, W / 2, 0));

  tree* index = nm("3");
  tree* radicand = nm("x");
  TreeOwner root(node(nw::NTHROOT, index, radicand));
  lay_out(root.root);
  EXPECT_EQ(root.root->box, shpBox(0, -14 - (H - H / 2), 7 + 7 + W, 4, 3, 0));
  EXPECT_EQ(radicand->box.left(), 7 + W);
  EXPECT_EQ(index->box.UL(), shpPoint(0, -14 - (H - H / 2)));
}

TEST_F(NotationLayout, MixedNumbers) {
  TreeOwner t(node(nw::MIXEDNUM, nm("1"), node(nw::BIND, nm("2"), nm("3"))));
  lay_out(t.root);
  // A fraction 7 + 2 + 2 * (w / 4) wide, round(h / 6) after the whole part.
  EXPECT_EQ(t.root->right->box.left(), 7 + 3);
  EXPECT_EQ(t.root->box.right(), 7 + 3 + 13);

  TreeOwner bare(node(nw::MIXEDNUM, nm("1"), nm("2")));
  lay_out(bare.root);
  ASSERT_EQ(bare.root->right->NTYPE(), nw::BIND);
  EXPECT_EQ(bare.root->right->right->NTYPE(), nw::NULLO);

  tree* inner = node(nw::MIXEDNUM, nm("1"), node(nw::BIND, nm("2"), nm("3")));
  TreeOwner nested(node(nw::MIXEDNUM, inner, node(nw::BIND, nm("4"), nm("5"))));
  lay_out(nested.root);
  EXPECT_EQ(nested.root->left->type, CLOSED_PARENS);
  EXPECT_EQ(nested.root->left->right, inner);
}

TEST_F(NotationLayout, ChemicalElementsAndStrings) {
  TreeOwner chem(node(nw::CHEMELEM, nullptr, nm("x")));
  lay_out(chem.root);
  // Content w + 1 in; the right edge w + 1 beyond the moved content (the closing bracket).
  EXPECT_EQ(chem.root->box, shpBox(0, -14, 2 * (W + 1) + 7, 4, (2 * (W + 1) + 7) / 2, 0));
  TreeOwner empty(node(nw::CHEMELEM));
  lay_out(empty.root);
  EXPECT_EQ(empty.root->box, shpBox(0, 0, 0, W, 0, 0));

  TreeOwner text(buytextnode(nw::STRING, "\"ab\""));
  lay_out(text.root);
  EXPECT_EQ(text.root->box, shpBox(0, -14, 4 * W + 1, 4, 0, 0));
}

TEST_F(NotationLayout, OneCharacterOperators) {
  for (uint32_t word : {nw::KRONECKER, nw::IDIVIDE, nw::AND, nw::OR, nw::XOR}) {
    TreeOwner t(node(word, nm("a"), nm("b")));
    lay_out(t.root);
    EXPECT_EQ(spacing(t.root), 8 + 2 * 4 + 2) << node_type_name(word);
  }
}

}  // namespace

namespace {

TEST_F(NotationLayout, StringCharacterNearestAPixel) {
  TreeOwner s(buytextnode(nw::STRING, "\"abc\""));
  s.root->script_depth = 1;
  struct Case {
    int32_t px;
    int index;
  } cases[] = {{0, 0}, {-20, 0}, {11, 1}, {12, 1} /* a tie takes the first */, {13, 2}, {1000, 4}};
  for (const Case& c : cases) EXPECT_EQ(string_char_at_pixel(&gc, s.root, c.px), c.index) << c.px;
  TreeOwner empty(buytextnode(nw::STRING, ""));
  EXPECT_EQ(string_char_at_pixel(&gc, empty.root, 30), 0);
}

}  // namespace
