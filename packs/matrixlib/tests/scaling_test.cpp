// Norms, condition numbers, singular values, rank and the pseudo-inverse of matrices whose
// elements lie near the ends of the double range, where the squares of the elements do not
// exist as doubles. The references scale closed forms: M = [[1, 2], [3, 4]] has the singular
// values sqrt(15 +- sqrt 221) (the eigenvalues of M^T M = [[10, 14], [14, 20]]), whose ratio
// is (15 + sqrt 221) / 2 since their product is |det M| = 2, and the inverse
// [[-2, 1], [1.5, -0.5]].
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "matrixlib/condition.h"
#include "matrixlib/norms.h"
#include "matrixlib/pinv.h"
#include "matrixlib/qr.h"
#include "matrixlib/svd.h"
#include "norms_test_fixture.h"

namespace {

using norms_test::EPS;
using norms_test::MatrixTest;

// Relative error of a few roundings in the reduction and the sweeps of a 2 x 2 matrix.
constexpr double RELATIVE = 8 * EPS;

const long double SIGMA1 = std::sqrt(15.0L + std::sqrt(221.0L));
const long double SIGMA2 = std::sqrt(15.0L - std::sqrt(221.0L));
const long double RATIO = (15.0L + std::sqrt(221.0L)) / 2;

// |got - want| <= tolerance |want|, and false for a NaN.
::testing::AssertionResult relatively_near(double got, long double want, double tolerance) {
  const long double error = std::fabs(got - want);
  if (error <= tolerance * std::fabs(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not within " << tolerance << " of "
                                       << static_cast<double>(want) << " (relatively)";
}

class Scaling : public MatrixTest {
 protected:
  // c M, with M times (1 + i) when complex.
  Anyval* scaled(double c, bool complex = false) {
    const std::vector<double> re = {c, 2 * c, 3 * c, 4 * c};
    return value(complex ? matrix(2, 2, re, re) : matrix(2, 2, re));
  }
  static constexpr double SCALES[] = {1e-300, 1e-200, 1e-170, 1e155, 1e200, 1e300};
};

TEST_F(Scaling, EuclideanNormOfTinyAndHugeDiagonals) {
  // Squares of 1e-170 vanish and those of 1e155 overflow as doubles.
  for (double c : {1e-170, 1e-300, 1e155, 1e300}) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(relatively_near(real_of(norme(&ctx_, value(matrix(2, 2, {c, 0, 0, c})))),
                                std::sqrt(2.0L) * c, 2 * EPS));
  }
}

TEST_F(Scaling, SingularValuesAndSpectralNorms) {
  for (double c : SCALES) {
    SCOPED_TRACE(c);
    const aMatrix* w = matrix_of(svds(&ctx_, scaled(c)));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(relatively_near(w->data.rvp[0], SIGMA1 * c, RELATIVE));
    EXPECT_TRUE(relatively_near(w->data.rvp[1], SIGMA2 * c, RELATIVE));
    EXPECT_TRUE(relatively_near(real_of(norm2(&ctx_, scaled(c))), SIGMA1 * c, RELATIVE));
    // |1 + i| = sqrt 2 scales every singular value of the complex matrix.
    EXPECT_TRUE(relatively_near(real_of(norm2(&ctx_, scaled(c, true))),
                                std::sqrt(2.0L) * SIGMA1 * c, RELATIVE));
  }
}

TEST_F(Scaling, SpectralConditionNumberIsScaleFree) {
  for (double c : SCALES) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(relatively_near(real_of(cond2(&ctx_, scaled(c))), RATIO, 4 * RELATIVE));
    EXPECT_TRUE(relatively_near(real_of(cond2(&ctx_, scaled(c, true))), RATIO, 4 * RELATIVE));
  }
}

TEST_F(Scaling, OtherConditionNumbersAreScaleFree) {
  // ||M|| ||M^-1||: 6 x 3.5 in the 1-norm, 7 x 3 in the infinity norm, sqrt 30 x sqrt 7.5 in
  // the Euclidean norm. As doubles the determinant of the scaled matrices vanishes or
  // overflows, and so do the squares of their elements.
  for (double c : SCALES) {
    for (bool complex : {false, true}) {
      SCOPED_TRACE(std::to_string(c) + (complex ? " complex" : ""));
      EXPECT_TRUE(relatively_near(real_of(cond1(&ctx_, scaled(c, complex))), 21, 4 * RELATIVE));
      EXPECT_TRUE(relatively_near(real_of(condi(&ctx_, scaled(c, complex))), 21, 4 * RELATIVE));
      EXPECT_TRUE(relatively_near(real_of(conde(&ctx_, scaled(c, complex))), 15, 4 * RELATIVE));
    }
  }
}

TEST_F(Scaling, ValuesBeyondTheDoubleRangeOverflow) {
  // The singular values of this matrix are 2e308 and 0.
  Anyval* beyond = value(matrix(2, 2, {1e308, 1e308, 1e308, 1e308}));
  EXPECT_ERROR_AT(svds(&ctx_, beyond), "overflow", 0, 0);
  EXPECT_ERROR_AT(norm2(&ctx_, beyond), "overflow", 0, 0);
  EXPECT_ERROR_AT(norm2(&ctx_, value(matrix(2, 2, {1e308, 1e308, 1e308, 1e308}, {1e308, 0, 0, 0}))),
                  "overflow", 0, 0);
}

TEST_F(Scaling, RankOfMatricesAtTheEndsOfTheRange) {
  EXPECT_EQ(real_of(rank(&ctx_, value(matrix(2, 2, {1e308, 1e308, 1e308, 1e308})))), 1);
  EXPECT_EQ(real_of(rank(&ctx_, value(matrix(2, 2, {-1e308, 1e308, 1e308, 1e308})))), 2);
  for (double c : SCALES) {
    SCOPED_TRACE(c);
    EXPECT_EQ(real_of(rank(&ctx_, scaled(c))), 2);
    EXPECT_EQ(real_of(rank(&ctx_, value(matrix(2, 3, {c, 2 * c, 3 * c, 2 * c, 4 * c, 6 * c})))),
              1);
  }
}

TEST_F(Scaling, PseudoInverseOfHugeAndTinyMatrices) {
  const long double inverse[] = {-2, 1.5, 1, -0.5};  // column by column
  for (double c : {1e-160, 1e200, 1e300}) {
    SCOPED_TRACE(c);
    // TOL below the smaller singular value of c M: nothing is dropped.
    const aMatrix* r = matrix_of(geninv(&ctx_, scaled(c), number(1e-200)));
    ASSERT_NE(r, nullptr);
    for (int k = 0; k < 4; ++k)
      EXPECT_TRUE(relatively_near(r->data.rvp[k], inverse[k] / c, 16 * RELATIVE)) << k;
  }
  // The rule drops singular values not above TOL in the matrix's own units.
  const aMatrix* dropped = matrix_of(geninv(&ctx_, scaled(1e-160), number(1e-3)));
  ASSERT_NE(dropped, nullptr);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(dropped->data.rvp[k], 0.0);
}

}  // namespace
