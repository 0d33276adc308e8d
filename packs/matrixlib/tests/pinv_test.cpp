// The pseudo-inverse: the examples, the four Moore-Penrose conditions for random matrices of
// full and deficient rank, absent planes, tolerances and the argument errors.
#include "matrixlib/pinv.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "norms_test_fixture.h"
#include "values/matrix_helpers.h"

namespace norms_test {
namespace {

class PinvTest : public MatrixTest {
 protected:
  const aMatrix* pinv(aMatrix* a, double tol) {
    const aMatrix* x = matrix_of(geninv(&ctx_, value(a), number(tol)));
    if (x != nullptr) {
      EXPECT_EQ(x->rows(), a->cols());
      EXPECT_EQ(x->cols(), a->rows());
      EXPECT_EQ(x->data.ivp, nullptr);
    }
    return x;
  }

  // A X A = A, X A X = X, A X and X A symmetric, relative to the sizes of A and X.
  static void expect_moore_penrose(const Dense& a, const Dense& x, double tol) {
    const Dense ax = multiply(a, x);
    const Dense xa = multiply(x, a);
    const long double na = frobenius_norm(a);
    const long double nx = frobenius_norm(x);
    EXPECT_LE(max_difference(multiply(ax, a), a) / na, tol);
    EXPECT_LE(max_difference(multiply(xa, x), x) / nx, tol);
    EXPECT_LE(max_difference(ax, conjugate_transpose(ax)), tol);
    EXPECT_LE(max_difference(xa, conjugate_transpose(xa)), tol);
  }
};

TEST_F(PinvTest, DropsSingularValuesNotAboveTol) {
  const aMatrix* x = pinv(matrix(2, 2, {2, 0, 0, 0}), 1e-3);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(dense(x)(0, 0), cld(0.5));
  EXPECT_EQ(max_difference(dense(x), [] {
              Dense d(2, 2);
              d(0, 0) = 0.5;
              return d;
            }()),
            0);
  // The same matrix scaled below TOL has no singular value kept.
  const aMatrix* none = pinv(matrix(2, 2, {1e-4, 0, 0, 0}), 1e-3);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(max_difference(dense(none), Dense(2, 2)), 0);
}

TEST_F(PinvTest, ZeroSingularValueIsDroppedWhateverTheTolerance) {
  for (double tol : {0.0, -1.0}) {
    const aMatrix* x = pinv(matrix(2, 2, {2, 0, 0, 0}), tol);
    ASSERT_NE(x, nullptr);
    const Dense d = dense(x);
    EXPECT_EQ(d(0, 0), cld(0.5));
    EXPECT_EQ(d(1, 1), cld(0));
  }
}

TEST_F(PinvTest, TallMatrixOfFullRank) {
  // [[1, 0], [0, 1], [0, 0]] gives [[1, 0, 0], [0, 1, 0]].
  const aMatrix* x = pinv(matrix(3, 2, {1, 0, 0, 1, 0, 0}), 1e-3);
  ASSERT_NE(x, nullptr);
  Dense expected(2, 3);
  expected(0, 0) = expected(1, 1) = 1;
  EXPECT_LE(max_difference(dense(x), expected), 4 * EPS);
}

TEST_F(PinvTest, MoorePenroseConditionsForRandomMatrices) {
  struct Shape {
    int m, n, rank, stride;
  };
  uint32_t seed = 70;
  for (const Shape& s : {Shape{4, 4, 4, 0}, Shape{9, 5, 5, 11}, Shape{12, 8, 3, 0},
                         Shape{30, 30, 30, 0}, Shape{40, 25, 10, 0}}) {
    SCOPED_TRACE(std::to_string(s.m) + " x " + std::to_string(s.n) + " rank " +
                 std::to_string(s.rank));
    aMatrix* a = nullptr;
    aMatrix* left = random_matrix(s.m, s.rank, ++seed, false);
    aMatrix* right = random_matrix(s.rank, s.n, ++seed, false);
    ASSERT_EQ(MMprod(&ctx_, left, right, a), nullptr);
    if (s.stride) {
      std::vector<double> by_rows;
      for (int i = 0; i < s.m; ++i)
        for (int j = 0; j < s.n; ++j) by_rows.push_back(re_at(a, i, j));
      a = matrix(s.m, s.n, by_rows, {}, s.stride);
    }
    const Dense before = dense(a);
    const aMatrix* x = pinv(a, 1e-8);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(max_difference(dense(a), before), 0);  // the argument is not changed
    // Conditioning of random products of this size stays below about 1e3.
    expect_moore_penrose(before, dense(x), 1e4 * s.m * EPS);
  }
}

TEST_F(PinvTest, MatrixWithoutRealPlaneIsZero) {
  const aMatrix* x = pinv(matrix(3, 2, {}), 1e-3);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(max_difference(dense(x), Dense(2, 3)), 0);
}

TEST_F(PinvTest, Errors) {
  EXPECT_ERROR_AT(geninv(&ctx_, value(matrix(2, 3, {1, 2, 3, 4, 5, 6})), number(1e-3)),
                  "number of rows less than number of columns", 0, 0);
  EXPECT_ERROR_AT(geninv(&ctx_, number(2), number(1e-3)), "must be array", 0, 0);
  EXPECT_ERROR_AT(geninv(&ctx_, value(matrix(2, 2, {1, 0, 0, 1}, {0, 1, 0, 0})), number(1e-3)),
                  "must be real", 1, 0);
  aMatrix* nested = number_matrix_with_string(3, 2, 2, 1);
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  EXPECT_ERROR_AT(geninv(&ctx_, value(nested), number(1e-3)), "may not be nested", 1, 0);
}

}  // namespace
}  // namespace norms_test
