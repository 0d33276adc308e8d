// The operand-order walk as the cursor's stops use it: answer displays entered and left around
// their operands, and trees of any depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sheetmath/eq_insert.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_text.h"

namespace {

std::string text_of(const tree* n) { return n->text != nullptr ? n->text : node_type_name(n->type); }

TEST(MotionOperandWalk, TellsNodesDepthsAndAnswerDisplays) {
  const struct {
    const char* tree;
    const char* seen;
  } table[] = {
      {"(PLUS a b)", "PLUS:0 a:1 b:1 "},
      {"(LIMIT e (BIND x 0))", "LIMIT:0 x:1 e:1 0:1 "},
      {"(MATRIX 2 1 a b)", "PARENS:0 a:1 b:1 "},
      {"(COMPUTE x (ODISP v -))", "COMPUTE:0 x:1 ODISP:1 [ v:2 ] "},
      {"(TIMES (INTEGRAL (BIND lo hi) (BIND t f)) g)", "TIMES:0 INTEGRAL:1 lo:2 hi:2 f:2 t:2 g:1 "},
  };
  for (const auto& row : table) {
    tree* t = tree_text::parse_tree(row.tree);
    std::string seen;
    walk_in_operand_order(t, 0, [&](tree* n, int depth, int event) {
      seen += event == 0 ? text_of(n) + ":" + std::to_string(depth) + " " : event == 1 ? "[ " : "] ";
    });
    EXPECT_EQ(seen, row.seen) << row.tree;
    selltree(t);
  }
}

TEST(MotionOperandWalk, GoesAsDeepAsTheTree) {
  // A long left-leaning sum, far deeper than a call stack would allow.
  constexpr int kTerms = 200000;
  tree* t = buyname("x0");
  for (int i = 1; i < kTerms; ++i) {
    tree* plus = buynode(nw::PLUS);
    plus->hangLeft(t);
    plus->hangRight(buyname("y"));
    t = plus;
  }
  long visited = 0;
  int deepest = 0;
  walk_in_operand_order(t, 0, [&](tree*, int depth, int) {
    ++visited;
    deepest = std::max(deepest, depth);
  });
  EXPECT_EQ(visited, 2L * kTerms - 1);
  EXPECT_EQ(deepest, kTerms - 1);
  selltree(t);
}

}  // namespace
