// "augment" (side by side), "cols" and "diag".
#include "matrixlib/augment.h"

#include "shape_test_fixture.h"

namespace shape_test {
namespace {

class AugmentTest : public ShapeTest {
 protected:
  Anyval* call(Args args) {
    return augment(&ctx_, static_cast<int32_t>(args.size()), args.data());
  }
};

TEST_F(AugmentTest, NumbersBecomeARow) {
  const aMatrix* r = matrix_of(call({num(1), num(2)}));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rows(), 1);
  EXPECT_EQ(r->cols(), 2);
  EXPECT_EQ(rows_of(r), (std::vector<double>{1, 2}));
  EXPECT_EQ(r->data.ivp, nullptr);

  const aMatrix* c = matrix_of(call({num(1), num(0, 2)}));
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->data.ivp, nullptr);
  EXPECT_EQ(rows_of(c), (std::vector<double>{1, 0}));
  EXPECT_EQ(rows_of(c, true), (std::vector<double>{0, 2}));
}

TEST_F(AugmentTest, MatricesOfEqualHeightJoin) {
  aMatrix* a = matrix(3, 2, {1, 2, 4, 5, 7, 8}, {}, 5);  // strided
  aMatrix* b = matrix(3, 1, {3, 6, 9}, {1, 0, 0});
  const aMatrix* r = matrix_of(call({value(a), value(b)}));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rows(), 3);
  EXPECT_EQ(r->cols(), 3);
  EXPECT_EQ(rows_of(r), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(rows_of(r, true), (std::vector<double>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(AugmentTest, ShapeConflictsNameTheArgument) {
  aMatrix* a2 = matrix(2, 2, {1, 2, 3, 4});
  aMatrix* a3 = matrix(3, 2, {1, 2, 3, 4, 5, 6});
  const struct {
    const char* what;
    Args args;
    ErrorInfo expected;
  } cases[] = {
      {"shorter matrix", {value(a3), value(matrix(2, 1, {1, 2}))}, {"array size mismatch", 2, 0}},
      {"number after a tall block", {value(a2), num(5)}, {"argument dimension mismatch", 2, 0}},
      {"string after a tall block", {value(a2), str("s")}, {"argument dimension mismatch", 2, 0}},
      {"tall block after a number", {num(5), value(a2)}, {"array size mismatch", 2, 0}},
      {"function", {num(1), num(2), function_value()}, {"XfnMustBeStringScalarOrArray", 3, 0}},
      {"one argument", {value(a2)}, {"too few arguments", 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(call(c.args)), c.expected);
  }
}

TEST_F(AugmentTest, StringsAreEmbeddedWithoutTheMark) {
  Anyval* a = str("a");
  Anyval* b = str("b");
  const aMatrix* r = matrix_of(call({a, b}));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rows(), 1);
  EXPECT_EQ(r->cols(), 2);
  EXPECT_EQ(texts_of(r), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(r->_flags & MATRIX_HAS_EMBEDDED, 0);

  // A marked block marks the result.
  const aMatrix* m = matrix_of(call({value(cells(1, 1, {"x"})), value(cells(1, 1, {"y"}, false))}));
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_EQ(texts_of(m), (std::vector<std::string>{"x", "y"}));
}

TEST_F(AugmentTest, ABlockWithoutRealPlaneBringsTheImaginaryPlane) {
  // Neither plane: still the imaginary plane appears (zeros), beside the real numbers.
  const aMatrix* r = matrix_of(call({value(matrix(2, 1, {})), value(matrix(2, 1, {1, 2}))}));
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->data.rvp, nullptr);
  EXPECT_NE(r->data.ivp, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{0, 1, 0, 2}));
  EXPECT_EQ(rows_of(r, true), (std::vector<double>{0, 0, 0, 0}));

  const aMatrix* i = matrix_of(call({value(matrix(2, 1, {}, {5, 6}, 4)), value(matrix(2, 1, {1, 2}))}));
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(rows_of(i), (std::vector<double>{0, 1, 0, 2}));
  EXPECT_EQ(rows_of(i, true), (std::vector<double>{5, 0, 6, 0}));
}

TEST_F(AugmentTest, TheKernelFormAgreesWithTheEntry) {
  Args args = {value(matrix(2, 2, {1, 2, 3, 4})), value(matrix(2, 1, {5, 6}))};
  const aMatrix* r = matrix_of(augment(&ctx_, args.data(), 2));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{1, 2, 5, 3, 4, 6}));
}

TEST_F(ShapeTest, ColsCountsColumns) {
  EXPECT_EQ(number_of(cols(&ctx_, num(7))).rp, 0);
  const scalar_val c = number_of(cols(&ctx_, value(matrix(3, 4, std::vector<double>(12, 1)))));
  EXPECT_EQ(c.rp, 4);
  EXPECT_EQ(c.ip, 0);
  EXPECT_EQ(number_of(cols(&ctx_, value(matrix(2, 3, {})))).rp, 3);  // no planes
  EXPECT_EQ(error_of(cols(&ctx_, str("s"))), (ErrorInfo{"must be array", 1, 0}));
  EXPECT_EQ(error_of(cols(&ctx_, function_value())), (ErrorInfo{"illegal context", 1, 0}));
  EXPECT_EQ(error_of(cols(&ctx_, lambda_value())), (ErrorInfo{"illegal context", 1, 0}));
  EXPECT_EQ(error_of(cols(&ctx_, list())), (ErrorInfo{"must be array", 1, 0}));
}

TEST_F(ShapeTest, DiagPutsAVectorOnTheDiagonal) {
  const aMatrix* d = matrix_of(diag(&ctx_, value(matrix(2, 1, {1, 0}, {0, 2}, 3))));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->rows(), 2);
  EXPECT_EQ(d->cols(), 2);
  ASSERT_NE(d->data.ivp, nullptr);
  EXPECT_EQ(rows_of(d), (std::vector<double>{1, 0, 0, 0}));
  EXPECT_EQ(rows_of(d, true), (std::vector<double>{0, 0, 0, 2}));
  EXPECT_EQ(d->_flags, 0);

  const aMatrix* r = matrix_of(diag(&ctx_, value(matrix(3, 1, {4, 5, 6}))));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->data.ivp, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{4, 0, 0, 0, 5, 0, 0, 0, 6}));
}

TEST_F(ShapeTest, DiagOfVectorsWithoutRealPlane) {
  const aMatrix* i = matrix_of(diag(&ctx_, value(matrix(2, 1, {}, {3, 4}))));
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(rows_of(i), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(rows_of(i, true), (std::vector<double>{3, 0, 0, 4}));

  const aMatrix* z = matrix_of(diag(&ctx_, value(matrix(3, 1, {}))));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->rows(), 3);
  EXPECT_EQ(rows_of(z), std::vector<double>(9, 0.0));
}

TEST_F(ShapeTest, DiagWantsAVector) {
  EXPECT_EQ(error_of(diag(&ctx_, value(matrix(2, 2, {1, 2, 3, 4})))),
            (ErrorInfo{"must be vector", 1, 0}));
  EXPECT_EQ(error_of(diag(&ctx_, num(5))), (ErrorInfo{"must be vector", 1, 0}));
  EXPECT_EQ(error_of(diag(gc_, matrix(1, 3, {1, 2, 3}))), (ErrorInfo{"must be vector", 1, 0}));
}

}  // namespace
}  // namespace shape_test
