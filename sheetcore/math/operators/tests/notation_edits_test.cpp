#include "sheetmath/notation_edits.h"

#include <gtest/gtest.h>

#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

tree* pair_of(tree* l, tree* r) {
  tree* n = buynode(nw::PLUS);
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

// The placeholder on either side becomes <_ |-> _>; the cursor moves to the new parameter and
// the replaced placeholder is freed (a leak or a double free shows under the sanitizer).
TEST(InsertLambda, ReplacesAnEmptyPlaceholderOnEitherSide) {
  for (bool left : {true, false}) {
    SCOPED_TRACE(left ? "left operand" : "right operand");
    tree* holder = buynullo();
    tree* other = buyname("a");
    tree* root = left ? pair_of(holder, other) : pair_of(other, holder);
    tree* cursor = insert_lambda(holder);
    tree* lambda = left ? root->left : root->right;
    ASSERT_NE(lambda, nullptr);
    EXPECT_EQ(lambda->NTYPE(), nw::LAMBDA);
    EXPECT_EQ(lambda->parent, root);
    EXPECT_TRUE(lambda->tstAttr(left ? nattr::LEFT_CHILD : nattr::RIGHT_CHILD));
    EXPECT_EQ(cursor, lambda->left);
    for (tree* p : {lambda->left, lambda->right}) {
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->type, nw::NULLO);
      EXPECT_EQ(p->parent, lambda);
    }
    EXPECT_TRUE(lambda->left->tstAttr(nattr::LEFT_CHILD));
    EXPECT_TRUE(lambda->right->tstAttr(nattr::RIGHT_CHILD));
    EXPECT_EQ(tree_node_count(root), 5);
    selltree(root);
  }
}

TEST(InsertLambda, OtherNodesStayAsTheyAre) {
  tree* name = buyname("x");
  tree* marked = buynullo();
  marked->type |= 0x1000;  // a placeholder word with more bits is not an empty placeholder
  tree* root = pair_of(name, marked);
  EXPECT_EQ(insert_lambda(name), name);
  EXPECT_EQ(insert_lambda(marked), marked);
  EXPECT_EQ(root->left, name);
  EXPECT_EQ(root->right, marked);
  tree* lone = buynullo();
  EXPECT_EQ(insert_lambda(lone), lone) << "a placeholder without a parent has no place to give";
  EXPECT_EQ(insert_lambda(nullptr), nullptr);
  selltree(root);
  selltree(lone);
}

}  // namespace
