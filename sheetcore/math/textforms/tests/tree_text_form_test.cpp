#include "sheetmath/tree_text_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "display/numerical_format.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_text.h"
#include "valuehelpers/text_parsing.h"

namespace {

// The text form of a tree written in the tests' tree notation; "<null>" when there is none.
std::string form_of(tree* t) {
  auto text = tree_text_form(t);
  selltree(t);
  return text ? std::string(text.get()) : std::string("<null>");
}

std::string form(const char* tree_notation) {
  tree* t = tree_text::parse_tree(tree_notation);
  EXPECT_NE(t, nullptr) << tree_notation;
  return form_of(t);
}

TEST(TreeTextForm, OperatorsAndNames) {
  struct Row {
    const char* tree;
    const char* text;
  };
  const Row rows[] = {
      {"x", "x"},
      {"(PLUS a (UMINUS - b))", "a+-b"},
      {"(TIMES 2 x)", "2*x"},
      {"(IDIVIDE a b)", "a/b"},
      {"(POWER x 2)", "x^2"},
      {"(AND x y)", "(x) and (y)"},
      {"(OR x y)", "(x) or (y)"},
      {"(XOR x y)", "(x) xor (y)"},
      {"(NOT - x)", "not(x)"},
      {"(NOT - (AND a (OR b c)))", "not((a) and ((b) or (c)))"},
      {"(OPHOLDER 3 x)", "3*x"},
  };
  for (const Row& r : rows) EXPECT_EQ(form(r.tree), r.text) << r.tree;
}

TEST(TreeTextForm, PowersOfTenInEForm) {
  struct Row {
    const char* tree;
    const char* text;
  };
  const Row rows[] = {
      {"(TIMES 1.5 (POWER 10 3))", "1.5E+3"},
      {"(POWER 10 (UMINUS - 3))", "1E-3"},
      {"(POWER 10 3)", "1E+3"},
      {"(TIMES 2 (POWER 10 (UMINUS - 12)))", "2E-12"},
      {"(OPHOLDER 2.5 (POWER 10 7))", "2.5E+7"},
      // Where the E form would not denote the value, the power stays a power.
      {"(TIMES x (POWER 10 3))", "x*10^3"},
      {"(IDIVIDE 1 (POWER 10 3))", "1/10^3"},
      {"(POWER 10 n)", "10^n"},
      {"(POWER 2 3)", "2^3"},
  };
  for (const Row& r : rows) EXPECT_EQ(form(r.tree), r.text) << r.tree;
}

TEST(TreeTextForm, NodesWithoutTextFormGiveNoTextAtAll) {
  for (const char* t : {"(DIVIDE a b)", "(SQRT - x)", "(PLUS a (DIVIDE 1 2))",
                        "(AND x (SQRT - y))", "(MATRIX 1 2 1 (SQRT - 2))"})
    EXPECT_EQ(form(t), "<null>") << t;
  EXPECT_EQ(tree_text_form(nullptr).get()[0], '\0');
}

TEST(TreeTextForm, MatricesAsTabSeparatedRows) {
  // Elements are given column by column.
  EXPECT_EQ(form("(MATRIX 2 2 1 3 2 4)"), "1\t2\n3\t4");
  EXPECT_EQ(form("(MATRIX 1 3 a b c)"), "a\tb\tc");
  EXPECT_EQ(form("(MATRIX 3 1 a b c)"), "a\nb\nc");
  EXPECT_EQ(form("(MATRIX 2 2 (UMINUS - 1) x (PLUS 1 2i) y)"), "-1\t1+2i\nx\ty");
  // The bare element chain too.
  tree* parens = tree_text::parse_tree("(MATRIX 2 1 5 6)");
  tree* chain = parens->right;
  auto text = tree_text_form(chain);
  ASSERT_TRUE(text);
  EXPECT_STREQ(text.get(), "5\n6");
  selltree(parens);
}

TEST(TreeTextForm, DeepTreesAreRefusedNotOverflowed) {
  tree* t = buyname("x");
  for (int i = 0; i < 100000; ++i) {
    tree* n = buynode(nw::UMINUS);
    n->hangRight(t);
    t = n;
  }
  EXPECT_EQ(tree_text_form(t), nullptr);
  // Freed leaf-first so that the release does not recurse either.
  while (t) {
    tree* next = t->right;
    t->right = nullptr;
    selltree(t);
    t = next;
  }
}

// Numbers as the answer formatter builds them at 15 digits as typed input (the exponent in the
// leaf) read back by the number reader.
TEST(TreeTextForm, FormattedNumbersReadBackToFifteenDigits) {
  NumericalFormat format;
  format.SetDisplayPrecision(15);
  format.SetThreshold(15);
  format.SetZeroTol(307);  // no small number shown as 0
  struct Row {
    double re, im;
  };
  const Row rows[] = {{3, 0},         {-2.5, 0},         {1.0 / 3, 0},     {-123456.789012345, 0},
                      {1.5e3, 0},     {1e-3, 0},         {6.02214076e23, 0}, {-1.602176634e-19, 0},
                      {1e300, 0},     {1, 2},            {0, 4.25},        {-7.5, 1e-5},
                      {2.5e20, 3e20}, {0.1, 0.2}};
  for (const Row& r : rows) {
    tree* t = number_to_tree(&format, r.re, r.im, true);
    ASSERT_NE(t, nullptr);
    const std::string text = form_of(t);
    double value[2] = {0, 0};
    const int kind = classify_number_text(text, NUMBER_TEXT_REAL | NUMBER_TEXT_COMPLEX, value);
    ASSERT_NE(kind, NUMBER_TEXT_NONE) << r.re << " " << r.im << " as " << text;
    if (std::fabs(r.re) >= 1e20) {
      EXPECT_NE(text.find('E'), std::string::npos) << text;
    }
    EXPECT_NEAR(value[0], r.re, std::fabs(r.re) * 1e-14) << text;
    EXPECT_NEAR(value[1], r.im, std::fabs(r.im) * 1e-14) << text;
  }
}

}  // namespace
