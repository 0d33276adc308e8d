// Queries on embedded values.
#include <gtest/gtest.h>

#include <vector>

#include "matrix_helpers_test_support.h"
#include "values/element_access.h"
#include "values/embedded_queries.h"

namespace {

class EmbeddedQueriesTest : public helpers_test::ArrayTest {};

TEST_F(EmbeddedQueriesTest, RowAndColumnQueries) {
  const double s = str_elem("a");
  const double t = str_elem("b");
  const double nested = array_elem();
  const double null_ref = make_embedded(nullptr);  // reads as the number 0
  // Rows: [s, t] / [s, 2] / [nested, nested] / [s, nested] / [null_ref, 1]; stride 7.
  aMatrix* m = mat(5, 2, {s, t, s, 2, nested, nested, s, nested, null_ref, 1}, {}, 7);

  struct Case {
    int row;
    bool contains;
    bool pure_ptr;
    int pure_string;
  };
  const Case rows[] = {
      {0, true, false, 0}, {1, true, false, 2},  {2, true, true, 1},
      {3, true, false, 1}, {4, false, false, 2},
  };
  for (const Case& c : rows) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(row_contains_ptrs(m, c.row), c.contains);
    EXPECT_EQ(row_mixed_with_num_ptr(m, c.row), c.contains);
    EXPECT_EQ(row_is_pure_ptr(m, c.row), c.pure_ptr);
    EXPECT_EQ(row_is_pure_string(m, c.row), c.pure_string);
  }

  struct ColumnCase {
    aMatrix* m;
    int col;
    bool contains;
    bool pure_ptr;
    int pure_string;
  };
  const ColumnCase cols[] = {
      {m, 0, true, false, 1},
      {m, 1, true, false, 2},
      {mat(2, 1, {s, t}, {}), 0, true, false, 0},
      {mat(2, 1, {nested, nested}, {}), 0, true, true, 1},
      {mat(2, 1, {1, 2}, {}), 0, false, false, 2},
      {mat(2, 1, {}, {1, 2}), 0, false, true, 0},  // no real plane
  };
  for (const ColumnCase& c : cols) {
    SCOPED_TRACE(testing::Message() << "column " << c.col << " of " << c.m->rows() << " rows");
    EXPECT_EQ(col_contains_ptrs(c.m, c.col), c.contains);
    EXPECT_EQ(col_mixed_with_num_ptr(c.m, c.col), c.contains);
    EXPECT_EQ(col_is_pure_ptr(c.m, c.col), c.pure_ptr);
    EXPECT_EQ(col_is_pure_string(c.m, c.col), c.pure_string);
  }

  // A row holding a string and then the number 2.
  EXPECT_EQ(row_is_pure_string(mat(1, 2, {s, 2}, {}), 0), 2);
  // Indices outside the array find no element.
  EXPECT_FALSE(row_contains_ptrs(m, 5));
  EXPECT_FALSE(col_contains_ptrs(m, -1));
}

TEST_F(EmbeddedQueriesTest, WholeArrayQueries) {
  aMatrix* with_string = mat(2, 2, {1, array_elem(), 3, str_elem("x")}, {}, 3);
  EXPECT_TRUE(contains_string(with_string));
  EXPECT_FALSE(contains_string(mat(2, 1, {array_elem(), 4}, {})));
  EXPECT_FALSE(contains_string(mat(2, 1, {}, {1, 1})));

  aMatrix* flagged = mat(1, 1, {1}, {});
  EXPECT_FALSE(contains_ptrs(flagged));
  flagged->_flags |= MATRIX_HAS_EMBEDDED;
  EXPECT_TRUE(contains_ptrs(flagged));
}

}  // namespace

namespace {

// A value stored embedded: the matrix says it holds embedded values, and an array stored in it
// (matrix or united matrix) is shared from then on; a string only keeps its place.
TEST(EmbedElement, StoresTheReferenceAndSharesArrays) {
  double plane[2] = {0, 0};
  sMatrix m{};
  m.type = Mat;
  m.data.rvp = plane;
  sMatrix nested{}, united{};
  nested.type = Mat;
  united.type = UMat;
  sAnyval text{Str};
  embed_element(&m, 1, reinterpret_cast<sAnyval*>(&nested));
  EXPECT_EQ(embedded_value(plane[1]), reinterpret_cast<sAnyval*>(&nested));
  EXPECT_NE(m._flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_EQ(nested._copy_on_write_info, 1);
  EXPECT_NE(nested._flags & MATRIX_SHARED, 0);
  embed_element(&m, 0, reinterpret_cast<sAnyval*>(&united));
  EXPECT_EQ(united._copy_on_write_info, 1);
  EXPECT_NE(united._flags & MATRIX_SHARED, 0);
  embed_element(&m, 0, &text);
  EXPECT_EQ(embedded_value(plane[0]), &text);
}

}  // namespace
