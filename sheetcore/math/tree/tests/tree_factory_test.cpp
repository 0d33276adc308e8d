#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "testsupport/gc_stress.h"
#include "tree_helpers.h"

#include <gc/gc.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Factory, NamesOwnACopyOfTheirText) {
  char buffer[] = "abc";
  tree* t = buyname(buffer);
  buffer[0] = 'x';
  EXPECT_STREQ(t->text, "abc");
  EXPECT_EQ(t->text_capacity, 4);
  EXPECT_EQ(t->NTYPE(), uint32_t{nw::NAME});
  selltree(t);
  tree* root = new_region_root();
  EXPECT_EQ(root->type, CLOSED_EROOT);
  EXPECT_EQ(root->right->NTYPE(), uint32_t{nw::NULLO});
  EXPECT_EQ(root->right->position, POS_LEFT_END);
  selltree(root);
}

TEST(Factory, NodesWithPlaceholdersHaveAnEmptyOperandOnEachSide) {
  tree* bind = buynode_with_placeholders(nw::BIND);
  ASSERT_NE(bind, nullptr);
  EXPECT_EQ(bind->NTYPE(), uint32_t{nw::BIND});
  for (tree* side : {bind->left, bind->right}) {
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->NTYPE(), uint32_t{nw::NULLO});
    EXPECT_EQ(side->parent, bind);
  }
  EXPECT_TRUE(bind->left->tstAttr(nattr::LEFT_CHILD));
  EXPECT_TRUE(bind->right->tstAttr(nattr::RIGHT_CHILD));
  EXPECT_NE(bind->left, bind->right);
  selltree(bind);
}

TEST(Factory, BorrowedNodesAreOnlyUnlinked) {
  tree borrowed(nw::NAME);
  borrowed.setAttr(nattr::BORROWED);
  tree* p = buynode(nw::PLUS);
  p->hangLeft(buyname("a"));
  p->hangRight(&borrowed);
  selltree(p);  // frees p and a, leaves the borrowed node alone
  EXPECT_EQ(borrowed.parent, nullptr);
}

TEST(Factory, CopyIsDeepAndKeepsTheTopParent) {
  tree* a = name("a");
  tree* b = name("b");
  tree* plus = op(nw::PLUS, a, b);
  tree* root = region(plus);
  plus->setAttr(nattr::AUTO_FILLED);
  tree* copy = copytree(plus);
  EXPECT_EQ(copy->parent, root);
  EXPECT_NE(copy->left, a);
  EXPECT_NE(copy->left->text, a->text);
  EXPECT_STREQ(copy->left->text, "a");
  EXPECT_EQ(copy->left->parent, copy);
  EXPECT_TRUE(copy->tstAttr(nattr::AUTO_FILLED));
  copy->parent = nullptr;
  selltree(copy);
  selltree(root);
}

TEST(Factory, OdispCopiesAsPlaceholderWithoutKeep) {
  tree* od = op(nw::ODISP, name("x"), nullptr);
  tree* c = op(nw::COMPUTE, name("y"), od);
  tree* kept = copytree(c, 0, 1);
  tree* cleared = copytree(c, 0, 0);
  EXPECT_EQ(kept->right->NTYPE(), uint32_t{nw::ODISP});
  EXPECT_EQ(cleared->right->NTYPE(), uint32_t{nw::NULLO});
  EXPECT_EQ(cleared->right->left, nullptr);
  selltree(kept);
  selltree(cleared);
  selltree(c);
}

TEST(Factory, TreesNestedAHundredThousandDeep) {
  tree* top = name("x");
  for (int i = 0; i < 100000; ++i) top = op(nw::UMINUS, nullptr, top);
  tree* root = region(top);
  tree* copy = copytree(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(tree_node_count(copy), 100002);
  EXPECT_FALSE(tree_contains(root, copy));  // the explicit stack is bounded; no crash
  EXPECT_TRUE(no_lparen(root));
  selltree(copy);
  selltree(root);
}

TEST(ValueCells, NodeValuesSurviveCollections) {
  ts::testing::ScopedGcStress stress(1);
  constexpr int kNodes = 200;
  tree* nodes[kNodes];
  for (int i = 0; i < kNodes; ++i) {
    nodes[i] = buyname("v");
    auto* block = static_cast<int*>(GC_MALLOC(64));
    block[0] = i;
    nodes[i]->set_value(block);
  }
  for (int i = 0; i < 4; ++i) GC_gcollect();
  for (int i = 0; i < kNodes; ++i) GC_MALLOC(64);  // reuse of freed blocks would overwrite
  for (int i = 0; i < kNodes; ++i) {
    EXPECT_EQ(static_cast<int*>(nodes[i]->value())[0], i);
    selltree(nodes[i]);
  }
}

}  // namespace

namespace {

TEST(OperandPlace, ReplacementHangsOnTheOldOperandsSide) {
  for (const bool left : {true, false}) {
    tree* a = name("a");
    tree* b = name("b");
    tree* p = op(nw::PLUS, a, b);
    tree* old = left ? a : b;
    tree* fresh = name("c");
    replace_operand(old, fresh);
    EXPECT_EQ(left ? p->left : p->right, fresh);
    EXPECT_EQ(fresh->parent, p);
    EXPECT_TRUE(fresh->tstAttr(left ? nattr::LEFT_CHILD : nattr::RIGHT_CHILD));
    EXPECT_EQ(old->parent, nullptr) << "replace_operand unlinks the old operand";
    selltree(old);
    selltree(p);
  }
}

TEST(OperandPlace, HangWhereKeepsTheOldLink) {
  tree* a = name("a");
  tree* p = op(nw::PLUS, a, name("b"));
  tree* fresh = name("c");
  hang_where(a, fresh);
  EXPECT_EQ(p->left, fresh);
  EXPECT_EQ(a->parent, p);
  a->parent = nullptr;
  selltree(a);
  selltree(p);
}

TEST(OperandPlace, ErrorWrappersLeftLinkIsNoLeftOperand) {
  // An error wrapper's left link names the node it blames, here its own right operand.
  tree* blamed = name("x");
  tree* wrapper = buynode(nw::SERROR);
  wrapper->hangRight(blamed);
  wrapper->left = blamed;
  tree* fresh = name("c");
  replace_operand(blamed, fresh);
  EXPECT_EQ(wrapper->right, fresh);
  EXPECT_EQ(wrapper->left, blamed) << "the blame link is not an operand";
  wrapper->left = nullptr;
  selltree(blamed);
  selltree(wrapper);
}

TEST(OperandPlace, NodeWithoutParentIsLeftAlone) {
  tree* lone = name("a");
  tree* fresh = name("b");
  replace_operand(lone, fresh);
  hang_where(lone, fresh);
  EXPECT_EQ(fresh->parent, nullptr);
  selltree(lone);
  selltree(fresh);
}

}  // namespace
