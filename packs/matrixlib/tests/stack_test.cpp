// "stack": joining numbers, strings and matrices top to bottom.
#include "matrixlib/stack.h"

#include "shape_test_fixture.h"

namespace shape_test {
namespace {

class StackTest : public ShapeTest {
 protected:
  Anyval* call(Args args) { return stack(&ctx_, static_cast<int32_t>(args.size()), args.data()); }
};

TEST_F(StackTest, NumbersBecomeAColumn) {
  const aMatrix* r = matrix_of(call({num(1), num(2)}));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rows(), 2);
  EXPECT_EQ(r->cols(), 1);
  EXPECT_EQ(rows_of(r), (std::vector<double>{1, 2}));
  EXPECT_EQ(r->data.ivp, nullptr);
  EXPECT_EQ(r->_flags & MATRIX_HAS_EMBEDDED, 0);
}

TEST_F(StackTest, AnImaginaryNumberBringsTheImaginaryPlane) {
  const aMatrix* r = matrix_of(call({num(1), num(0, 2)}));
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->data.rvp, nullptr);
  ASSERT_NE(r->data.ivp, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{1, 0}));
  EXPECT_EQ(rows_of(r, true), (std::vector<double>{0, 2}));

  // Purely imaginary numbers alone: the result still reads them right.
  const aMatrix* i = matrix_of(call({num(0, 3), num(0, -4)}));
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(rows_of(i), (std::vector<double>{0, 0}));
  EXPECT_EQ(rows_of(i, true), (std::vector<double>{3, -4}));
}

TEST_F(StackTest, MatricesOfEqualWidthStack) {
  // A is strided: the padding rows must not show.
  aMatrix* a = matrix(2, 3, {1, 2, 3, 4, 5, 6}, {}, 4);
  aMatrix* b = matrix(1, 3, {7, 8, 9}, {0, 0, 1});
  const aMatrix* r = matrix_of(call({value(a), value(b)}));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rows(), 3);
  EXPECT_EQ(r->cols(), 3);
  EXPECT_EQ(r->_anr, 3);
  EXPECT_EQ(rows_of(r), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(rows_of(r, true), (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(StackTest, ShapeConflictsNameTheArgument) {
  aMatrix* a = matrix(2, 3, {1, 2, 3, 4, 5, 6});
  const struct {
    const char* what;
    Args args;
    ErrorInfo expected;
  } cases[] = {
      {"narrower matrix", {value(a), value(matrix(1, 2, {1, 2}))}, {"array size mismatch", 2, 0}},
      {"number after a wide block", {value(a), num(5)}, {"argument dimension mismatch", 2, 0}},
      {"string after a wide block", {value(a), str("s")}, {"argument dimension mismatch", 2, 0}},
      {"wide block after a number", {num(5), value(a)}, {"array size mismatch", 2, 0}},
      {"third argument", {num(1), num(2), value(a)}, {"array size mismatch", 3, 0}},
      {"function", {num(1), function_value()}, {"XfnMustBeStringScalarOrArray", 2, 0}},
      {"list first", {list(), num(1)}, {"XfnMustBeStringScalarOrArray", 1, 0}},
      {"one argument", {value(a)}, {"too few arguments", 0, 0}},
      {"no argument", {}, {"too few arguments", 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(call(c.args)), c.expected);
  }
}

TEST_F(StackTest, StringsAreEmbeddedWithoutTheMark) {
  Anyval* a = str("a");
  Anyval* b = str("b");
  const aMatrix* r = matrix_of(call({a, b}));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rows(), 2);
  EXPECT_EQ(r->cols(), 1);
  EXPECT_EQ(embedded_value(r->data.rvp[0]), a);
  EXPECT_EQ(embedded_value(r->data.rvp[1]), b);
  EXPECT_EQ(r->data.ivp, nullptr);
  EXPECT_EQ(r->_flags & MATRIX_HAS_EMBEDDED, 0);
}

TEST_F(StackTest, MarkedMatricesMarkTheResultAndKeepTheirWords) {
  aMatrix* nested = matrix(1, 1, {42});
  aMatrix* a = matrix(1, 2, {1, 0}, {}, 3);
  embed(a, 0, 1, value(nested));
  const aMatrix* r = matrix_of(call({value(a), value(matrix(1, 2, {3, 4}))}));
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_EQ(embedded_value(re_at(r, 0, 1)), value(nested));
  EXPECT_EQ(re_at(r, 1, 1), 4);
}

TEST_F(StackTest, AbsentPlanesReadAsZeros) {
  aMatrix* imaginary = matrix(2, 1, {}, {1, 2}, 3);  // no real plane
  aMatrix* zeros = matrix(1, 1, {});                 // neither plane
  const aMatrix* r = matrix_of(call({value(imaginary), num(3), value(zeros)}));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{0, 0, 3, 0}));
  EXPECT_EQ(rows_of(r, true), (std::vector<double>{1, 2, 0, 0}));

  // Only plane-less blocks: an all-zero matrix of the joined shape.
  const aMatrix* z = matrix_of(call({value(matrix(2, 2, {})), value(matrix(1, 2, {}))}));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->rows(), 3);
  EXPECT_EQ(rows_of(z), std::vector<double>(6, 0.0));
  EXPECT_EQ(z->data.ivp, nullptr);
}

TEST_F(StackTest, TheKernelFormAgreesWithTheEntry) {
  Args args = {num(1, 1), value(matrix(2, 1, {2, 3})), str("x")};
  const aMatrix* r = matrix_of(stack(&ctx_, args.data(), 3));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(texts_of(r), (std::vector<std::string>{"#", "#", "#", "x"}));
  EXPECT_EQ(rows_of(r, true), (std::vector<double>{1, 0, 0, 0}));
  EXPECT_EQ(re_at(r, 1, 0), 2);
  // Errors from the kernel name the argument too.
  Args bad = {value(matrix(1, 2, {1, 2})), num(1)};
  EXPECT_EQ(error_of(stack(&ctx_, bad.data(), 2)), (ErrorInfo{"argument dimension mismatch", 2, 0}));
}

TEST_F(StackTest, AResultTooLargeIsAnErrorValue) {
  // 2^30 rows of one column exceed the plane size field; the planes need not exist for that.
  aMatrix* tall = matrix(1, 1, {});
  tall->data.dims[0] = 1 << 30;
  EXPECT_EQ(error_of(call({value(tall), num(1)})).key, "size too large");
}

}  // namespace
}  // namespace shape_test
