// Matrices in equations: element positions, the dialog's size checks and resizing.
#include <gtest/gtest.h>

#include "insert_fixture.h"

namespace {

class InsertMatrixTest : public InsertTest {};

TEST_F(InsertMatrixTest, ElementsRunDownTheColumns) {
  start("(MATRIX 2 3 a b c d e f)");
  int row = -1;
  int col = -1;
  ASSERT_TRUE(matrix_entry_position(named(top(), "d"), row, col));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
  ASSERT_TRUE(matrix_entry_position(named(top(), "e"), row, col));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 2);
  EXPECT_TRUE(is_matrix_node(top()));
  EXPECT_EQ(input_array_entry(top()), top()->right);
  EXPECT_EQ(input_array_entry(named(top(), "d"))->right, named(top(), "d"));
  start("(PLUS a (PARENS - b))");
  EXPECT_EQ(input_array_entry(named(top(), "a")), nullptr);
  EXPECT_FALSE(is_matrix_node(top()->right));
}

struct ResizeCase {
  const char* before;
  const char* at;  // element text, "" the whole matrix
  int rows;
  int cols;
  const char* after;
  int new_rows;
  int new_cols;
};

TEST_F(InsertMatrixTest, ResizeByRowsAndColumns) {
  const ResizeCase cases[] = {
      // A row below the element's row: the new elements are the second of each column.
      {"(MATRIX 2 2 a b c d)", "a", 1, 0, "(PARENS - [a _ b c _ d])", 3, 2},
      // The whole matrix: new rows at the top of each column.
      {"(MATRIX 2 2 a b c d)", "", 1, 0, "(PARENS - [_ a b _ c d])", 3, 2},
      {"(MATRIX 2 2 a b c d)", "b", -1, 0, "(PARENS - [a c])", 1, 2},
      {"(MATRIX 2 2 a b c d)", "c", 0, -1, "(PARENS - [a b])", 2, 1},
      {"(MATRIX 2 2 a b c d)", "a", 0, 1, "(PARENS - [a b _ _ c d])", 2, 3},
      {"(MATRIX 2 2 a b c d)", "", 0, 1, "(PARENS - [_ _ a b c d])", 2, 3},
      {"(MATRIX 1 1 a)", "a", 2, 1, "(PARENS - [a _ _ _ _ _])", 3, 2},
  };
  for (const ResizeCase& c : cases) {
    start(c.before);
    at(*c.at ? named(top(), c.at) : top(), POS_RIGHT_END);
    ::tree* target = *c.at ? named(top(), c.at)->parent : top();
    EXPECT_EQ(region->resize_array(target, c.rows, c.cols), 0);
    EXPECT_EQ(printed(), c.after) << c.before << " at " << c.at;
    for (::tree* cell = top()->right; cell != nullptr; cell = cell->left) {
      EXPECT_EQ(matrix_rows(cell), c.new_rows);
      EXPECT_EQ(matrix_cols(cell), c.new_cols);
    }
    EXPECT_EQ(current(), top());
  }
}

TEST_F(InsertMatrixTest, DialogSizeChecks) {
  start("(MATRIX 3 1 a b c)");
  EXPECT_FALSE(matrix_delete_allowed(named(top(), "a"), 0, -1));  // no column would remain
  EXPECT_TRUE(matrix_delete_allowed(named(top(), "a"), -1, 0));
  start("(MATRIX 2 1 a b)");
  EXPECT_FALSE(matrix_delete_allowed(named(top(), "a"), -1, 0));  // a single element would remain
  start("_");
  ASSERT_EQ(region->make_array(top(), 10, 10), 1);
  ::tree* any = region->get_eqn()->right->right;
  EXPECT_FALSE(matrix_insert_allowed(any, 1, 0));
  EXPECT_TRUE(matrix_insert_allowed(any, 0, 0));
  start("_");
  ASSERT_EQ(region->make_array(top(), 9, 10), 1);
  EXPECT_TRUE(matrix_insert_allowed(region->get_eqn()->right->right, 1, 0));
  EXPECT_FALSE(matrix_insert_allowed(region->get_eqn()->right->right, -1, 0));
}

}  // namespace
