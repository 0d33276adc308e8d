#include "sheetmath/readable_text.h"

#include <gtest/gtest.h>

#include <string>

#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_text.h"

namespace {

std::string readable(const char* tree_notation) {
  tree* t = tree_text::parse_tree(tree_notation);
  EXPECT_NE(t, nullptr) << tree_notation;
  std::string text = readable_text(t);
  selltree(t);
  return text;
}

TEST(ReadableText, EquationsReadAsTheyAreShown) {
  const struct {
    const char* tree;
    const char* text;
  } rows[] = {
      {"(DEFINE c 5)", "c := 5"},
      {"(COMPUTE (PLUS a b) (ODISP 3 -))", "a + b = 3"},
      {"(COMPUTE x (ODISP 5 m))", "x = 5 m"},
      {"(GLOBEQ g 9.8)", "g ≡ 9.8"},
      {"(DEFINE (PAIR f (PARENS - x)) (PLUS (DIVIDE x 2) (UMINUS - (FACTORIAL n))))", "f(x) := x/2 + -n!"},
      {"(DIVIDE (PLUS a b) (TIMES 2 c))", "(a + b)/(2*c)"},
      {"(POWER (PLUS x 1) 2)", "(x + 1)^2"},
      {"(PLUS (SUBSCRIPT v i) (SQRT - 2))", "v[i] + √(2)"},
      {"(PAIR root (PARENS - (SEQUENCE (MINUS x 1) x)))", "root(x - 1, x)"},
      {"(MATRIX 2 2 1 3 2 4)", "[1, 2; 3, 4]"},
      {"(DEFINE y _)", "y := "},
  };
  for (const auto& r : rows) EXPECT_EQ(readable(r.tree), r.text) << r.tree;
}

TEST(ReadableText, NodesWithoutAFormGiveNoTextAtAll) {
  EXPECT_EQ(readable("(PLUS a (LIMIT e (BIND x 0)))"), "");
  EXPECT_EQ(readable_text(nullptr), "");
}

TEST(ReadableText, DeepTreesAreRefusedNotOverflowed) {
  tree* t = buyname("x");
  for (int i = 0; i < 100000; ++i) {
    tree* n = buynode(nw::UMINUS);
    n->hangRight(t);
    t = n;
  }
  EXPECT_EQ(readable_text(t), "");
  while (t) {
    tree* next = t->right;
    t->right = nullptr;
    selltree(t);
    t = next;
  }
}

}  // namespace
