// The operand-order walk as the cursor's stops use it: answer displays entered and left around
// their operands, and trees of any depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sheetmath/operand_order.h"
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
      // An X-Y graph down its y side (upper limit, markers around the expressions, lower limit),
      // then along its x side: Tab from the x expressions goes on to an x marker and the upper
      // x limit, not back to the y expressions.
      {"(PLOT (BIND (BIND (BIND yu yl) (BIND ym1 ym2)) y) (BIND (BIND (BIND xu xl) (BIND xm1 xm2)) x))",
       "PLOT:0 yu:1 ym2:1 y:1 ym1:1 yl:1 xl:1 xm1:1 x:1 xm2:1 xu:1 "},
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
