#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(NodeKinds, WordsCarryTheirKindIndexAndKeywords) {
  for (int k = 0; k < NODE_KIND_COUNT; ++k) {
    if (k == 1) continue;
    EXPECT_EQ(kind_of(node_word_of_kind(k)), k) << k;
  }
  EXPECT_EQ(node_word_of_kind(1), 0u);
  EXPECT_STREQ(node_kind_keyword(47), "SCLOSE ");
  EXPECT_STREQ(node_kind_keyword(59), "IMPORT");
  EXPECT_STREQ(node_kind_keyword(61), "IMPORT");
  EXPECT_STREQ(node_kind_keyword(62), "NTH-DERIVATIVE");
  EXPECT_STREQ(node_kind_keyword(28), "");
  EXPECT_STREQ(node_kind_keyword(101), "");
  EXPECT_STREQ(node_type_name(0x708E), "PARENS");
  EXPECT_EQ(precedence_of(nw::NAME), 30);
  EXPECT_EQ(precedence_of(nw::PAIR), 28);
  EXPECT_EQ(precedence_of(nw::PARENS), 1);
  EXPECT_EQ(precedence_of(nw::EROOT), 0);
}

TEST(NodeKinds, TypeWordOperationsKeepTheirBits) {
  struct Row {
    uint32_t start;
    uint32_t arg;
    int op;  // 0 SetNType, 1 SetType, 2 OrType, 3 AndType, 4 ConvertToGUINode
    uint32_t expected;
  };
  const Row rows[] = {
      {0x708E, 0x0F02, 0, 0x3F02},          // stickiness survives
      {0x12340F02, 0xC789, 0, 0x1234C789},  // high bits survive
      {0xC789, 0x00053000, 1, 0x0005F789},  // node type stays
      {0x0005F789, 0x00002000, 1, 0x0000E789},
      {0xC789, 0x00013000, 2, 0x0001F789},
      {0xC789, 0x0000CFFF, 2, 0xC789},      // bits of the node type are not ORed
      {0x0001F789, 0x00002000, 3, 0xE789},
      {0x0001F789, 0, 3, 0xC789},
      {0x0001F789, 0, 4, 0x00013F3C},       // a GUI node without operands
  };
  for (const Row& r : rows) {
    tree t(r.start);
    switch (r.op) {
      case 0: tree::SetNType(t, r.arg); break;
      case 1: t.SetType(r.arg); break;
      case 2: t.OrType(r.arg); break;
      case 3: t.AndType(r.arg); break;
      default: t.ConvertToGUINode(); break;
    }
    EXPECT_EQ(t.type, r.expected) << std::hex << r.start << " op " << r.op;
  }
}

TEST(NodeConstruction, KindsGetTheirStartingState) {
  tree integral(nw::INTEGRAL), solve(nw::SOLVE), opholder(nw::OPHOLDER), gteq(nw::GTEQ);
  EXPECT_EQ(integral.options, 1u);
  EXPECT_EQ(solve.options, 0u);
  EXPECT_EQ(opholder.options, 0u);
  EXPECT_EQ(gteq.options, 0u);
  EXPECT_EQ(tree(nw::NULLO).position, POS_RIGHT_END);
  EXPECT_EQ(tree(nw::ODISP).position, POS_RIGHT_END);
  EXPECT_EQ(tree(nw::PLUS).position, 0);
  EXPECT_EQ(tree(nw::PLUS).value(), nullptr);
}

TEST(NodeConstruction, CopiesShareChildrenButNotTheValueCell) {
  tree a(nw::PLUS);
  int marker = 0;
  a.set_value(&marker);
  tree b(a);
  EXPECT_NE(a.value_cell, b.value_cell);
  EXPECT_EQ(b.value(), &marker);
  int other = 0;
  b.set_value(&other);
  EXPECT_EQ(a.value(), &marker);
  tree c(nw::NAME);
  void** cell = c.value_cell;
  c = a;
  EXPECT_EQ(c.value_cell, cell);  // assignment copies the word into the existing cell
  EXPECT_EQ(c.value(), &marker);
}

TEST(NodeLinking, HangSetsParentAndChildSideBits) {
  tree* p = buynode(nw::PLUS);
  tree* x = buyname("x");
  x->setAttr(nattr::LINK_BIT | nattr::RIGHT_CHILD | nattr::HIDDEN);
  p->hangLeft(x);
  EXPECT_EQ(x->parent, p);
  EXPECT_TRUE(x->tstAttr(nattr::LEFT_CHILD));
  EXPECT_FALSE(x->tstAttr(nattr::RIGHT_CHILD | nattr::LINK_BIT));
  EXPECT_TRUE(x->tstAttr(nattr::HIDDEN));
  p->hangRight(nullptr);
  EXPECT_EQ(p->right, nullptr);
  selltree(p);
}

TEST(NodePosition, SetPosFollowsTheTextLength) {
  struct Row {
    const char* text;
    int32_t p;
    int32_t expected;
    int ret;
  };
  const Row rows[] = {
      {"abc", 0, POS_LEFT_END, 0}, {"abc", POS_RIGHT_END, POS_RIGHT_END, 1},
      {"abc", 2, 2, 0},           {"abc", 3, POS_RIGHT_END, 0},
      {"abc", 7, POS_RIGHT_END, 1}, {"a", 1, POS_RIGHT_END, 0},
  };
  for (const Row& r : rows) {
    tree* t = buyname(r.text);
    EXPECT_EQ(t->setPos(r.p), r.ret) << r.text << " " << r.p;
    EXPECT_EQ(t->position, r.expected) << r.text << " " << r.p;
    selltree(t);
  }
}

}  // namespace
