#include <gtest/gtest.h>

#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_to_cell.h"
#include "testsupport/collector_test.h"
#include "testsupport/value_text.h"
#include "tree_text.h"
#include "values/solve_state.h"

namespace {

class SolveCalls : public ts::testing::CollectorTest {};

// A solve function carries the number of its name node's solve state, never a node number.
TEST_F(SolveCalls, CarryTheNameNodesSolveState) {
  tree* root = buynode(CLOSED_EROOT);
  root->hangRight(tree_text::parse_tree("(PAIR Find (PARENS - x))"));
  tree* name = root->right->left;
  name->options = 0x25;
  TranslationSettings settings;
  TreeToCellTranslator* t = TreeToCellTranslator::make(gc_, root, settings, 0, false);
  ASSERT_NE(t, nullptr);
  const std::string request = ts::testing::show(t->result());
  t->Release();
  ASSERT_NE(name->solve_state, nullptr);
  const int32_t number = name->solve_state_handle;
  EXPECT_NE(number, 0);
  EXPECT_EQ(solve_state_lookup(number), name->solve_state);
  EXPECT_EQ(name->solve_state->options, 0x25u);
  EXPECT_NE(request.find("Find " + std::to_string(number) + " TOL CTOL"), std::string::npos) << request;
  // Asking again gives the same number with the options of the moment.
  name->options = 0x31;
  EXPECT_EQ(solve_state_number(name), number);
  EXPECT_EQ(name->solve_state->options, 0x31u);
  // A copy has a state of its own; the number goes with the node.
  tree* copy = copytree(root);
  copy->parent = nullptr;
  EXPECT_EQ(copy->right->left->solve_state, nullptr);
  selltree(copy);
  selltree(root);
  EXPECT_EQ(solve_state_lookup(number), nullptr);
}

}  // namespace
