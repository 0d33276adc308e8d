// The key-to-operator table, sticky operators, the nodes keys make and the operand order of
// multi-operand nodes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "insert_fixture.h"
#include "sheetmath/operand_order.h"

namespace {

struct KeyCase {
  int code;
  uint32_t type;
};

TEST(InsertKeyTable, KeysGiveTheirNodeTypes) {
  const KeyCase cases[] = {
      {'a', 0x0F00},   {'7', 0x0F00},   {'!', 0x8C9E},   {'"', 0x8CAA},   {'&', 0xF925},   {'/', 0xCB07},
      {'+', 0xC789},   {'-', 0xC788},   {'(', 0x4E98},   {')', 0x000F},   {'\\', 0x7B9A},  {'|', 0x7B9D},
      {']', 0xF2C7},   {-288, 0xF2C7},  {'{', 0xF5C8},   {'}', 0xFE49},   {-290, 0xFE49},  {'^', 0xCC05},
      {'[', 0xCD04},   {':', 0xC10B},   {'=', 0xC18C},   {242, 0xC5AD},   {-238, 0xC5AD},  {-237, 0xC538},
      {-275, 0xF93E},  {-276, 0xC23F},  {-277, 0xF940},  {-281, 0xF943},  {-282, 0xF944},  {-291, 0xFECA},
      {-294, 0x0A4D},  {-295, 0x43DB},  {-296, 0x7DCE},  {-297, 0xFECF},  {-298, 0xFED0},  {-299, 0xCC51},
      {-301, 0xFC53},  {-303, 0x7955},  {-304, 0x7556},  {-306, 0xC5D7},  {-307, 0xC2D8},  {-308, 0xFED9},
      {-309, 0xFE5C},  {-310, 0x0A5D},  {-311, 0xCA5F},  {-312, 0xC4E0},  {-313, 0xC3E1},  {-314, 0x4BE3},
      {-315, 0xC462},  {-317, 0xCEE4},  {-258, 0x8139},  {-259, 0x813A},  {-999, 0x0F00},  {0, 0x0F00},
  };
  set_implied_multiply(false);
  for (const KeyCase& c : cases) EXPECT_EQ(keycode_to_node_type(c.code), c.type) << "code " << c.code;
}

TEST(InsertKeyTable, ImpliedTimesFollowsTheSetting) {
  set_implied_multiply(false);
  EXPECT_EQ(keycode_to_node_type(-316), 0xCA35u);
  set_implied_multiply(true);
  EXPECT_EQ(keycode_to_node_type(-316), 0xCA06u);
  set_implied_multiply(false);
}

TEST(InsertKeyTable, PlotCommandsSetTheNextSurfaceKind) {
  const std::pair<int, int> cases[] = {{-280, 3}, {-258, 4}, {-285, 5}, {-286, 6}, {-287, 7}};
  for (const auto& [code, kind] : cases) {
    reset_pending_surface_kind();
    EXPECT_EQ(keycode_to_node_type(code), 0x8139u);
    EXPECT_EQ(pending_surface_kind(), kind) << code;
  }
  reset_pending_surface_kind();
}

TEST(InsertKeyTable, StickyAndInitiallySticky) {
  struct Case {
    uint32_t type;
    int sticky;
    int initially;
  };
  const Case cases[] = {
      {nw::SQRT, 1, 1},     {nw::ABSVAL, 1, 1},   {nw::DIVIDE, 1, 0},        {nw::INTEGRAL, 1, 1},
      {nw::POWER, 1, 0},    {nw::SUBSCRIPT, 1, 0}, {nw::MATCOL, 1, 0},       {nw::INDEFINTG, 1, 1},
      {nw::LIMITMIN, 1, 1}, {nw::SUM, 0, 0},      {nw::PLUS, 0, 0},          {nw::NAME, 0, 0},
      {0xC2C7, 1, 1},       {0xCEE4, 1, 0},       {0xC2D8, 0, 0},            {0x4BE3, 0, 0},
      {0xF925, 1, 1},       {0x0065, 1, 1},  // a code above 100 takes the program behaviour
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_op_sticky(c.type), c.sticky) << std::hex << c.type;
    EXPECT_EQ(is_op_initially_sticky(c.type), c.initially) << std::hex << c.type;
  }
}

TEST(InsertKeyTable, ClearStickyTypeOnlyTouchesStickyOperators) {
  ::tree* root = buynode(0xF925);
  clear_sticky_type(root);
  EXPECT_EQ(root->type, 0xC925u);
  ::tree* group = buynode(nw::PLUS | STICKY_CLOSED);
  clear_sticky_type(group);
  EXPECT_EQ(group->type, nw::PLUS | STICKY_CLOSED);
  sellnode(root);
  sellnode(group);
}

class MakeNodeTest : public InsertTest {};

TEST_F(MakeNodeTest, KeysMakeTheirNodesAndLettersNone) {
  start("_");
  EXPECT_EQ(region->makenode('a'), nullptr);
  ::tree* sum = region->makenode('&');
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->type, 0xF925u);
  sellnode(sum);
  ::tree* mixed = region->makenode(-317);
  ASSERT_NE(mixed, nullptr);
  EXPECT_EQ(print_tree(mixed), "(MIXEDNUM - (BIND _ _))");
  selltree(mixed);
}

// (INTEGRAL (BIND lo hi) (BIND var body))
TEST(InsertOperandOrder, IntegralOperandsInTabOrder) {
  ::tree* t = tree_text::parse_tree("(INTEGRAL (BIND lo hi) (BIND var body))");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(is_multi_operand_node(t->type));
  EXPECT_TRUE(is_multi_operand_node(0xF925));
  EXPECT_FALSE(is_multi_operand_node(nw::PLUS));
  ::tree* lo = multi_operand_first(t->type, t);
  ASSERT_NE(lo, nullptr);
  EXPECT_STREQ(lo->text, "lo");
  std::vector<std::string> forward;
  for (::tree* n = lo; n != nullptr; n = multi_operand_adjacent(t->type, 1, n, t)) forward.push_back(n->text);
  EXPECT_EQ(forward, (std::vector<std::string>{"lo", "hi", "body", "var"}));
  EXPECT_EQ(multi_operand_adjacent(t->type, 0, lo, t), nullptr);
  EXPECT_EQ(multi_operand_adjacent(t->type, 1, named(t, "var"), t), nullptr);
  EXPECT_STREQ(multi_operand_adjacent(t->type, 0, named(t, "var"), t)->text, "body");
  // A node that is none of the operands: forwards the first, backwards none.
  EXPECT_EQ(multi_operand_adjacent(t->type, 1, t->left, t), lo);
  EXPECT_EQ(multi_operand_adjacent(t->type, 0, t->left, t), nullptr);
  selltree(t);
}

TEST(InsertOperandOrder, PathsAndTheirNodes) {
  ::tree* t = tree_text::parse_tree("(PLUS (TIMES (MINUS (DIVIDE a b) c) d) e)");
  EXPECT_EQ(operand_path_of(named(t, "e"), t), 0x11);
  EXPECT_EQ(operand_path_of(named(t, "d"), t), 0x21);
  EXPECT_EQ(operand_path_of(t->left, t), 0x10);
  EXPECT_EQ(operand_path_of(named(t, "b"), t), 0x41);
  EXPECT_STREQ(operand_at_path(t, 0x41)->text, "b");
  EXPECT_STREQ(operand_at_path(t, 0x22 - 1)->text, "d");
  EXPECT_EQ(operand_at_path(t, 0x51), nullptr);  // a path past a leaf
  selltree(t);
}

TEST(InsertOperandOrder, WalkVisitsOperandsInOrderAndMatrixElements) {
  ::tree* t = tree_text::parse_tree("(PLUS (INTEGRAL (BIND lo hi) (BIND var body)) (MATRIX 2 1 m1 m2))");
  std::vector<std::string> seen;
  walk_in_operand_order(t, 0, [&](::tree* n, int, int event) {
    if (event == 0 && n->text != nullptr) seen.emplace_back(n->text);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"lo", "hi", "body", "var", "m1", "m2"}));
  selltree(t);
}

TEST(InsertOperandOrder, LimitAndForOrders) {
  ::tree* lim = tree_text::parse_tree("(LIMIT to (BIND var body))");
  std::vector<std::string> seen;
  for (::tree* n = multi_operand_first(lim->type, lim); n; n = multi_operand_adjacent(lim->type, 1, n, lim))
    seen.emplace_back(n->text);
  EXPECT_EQ(seen, (std::vector<std::string>{"var", "to", "body"}));
  selltree(lim);
}

}  // namespace
