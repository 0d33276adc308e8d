// "submatrix", the index-range extraction and "reverse".
#include "matrixlib/submatrix.h"

#include "shape_test_fixture.h"
#include "values/constants.h"

namespace shape_test {
namespace {

class SubmatrixTest : public ShapeTest {
 protected:
  // [[1, 2, 3], [4, 5, 6], [7, 8, 9]], strided, imaginary parts 10 times the real ones.
  aMatrix* a_ = matrix(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 20, 30, 40, 50, 60, 70, 80, 90}, 5);

  Anyval* sub(Anyval* a, Anyval* ir, Anyval* jr, Anyval* ic, Anyval* jc, double origin = 0) {
    return submatrix(&ctx_, a, ir, jr, ic, jc, num(origin));
  }
  Anyval* sub(double ir, double jr, double ic, double jc, double origin = 0) {
    return sub(value(a_), num(ir), num(jr), num(ic), num(jc), origin);
  }
};

TEST_F(SubmatrixTest, BlocksInEitherDirection) {
  const struct {
    double ir, jr, ic, jc;
    int rows, cols;
    std::vector<double> expected;  // real parts, row by row
  } cases[] = {
      {0, 1, 0, 1, 2, 2, {1, 2, 4, 5}},
      {2, 0, 0, 0, 3, 1, {7, 4, 1}},
      {0, 0, 2, 0, 1, 3, {3, 2, 1}},
      {2, 0, 2, 0, 3, 3, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {1, 2, 1, 2, 2, 2, {5, 6, 8, 9}},
      {1.2, 1.7, 0, 0, 1, 1, {4}},  // given values differ: the range path
      {1, 1, 2, 2, 1, 1, {6}},      // a single element
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ir) + " " + std::to_string(c.jr) + " " + std::to_string(c.ic) +
                 " " + std::to_string(c.jc));
    const aMatrix* r = matrix_of(sub(c.ir, c.jr, c.ic, c.jc));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rows(), c.rows);
    EXPECT_EQ(r->cols(), c.cols);
    EXPECT_EQ(rows_of(r), c.expected);
    std::vector<double> imag = c.expected;
    for (double& x : imag) x *= 10;
    EXPECT_EQ(rows_of(r, true), imag);
  }
}

TEST_F(SubmatrixTest, OriginOneShiftsEveryIndex) {
  const aMatrix* r = matrix_of(sub(1, 2, 3, 3, 1));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{3, 6}));
}

TEST_F(SubmatrixTest, IndexRefusals) {
  const struct {
    const char* what;
    Anyval* result;
    ErrorInfo expected;
  } cases[] = {
      {"below origin", sub(0, 1, 1, 1, 1), {"invalid dimension", 2, 0}},
      {"past the rows", sub(1, 4, 1, 1, 1), {"invalid dimension", 3, 0}},
      {"past the columns", sub(1, 1, 1, 3, 0), {"invalid dimension", 5, 0}},
      {"negative", sub(0, 0, -1, 0, 0), {"invalid dimension", 4, 0}},
      {"too large", sub(1, 1, 1, 3e9, 1), {"integer too large", 5, 0}},
      {"far below", sub(1, 1, -3e9, 1, 1), {"invalid dimension", 4, 0}},
      {"not a number", sub(1, 1, 1, std::nan(""), 1), {"floating point error", 0, 0}},
      {"complex", sub(value(a_), num(1, 1), num(1), num(1), num(1), 1), {"must be real", 2, 0}},
      {"complex after too large", sub(value(a_), num(5e9), num(1, 1), num(1), num(1), 1),
       {"integer too large", 2, 0}},
      {"a string index", sub(value(a_), num(1), num(1), str("1"), num(1)),
       {"non-scalar value", 4, 0}},
      {"a matrix index", sub(value(a_), num(1), value(a_), num(1), num(1)),
       {"non-scalar value", 3, 0}},
      {"not an array", sub(num(1), num(0), num(0), num(0), num(0)), {"must be array", 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(c.result), c.expected);
  }
}

TEST_F(SubmatrixTest, SingleElementsOfEveryKind) {
  aMatrix* nested = matrix(1, 1, {42});
  aMatrix* m = cells(2, 2, {1.5, "s", 0.0, 0.0}, true, 3);
  embed(m, 1, 0, num(2, 3));
  embed(m, 1, 1, value(nested));
  Anyval* origin = num(0);
  auto element = [&](int i, int j) {
    return submatrix(&ctx_, value(m), num(i), num(i), num(j), num(j), origin);
  };

  const aMatrix* plain = matrix_of(element(0, 0));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(rows_of(plain), (std::vector<double>{1.5}));
  EXPECT_EQ(plain->data.ivp, nullptr);
  EXPECT_EQ(plain->_flags, 0);

  const aMatrix* number = matrix_of(element(1, 0));  // an embedded number value
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(rows_of(number), (std::vector<double>{2}));
  EXPECT_EQ(rows_of(number, true), (std::vector<double>{3}));
  EXPECT_EQ(number->_flags & MATRIX_HAS_EMBEDDED, 0);

  const aMatrix* text = matrix_of(element(0, 1));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(texts_of(text), (std::vector<std::string>{"s"}));
  EXPECT_NE(text->_flags & MATRIX_HAS_EMBEDDED, 0);

  const intptr_t shares = nested->_copy_on_write_info;
  const aMatrix* inner = matrix_of(element(1, 1));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(embedded_value(inner->data.rvp[0]), value(nested));
  EXPECT_NE(inner->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_EQ(nested->_copy_on_write_info, shares + 1);
  EXPECT_NE(nested->_flags & MATRIX_SHARED, 0);
}

TEST_F(SubmatrixTest, SingleElementsKeepTheImaginaryPlaneOfTheSource) {
  const aMatrix* c = matrix_of(sub(2, 2, 1, 1));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(rows_of(c, true), (std::vector<double>{80}));

  aMatrix* imaginary = matrix(2, 2, {}, {1, 2, 3, 4});
  const aMatrix* i = matrix_of(sub(value(imaginary), num(1), num(1), num(0), num(0)));
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(rows_of(i), (std::vector<double>{0}));
  EXPECT_EQ(rows_of(i, true), (std::vector<double>{3}));

  const aMatrix* z = matrix_of(sub(value(matrix(2, 2, {})), num(1), num(1), num(1), num(1)));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(rows_of(z), (std::vector<double>{0}));
}

TEST_F(SubmatrixTest, RangesOfAbsentPlanes) {
  aMatrix* imaginary = matrix(2, 3, {}, {1, 2, 3, 4, 5, 6}, 4);
  const aMatrix* r = matrix_of(sub(value(imaginary), num(1), num(0), num(0), num(2)));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(rows_of(r), std::vector<double>(6, 0.0));
  EXPECT_EQ(rows_of(r, true), (std::vector<double>{4, 5, 6, 1, 2, 3}));

  const aMatrix* z = matrix_of(sub(value(matrix(3, 3, {})), num(0), num(2), num(1), num(2)));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->rows(), 3);
  EXPECT_EQ(z->cols(), 2);
  EXPECT_EQ(rows_of(z), std::vector<double>(6, 0.0));
}

TEST_F(SubmatrixTest, StringBlocksKeepTheMarkOnlyWithAnEmbeddedValue) {
  aMatrix* m = cells(2, 2, {"a", 1.0, "b", 2.0});
  const aMatrix* strings = matrix_of(sub(value(m), num(0), num(1), num(0), num(0)));
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(texts_of(strings), (std::vector<std::string>{"a", "b"}));
  EXPECT_NE(strings->_flags & MATRIX_HAS_EMBEDDED, 0);

  const aMatrix* numbers = matrix_of(sub(value(m), num(0), num(1), num(1), num(1)));
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(rows_of(numbers), (std::vector<double>{1, 2}));
  EXPECT_EQ(numbers->_flags & MATRIX_HAS_EMBEDDED, 0);

  // An unmarked source gives an unmarked block whatever it holds.
  aMatrix* unmarked = cells(2, 1, {"a", "b"}, false);
  const aMatrix* u = matrix_of(sub(value(unmarked), num(1), num(0), num(0), num(0)));
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(texts_of(u), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(u->_flags & MATRIX_HAS_EMBEDDED, 0);
}

TEST_F(SubmatrixTest, IndexRangeBounds) {
  const struct {
    int r0, r1, c0, c1;
    ErrorInfo expected;
  } cases[] = {
      {-1, 0, 0, 0, {"invalid index", 2, 0}},
      {0, 0, -1, 0, {"invalid index", 4, 0}},
      {-1, 0, -1, 0, {"invalid index", 2, 0}},
      {0, -1, 0, 0, {"invalid index", 3, 0}},
      {0, 0, 0, -1, {"invalid index", 5, 0}},
      {0, 3, 0, 0, {"upper index out of bounds", 3, 0}},
      {0, 0, 0, 3, {"upper index out of bounds", 5, 0}},
      {3, 0, 0, 0, {"upper index out of bounds", 2, 0}},
      {0, 0, 3, 0, {"upper index out of bounds", 4, 0}},
      {0, 3, 3, 0, {"upper index out of bounds", 3, 0}},  // the end indices come first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.r0) + " " + std::to_string(c.r1) + " " + std::to_string(c.c0) +
                 " " + std::to_string(c.c1));
    EXPECT_EQ(error_of(matrix_index_range(a_, gc_, c.r0, c.r1, c.c0, c.c1)), c.expected);
  }
  const aMatrix* whole = matrix_of(matrix_index_range(a_, gc_, 0, 2, 0, 2));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(rows_of(whole), rows_of(a_));
  EXPECT_EQ(rows_of(whole, true), rows_of(a_, true));
  EXPECT_EQ(whole->_anr, 3);  // packed
}

TEST_F(ShapeTest, ReverseTurnsTheRowOrder) {
  const aMatrix* v = matrix_of(reverse(&ctx_, value(matrix(3, 1, {1, 2, 3}))));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(rows_of(v), (std::vector<double>{3, 2, 1}));

  const aMatrix* m = matrix_of(reverse(&ctx_, value(matrix(3, 2, {1, 2, 3, 4, 5, 6}, {1, 0, 0, 0, 0, 2}, 4))));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(rows_of(m), (std::vector<double>{5, 6, 3, 4, 1, 2}));
  EXPECT_EQ(rows_of(m, true), (std::vector<double>{0, 2, 0, 0, 1, 0}));

  aMatrix* row = matrix(1, 3, {1, 2, 3});
  EXPECT_EQ(reverse(&ctx_, value(row)), value(row));
  EXPECT_EQ(error_of(reverse(&ctx_, num(5))), (ErrorInfo{"must be array", 1, 0}));
}

TEST_F(ShapeTest, ReverseOfAbsentPlanesAndStrings) {
  const aMatrix* i = matrix_of(reverse(&ctx_, value(matrix(2, 1, {}, {1, 2}))));
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(rows_of(i), (std::vector<double>{0, 0}));
  EXPECT_EQ(rows_of(i, true), (std::vector<double>{2, 1}));

  aMatrix* zeros = matrix(3, 2, {});
  const aMatrix* z = matrix_of(reverse(&ctx_, value(zeros)));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->rows(), 3);
  EXPECT_EQ(rows_of(z), std::vector<double>(6, 0.0));

  // The words move; the result is not marked.
  const aMatrix* s = matrix_of(reverse(&ctx_, value(cells(2, 1, {"a", "b"}))));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(texts_of(s), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(s->_flags & MATRIX_HAS_EMBEDDED, 0);
}

TEST(ReverseRows, ReversesEachColumnWithinTheStride) {
  const double source[] = {1, 2, 3, -1, 4, 5, 6, -1};
  double target[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  reverse_rows(3, 4, 2, source, target);
  EXPECT_EQ(std::vector<double>(target, target + 8), (std::vector<double>{3, 2, 1, 0, 6, 5, 4, 0}));
}

}  // namespace
}  // namespace shape_test
