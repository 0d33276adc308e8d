// Operand paths, the operand-order table and the walk that follows it.
#include "sheetmath/operand_order.h"

#include <gtest/gtest.h>

#include <string>

#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_text.h"

namespace {

struct Owned {
  tree* t;
  explicit Owned(const char* text) : t(tree_text::parse_tree(text)) {}
  ~Owned() { selltree(t); }
};

std::string text_of(const tree* n) { return n == nullptr ? "null" : n->text != nullptr ? n->text : node_type_name(n->type); }

struct Recorder : OperandWalkVisitor {
  std::string seen;
  void visit(tree* n, int depth) override { seen += text_of(n) + ":" + std::to_string(depth) + " "; }
  void enter_answer(tree*) override { seen += "[ "; }
  void leave_answer(tree*) override { seen += "] "; }
};

TEST(OperandOrder, PathsNameLinksFromTheTop) {
  Owned integral("(INTEGRAL (BIND lo hi) (BIND t body))");
  const struct {
    int path;
    const char* node;
  } table[] = {{0x10, "BIND"}, {0x11, "BIND"}, {0x20, "lo"}, {0x21, "hi"}, {0x22, "t"}, {0x23, "body"}};
  for (const auto& row : table) {
    tree* n = operand_at_path(integral.t, row.path);
    EXPECT_EQ(text_of(n), row.node) << std::hex << row.path;
    EXPECT_EQ(operand_path_of(n, integral.t), row.path) << row.node;
  }
  EXPECT_EQ(operand_at_path(integral.t, 0x43), nullptr);  // below a leaf
}

TEST(OperandOrder, NeighboursFollowTheTableAndStopAtItsEnds) {
  Owned integral("(INTEGRAL (BIND lo hi) (BIND t body))");
  tree* top = integral.t;
  const uint32_t type = top->NTYPE();
  EXPECT_TRUE(is_multi_operand_node(type));
  EXPECT_FALSE(is_multi_operand_node(nw::PLUS));
  EXPECT_EQ(text_of(multi_operand_first(type, top)), "lo");
  const struct {
    const char* from;
    const char* forward;
    const char* backward;
  } table[] = {
      {"lo", "hi", "null"}, {"hi", "body", "lo"}, {"body", "t", "hi"}, {"t", "null", "body"},
  };
  for (const auto& row : table) {
    tree* n = tree_text::find_text(top, row.from);
    EXPECT_EQ(text_of(multi_operand_adjacent(type, 1, n, top)), row.forward) << row.from;
    EXPECT_EQ(text_of(multi_operand_adjacent(type, 0, n, top)), row.backward) << row.from;
  }
  // A node outside the order: the first operand forwards, none backwards.
  EXPECT_EQ(text_of(multi_operand_adjacent(type, 1, top, top)), "lo");
  EXPECT_EQ(multi_operand_adjacent(type, 0, top, top), nullptr);
  // Program loops are found by their operator code alone.
  EXPECT_TRUE(is_multi_operand_node(node_word_of_kind(nk::FOR)));
  EXPECT_TRUE(is_multi_operand_node(POLAR_PLOT_KEY));
}

TEST(OperandOrder, TheWalkVisitsOrderedOperandsMatricesAndAnswers) {
  const struct {
    const char* tree;
    const char* seen;
  } table[] = {
      {"(PLUS a b)", "PLUS:0 a:1 b:1 "},
      {"(LIMIT e (BIND x 0))", "LIMIT:0 x:1 e:1 0:1 "},
      {"(MATRIX 2 1 a b)", "PARENS:0 a:1 b:1 "},
      {"(ODISP v -)", "ODISP:0 [ v:1 ] "},
      {"(TIMES (INTEGRAL (BIND lo hi) (BIND t f)) g)", "TIMES:0 INTEGRAL:1 lo:2 hi:2 f:2 t:2 g:1 "},
  };
  for (const auto& row : table) {
    Owned t(row.tree);
    Recorder r;
    walk_in_operand_order(t.t, 0, r);
    EXPECT_EQ(r.seen, row.seen) << row.tree;
  }
}

TEST(OperandOrder, TheWalkGoesAsDeepAsTheTree) {
  // A long left-leaning sum, far deeper than a call stack would allow.
  tree* t = buyname("x0");
  for (int i = 1; i < 200000; ++i) {
    tree* plus = buynode(nw::PLUS);
    plus->hangLeft(t);
    plus->hangRight(buyname("y"));
    t = plus;
  }
  struct Counter : OperandWalkVisitor {
    long n = 0;
    int deepest = 0;
    void visit(tree*, int depth) override {
      ++n;
      deepest = std::max(deepest, depth);
    }
  } c;
  walk_in_operand_order(t, 0, c);
  EXPECT_EQ(c.n, 2L * 200000 - 1);
  EXPECT_EQ(c.deepest, 199999);
  selltree(t);
}

}  // namespace
