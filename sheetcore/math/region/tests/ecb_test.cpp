#include "sheetmath/ecb.h"

#include <gtest/gtest.h>

#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_text.h"

namespace {

// A block holding the tree written as text below its root.
struct Block : ecb {
  explicit Block(const char* text) {
    tree* e = tree_text::parse_tree(text);
    tree* root = get_eqn();
    tree* old = root->right;
    root->hangRight(e);
    old->parent = nullptr;
    selltree(old);
  }
};

TEST(EquationControlBlock, NewBlockHoldsAnEmptyPlaceholder) {
  ecb b;
  EXPECT_EQ(b.get_status(), 0x2u);
  ASSERT_NE(b.get_eqn(), nullptr);
  EXPECT_EQ(b.get_eqn()->type, 0x700Du);
  ASSERT_NE(b.get_eqn()->right, nullptr);
  EXPECT_EQ(b.get_eqn()->right->type, 0x0F00u);
  EXPECT_EQ(b.get_eqn()->right->getPos(), -9999);
  EXPECT_EQ(b.remerr(), -1);  // nothing to remove, no status change
  EXPECT_EQ(b.get_status(), 0x2u);
}

TEST(EquationControlBlock, SameMessageTwiceMakesANerrorAboveTheSerror) {
  Block b("(DEFINE x (PLUS a 1))");
  tree* plus = b.get_eqn()->right->right;
  EXPECT_EQ(b.eqErrCode(plus, nullptr), 0);
  EXPECT_EQ(b.get_eqn()->right->NTYPE(), nw::DEFINE);  // a null message hangs nothing
  b.eqErrCode(plus, "undefined");
  EXPECT_EQ(b.get_status(), 0x404u);
  b.eqErrCode(plus, "undefined");
  b.eqErrCode(plus, "other");
  tree* top = b.get_eqn()->right;
  ASSERT_EQ(top->NTYPE(), nw::SERROR);  // "other" differs from both below
  ASSERT_EQ(top->right->NTYPE(), nw::NERROR);
  ASSERT_EQ(top->right->right->NTYPE(), nw::SERROR);
  EXPECT_EQ(top->right->left, plus);  // the blamed node, not an operand
  EXPECT_EQ(b.topNode()->NTYPE(), nw::DEFINE);
  EXPECT_TRUE(b.eqtop(nw::DEFINE));

  b.set_status(0);
  tree* expression = nullptr;
  EXPECT_EQ(b.remerr_ecb(&expression), 0);
  EXPECT_EQ(b.get_status(), 0x400u);
  EXPECT_EQ(b.get_eqn()->right->NTYPE(), nw::DEFINE);
  EXPECT_EQ(expression, plus);  // a definition's expression is its right operand
}

TEST(EquationControlBlock, ExpressionOfEachTopKind) {
  const struct {
    const char* text;
    const char* expression;
  } cases[] = {
      {"(DEFINE x 1)", "1"},
      {"(COMPUTE y _)", "y"},
      {"(PLUS a b)", nullptr},  // the node itself
  };
  for (const auto& c : cases) {
    Block b(c.text);
    tree* e = nullptr;
    EXPECT_EQ(b.remerr_ecb(&e), -1);
    ASSERT_NE(e, nullptr);
    if (c.expression) {
      EXPECT_STREQ(e->text_or_empty(), c.expression) << c.text;
    } else {
      EXPECT_EQ(e, b.get_eqn()->right) << c.text;
    }
  }
}

TEST(EquationControlBlock, CopiesAreDeepAndReplaceNodeKeepsTheSide) {
  Block a("(DEFINE x (PLUS a 1))");
  a.eqErrCode(a.get_eqn()->right->right->left, "undefined");
  ecb copy(a);
  EXPECT_NE(copy.get_eqn(), a.get_eqn());
  ASSERT_EQ(copy.get_eqn()->right->NTYPE(), nw::SERROR);
  // The copied wrapper blames the copied node.
  EXPECT_TRUE(tree_contains(copy.get_eqn(), copy.get_eqn()->right->left));
  EXPECT_STREQ(copy.get_eqn()->right->left->text, "a");

  ecb assigned;
  assigned = a;
  const ecb& same = assigned;
  assigned = same;  // assignment to itself keeps the tree
  EXPECT_EQ(assigned.get_status(), a.get_status());

  tree* define = a.topNode();
  tree* fresh = buyname("b");
  tree* old = define->right->left;
  a.replaceNode(old, fresh);
  EXPECT_EQ(define->right->left, fresh);
  EXPECT_EQ(fresh->parent, define->right);
  EXPECT_TRUE(fresh->tstAttr(nattr::LEFT_CHILD));
  selltree(old);
}

TEST(EquationControlBlock, TreeErrorCode) {
  Block b("(COMPUTE y _)");
  EXPECT_EQ(tree_error_code(b.get_eqn()), 0);
  b.eqErrCode(b.topNode(), "bad");
  b.get_eqn()->right->count = 7;
  EXPECT_EQ(tree_error_code(b.topNode()->left), 7);
  EXPECT_EQ(tree_error_code(nullptr), 0);
}

}  // namespace
