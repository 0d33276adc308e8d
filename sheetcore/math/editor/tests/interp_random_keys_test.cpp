#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace {

// Every link of the tree goes both ways: a child's parent is the node that holds it, and its
// side flag says which operand it is.
std::string broken_link(const ::tree* t) {
  std::vector<const ::tree*> pending{t};
  while (!pending.empty()) {
    const ::tree* n = pending.back();
    pending.pop_back();
    for (const ::tree* child : {n->left, n->right}) {
      if (child == nullptr) continue;
      if (n->kind() == nk::SERROR || n->kind() == nk::NERROR) {
        if (child == n->left) continue;  // the node in error, not owned
      }
      if (child->parent != n) return "parent link of " + print_tree(child);
      const bool left = child == n->left;
      if (child->tstAttr(left ? nattr::LEFT_CHILD : nattr::RIGHT_CHILD) == false)
        return "side flag of " + print_tree(child);
      pending.push_back(child);
    }
  }
  return {};
}

// Random keys of the interpreter's own commands and characters: nothing crashes, the tree
// keeps its links and the cursor stays on a node of the tree.
TEST_F(EditorTest, RandomKeysKeepTheTreeWhole) {
  const std::vector<std::string> keys = {
      "a", "1", "x", ":", "~", ",", "=", " ", "{Pi}", "{Imaginary}", "{Infinity}", "{Greek}", "{Parentheses}",
      "{Matrix 2 2}", "{Insert}", "{Home}", "{End}", "{Refresh}", "{Equation}", "{Style 1}",
      "{ArithAssign}", "{ArithPi}", "{ArithInverse}", "{ArithSquare}", "{ArithOneoverx}", "{KeywdSimplify}",
      "{MdfReal}", "{GreekCapEta}", "{ArithSin}", "{LevMar}", "{SolveAuto}", "{Backspace}", "{Delete}",
      "+", "-", "*", "/", "^", "(", ")", "[", "!", "|", "\\", "&", "?", "$", ";", "<", "'", "\"",
  };
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    set("_");
    region->set_mode(seed % 4 == 0 ? 1 : 0);
    std::string typed;
    for (int i = 0; i < 60; ++i) {
      const std::string& k = keys[random() % keys.size()];
      typed += k;
      type(k);
      ASSERT_NE(region->get_eqn(), nullptr);
      ASSERT_NE(region->expression(), nullptr) << typed;
      ASSERT_EQ(broken_link(region->get_eqn()), "") << typed;
      if (current() != nullptr) {
        ASSERT_TRUE(tree_contains(region->get_eqn(), current())) << typed;
      }
    }
  }
}

TEST_F(EditorTest, InsertSwapsTheSideOfTheCursor) {
  set("(PLUS a b)");
  current()->position = POS_RIGHT_END;
  key(CMD_INSERT);
  EXPECT_EQ(pos(), POS_LEFT_END);
  key(CMD_INSERT);
  EXPECT_EQ(pos(), POS_RIGHT_END);
  EXPECT_EQ(region->mark().state, eqMarkRecord::NONE);
}

}  // namespace
