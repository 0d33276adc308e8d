// "rows", "last", "length", "tr" and the transpose operator.
#include "matrixlib/shape.h"

#include <random>

#include "shape_test_fixture.h"

namespace shape_test {
namespace {

TEST_F(ShapeTest, RowsCountsRows) {
  EXPECT_EQ(number_of(rows(&ctx_, num(5))).rp, 0);
  const scalar_val r = number_of(rows(&ctx_, value(matrix(3, 2, std::vector<double>(6, 1)))));
  EXPECT_EQ(r.rp, 3);
  EXPECT_EQ(r.ip, 0);
  EXPECT_EQ(number_of(rows(&ctx_, value(matrix(4, 1, {}, {1, 2, 3, 4})))).rp, 4);
  EXPECT_EQ(error_of(rows(&ctx_, str("a"))), (ErrorInfo{"must be array", 1, 0}));
  EXPECT_EQ(error_of(rows(&ctx_, lambda_value())), (ErrorInfo{"illegal context", 1, 0}));
}

TEST_F(ShapeTest, LastCountsFromOrigin) {
  Anyval* v = value(matrix(3, 1, {7, 8, 9}));
  EXPECT_EQ(number_of(last(&ctx_, v, num(0))).rp, 2);
  EXPECT_EQ(number_of(last(&ctx_, v, num(1))).rp, 3);
  EXPECT_EQ(number_of(last(&ctx_, value(matrix(2, 1, {})), num(0))).rp, 1);  // no planes
  EXPECT_EQ(error_of(last(&ctx_, value(matrix(1, 3, {7, 8, 9})), num(0))),
            (ErrorInfo{"must be vector", 1, 0}));
  EXPECT_EQ(error_of(last(&ctx_, num(5), num(0))), (ErrorInfo{"must be vector", 1, 0}));
}

TEST_F(ShapeTest, LengthOfVectors) {
  EXPECT_EQ(number_of(length(&ctx_, value(matrix(3, 1, {7, 8, 9})))).rp, 3);
  EXPECT_EQ(number_of(length(&ctx_, value(matrix(2, 1, {}, {1, 1})))).rp, 2);
  EXPECT_EQ(error_of(length(&ctx_, value(matrix(2, 2, {1, 2, 3, 4})))),
            (ErrorInfo{"must be vector", 1, 0}));
  EXPECT_EQ(error_of(length(&ctx_, num(5))), (ErrorInfo{"must be vector", 1, 0}));
}

TEST_F(ShapeTest, TraceSumsBothPlanes) {
  scalar_val t = number_of(tr(&ctx_, value(matrix(2, 2, {1, 2, 3, 0}, {0, 0, 0, 4}, 3))));
  EXPECT_EQ(t.rp, 1);
  EXPECT_EQ(t.ip, 4);
  t = number_of(tr(&ctx_, value(matrix(2, 2, {}, {1, 9, 9, 2}))));  // no real plane
  EXPECT_EQ(t.rp, 0);
  EXPECT_EQ(t.ip, 3);
  t = number_of(tr(&ctx_, value(matrix(3, 3, {}))));  // neither plane
  EXPECT_EQ(t.rp, 0);
  EXPECT_EQ(t.ip, 0);
}

TEST_F(ShapeTest, TraceRefusals) {
  EXPECT_EQ(error_of(tr(&ctx_, value(matrix(2, 3, std::vector<double>(6, 1))))),
            (ErrorInfo{"must be square", 1, 0}));
  EXPECT_EQ(error_of(tr(&ctx_, value(cells(1, 1, {"s"})))), (ErrorInfo{"may not be nested", 1, 0}));
  EXPECT_EQ(error_of(tr(&ctx_, num(1))), (ErrorInfo{"must be array", 1, 0}));
}

TEST_F(ShapeTest, TransposeSwapsRowsAndColumns) {
  const aMatrix* t = matrix_of(transpose(&ctx_, value(matrix(2, 3, {1, 2, 3, 4, 5, 6}, {}, 4))));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->rows(), 3);
  EXPECT_EQ(t->cols(), 2);
  EXPECT_EQ(rows_of(t), (std::vector<double>{1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(t->data.ivp, nullptr);
  EXPECT_EQ(error_of(transpose(&ctx_, num(1))), (ErrorInfo{"must be array", 1, 0}));
}

TEST_F(ShapeTest, TransposeKeepsStringsAndTheirMark) {
  const aMatrix* t = matrix_of(transpose(&ctx_, value(cells(2, 2, {"a", "b", "c", 1.5}))));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(texts_of(t), (std::vector<std::string>{"a", "c", "b", "#"}));
  EXPECT_EQ(re_at(t, 1, 1), 1.5);
  EXPECT_NE(t->_flags & MATRIX_HAS_EMBEDDED, 0);

  const aMatrix* u = matrix_of(transpose(&ctx_, value(cells(1, 2, {"a", "b"}, false))));
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->_flags & MATRIX_HAS_EMBEDDED, 0);
}

TEST_F(ShapeTest, TransposeOfAbsentPlanes) {
  const aMatrix* i = matrix_of(transpose(&ctx_, value(matrix(1, 2, {}, {1, 2}))));
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->rows(), 2);
  EXPECT_EQ(rows_of(i), (std::vector<double>{0, 0}));
  EXPECT_EQ(rows_of(i, true), (std::vector<double>{1, 2}));

  const aMatrix* z = matrix_of(transpose(&ctx_, value(matrix(2, 3, {}))));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->rows(), 3);
  EXPECT_EQ(z->cols(), 2);
  EXPECT_EQ(rows_of(z), std::vector<double>(6, 0.0));
}

TEST_F(ShapeTest, TransposeOfLargeStridedMatricesMatchesTheDefinition) {
  // Shapes across the tile size, with both planes and a stride above the row count.
  std::mt19937 engine(7);
  std::uniform_real_distribution<double> u(-1, 1);
  const std::pair<int, int> shapes[] = {{1, 1}, {31, 33}, {32, 32}, {70, 45}, {3, 100}, {100, 3}};
  for (const auto& [m, n] : shapes) {
    SCOPED_TRACE(std::to_string(m) + " x " + std::to_string(n));
    std::vector<double> re(static_cast<size_t>(m) * n), im(re.size());
    for (size_t k = 0; k < re.size(); ++k) {
      re[k] = u(engine);
      im[k] = u(engine);
    }
    aMatrix* a = matrix(m, n, re, im, m + 3);
    const aMatrix* t = matrix_of(transpose(&ctx_, value(a)));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rows(), n);
    ASSERT_EQ(t->cols(), m);
    bool same = true;
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j)
        same = same && re_at(t, j, i) == re_at(a, i, j) && im_at(t, j, i) == im_at(a, i, j);
    EXPECT_TRUE(same);
  }
}

}  // namespace
}  // namespace shape_test
