#include "sheetmath/tree_names.h"

#include <gtest/gtest.h>

#include <string>

#include "names/local_names.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_text.h"

namespace {

class TreeNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // "root" is a function, a unit and a symbolic keyword at once: the node's place decides.
    add_name_translation(NAME_FUNCTIONS, "root", "Wurzel");
    add_name_translation(NAME_UNIT, "root", "RootUnit");
    add_name_translation(NAME_FUNCTIONS, "sin", "Sinus");
    add_name_translation(NAME_UNIT, "m", "Meter");
  }
  void TearDown() override { reset_name_translations(); }
};

TEST_F(TreeNames, TheNodesPlaceChoosesTheCategories) {
  struct PlaceCase {
    const char* region;  // the expression under the region root
    const char* node;    // the name looked at
    const char* local;
    const char* canonical;  // of the local text, at the same place
  };
  const PlaceCase cases[] = {
      {"(PAIR root (PARENS - x))", "root", "Wurzel", "root"},  // a function name: 0x47FF
      {"(PAIR sin (PARENS - m))", "m", "Meter", "m"},         // an argument: 0x6800, units
      {"(PAIR sin (PARENS - sin))", "sin", "Sinus", "sin"},  // the function name is found first
      {"(TIMES 3 root)", "root", "RootUnit", "root"},        // a unit, not a function
      {"(TIMES 3 sin)", "sin", "sin", "sin"},                // functions only as function names
      {"root", "root", "RootUnit", "root"},  // a bare name region: 0x6000, symbolic keywords
      {"sin", "sin", "sin", "sin"},
      {"find", "find", "Find", "Find"},          // solve keywords everywhere but function names
      {"(PLUS find 1)", "find", "Find", "Find"},
      {"(PAIR find (PARENS - x))", "find", "Find", "Find"},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.region);
    tree* root = buynode(CLOSED_EROOT);
    root->hangRight(tree_text::parse_tree(c.region));
    tree* node = tree_text::find_text(root, c.node);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TranslateEnglish(node, true), c.local);
    set_node_text(node, c.local);
    EXPECT_EQ(TranslateEnglish(node, false), c.canonical);
    selltree(root);
  }
}

TEST_F(TreeNames, MangledNamesAreCanonicalWithTheFontStyle) {
  struct MangleCase {
    const char* text;
    int font_style;
    const char* mangled;
  };
  const MangleCase cases[] = {
      {"x", 0, "x"}, {"x", 2, "_FONT_2_x"}, {"Meter", 0, "m"}, {"Meter", 11, "_FONT_11_m"}, {"12", 0, ""},
  };
  for (const MangleCase& c : cases) {
    tree* root = buynode(CLOSED_EROOT);
    tree* expr = tree_text::parse_tree("(PLUS a b)");
    root->hangRight(expr);
    tree* n = buyname(c.text);
    n->font_style = c.font_style;
    sellnode(expr->right);
    expr->hangRight(n);
    EXPECT_EQ(mangled_name(n), c.mangled) << c.text << " " << c.font_style;
    selltree(root);
  }
  tree* plus = tree_text::parse_tree("(PLUS a b)");
  EXPECT_EQ(mangled_name(plus), "");
  EXPECT_EQ(TranslateEnglish(plus, true), "");
  selltree(plus);
}

}  // namespace
