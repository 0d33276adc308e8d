// A finished tree pasted into the empty placeholder at an equation's cursor: a matrix is refused
// inside a matrix, anything else goes in.
#include <gtest/gtest.h>

#include <string>

#include "app/busy_section.h"
#include "doc_fixture.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

class PasteTree : public DocTest {
 protected:
  // An equation of the tree with its cursor on the first empty placeholder.
  eqRegion* equation(const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    doc->insert_region(eq, 1, false, false);
    tree* placeholder = nullptr;
    eq->get_eqn()->visit([&](tree* n) {
      if (placeholder == nullptr && n->kind() == nk::NULLO) placeholder = n;
      return placeholder != nullptr;
    });
    EXPECT_NE(placeholder, nullptr) << text;
    eq->setCurrentNode(placeholder);
    return eq;
  }
};

TEST_F(PasteTree, AMatrixIsRefusedInsideAMatrix) {
  struct Row {
    const char* into;
    const char* pasted;
    bool whole_equation;  // pasted with its root, as a copied region
    bool taken;
    const char* after;
  };
  const Row rows[] = {
      {"(MATRIX 2 1 a _)", "(MATRIX 2 1 x y)", false, false, "(PARENS - [a _])"},
      {"(MATRIX 2 1 a _)", "(MATRIX 2 1 x y)", true, false, "(PARENS - [a _])"},
      {"(MATRIX 2 1 a _)", "(PLUS x y)", false, true, "(PARENS - [a (PLUS x y)])"},
      {"(PLUS a _)", "(MATRIX 2 1 x y)", false, true, "(PLUS a (PARENS - [x y]))"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.into) + " <- " + row.pasted);
    set_busy_status_text("");
    eqRegion* eq = equation(row.into);
    tree* pasted = tree_text::parse_tree(row.pasted);
    if (row.whole_equation) {
      tree* root = buynode(nw::EROOT);
      root->hangRight(pasted);
      pasted = root;
    }
    const int taken = eq->paste_tree_in_NULLO(pasted, SIDE_RIGHT);
    EXPECT_EQ(taken != 0, row.taken);
    EXPECT_EQ(print_tree(eq->topNode()), row.after);
    if (!row.taken) {
      EXPECT_STREQ(busy_status_text(), "A matrix cannot be pasted here.");
      selltree(pasted);  // still the caller's
    }
  }
}

}  // namespace
