// The complex decomposition, substitution, solve and inverse.
#include <cfenv>
#include <cfloat>
#include <vector>

#include "lu_test_fixture.h"
#include "matrixkernels/inverse.h"

namespace lu_test {
namespace {

using ComplexLu = LuTest;

TEST_F(ComplexLu, ExchangesRowsForAZeroLeadingElement) {
  aMatrix* m = matrix(2, 2, {0, 1, 1, 0}, {0, 0, 0, 0});
  double pivots[2] = {0, 0};
  double parity = 0;
  ASSERT_EQ(clud(m, pivots, parity, true), nullptr);
  EXPECT_EQ(pivots[0], 2.0);
  EXPECT_EQ(pivots[1], 2.0);
  EXPECT_EQ(parity, -1.0);
  EXPECT_EQ(rows_of(m), (std::vector<double>{1, 0, 0, 1}));
}

TEST_F(ComplexLu, EqualScaledCandidatesKeepTheUpperRow) {
  // Both rows of column 0 have scaled modulus 1; the real decomposition would take row 2.
  aMatrix* m = matrix(2, 2, {2, 1, 4, 3}, {0, 0, 0, 0});
  double pivots[2] = {0, 0};
  double parity = 0;
  ASSERT_EQ(clud(m, pivots, parity, false), nullptr);
  EXPECT_EQ(pivots[0], 1.0);
  EXPECT_EQ(parity, 1.0);
  EXPECT_EQ(rows_of(m), (std::vector<double>{2, 1, 2, 1}));  // multiplier 2, then 3 - 2 x 1
}

TEST_F(ComplexLu, ZeroRowIsSingularBeforeAnyElimination) {
  aMatrix* m = matrix(3, 3, {1, 2, 3, 0, 0, 0, 4, 5, 7}, {0, 1, 0, 0, 0, 0, 0, 0, 0});
  const std::vector<double> before = rows_of(m);
  double parity = 0;
  EXPECT_STREQ(clud(m, nullptr, parity, false), "singular matrix");
  EXPECT_EQ(rows_of(m), before);
}

TEST_F(ComplexLu, ExactlyZeroPivotAtTheSecondStep) {
  aMatrix* m = matrix(2, 2, {1, 2, 2, 4}, {0, 0, 0, 0});
  double pivots[2] = {0, 0};
  double parity = 0;
  EXPECT_STREQ(clud(m, pivots, parity, true), "singular matrix");
  EXPECT_EQ(pivots[0], 1.0);  // a tie: the first row stays
  EXPECT_EQ(pivots[1], 2.0);  // step 2 was reached
}

TEST_F(ComplexLu, FloatingPointFaultsBecomeKeysAndDoNotLeak) {
  struct Case {
    const char* name;
    std::vector<double> re, im;
    const char* key;
  };
  const Case cases[] = {
      // A modulus beyond the largest double.
      {"modulus", {1e308, 1, 1, 1}, {1e308, 0, 0, 0}, "overflow"},
      // -1e308 - 1e308 in the update.
      {"update", {1, 1e308, 1, -1e308}, {0, 0, 0, 0}, "overflow"},
      // An infinite element: its row scale is 0, and 0 x inf is invalid.
      {"infinity", {INFINITY, 1, 1, 1}, {0, 0, 0, 0}, "floating point error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_INEXACT);  // the caller's own flag survives
    aMatrix* m = matrix(2, 2, c.re, c.im);
    double parity = 0;
    EXPECT_STREQ(clud(m, nullptr, parity, false), c.key);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO), 0);
    EXPECT_NE(std::fetestexcept(FE_INEXACT), 0);
    std::feclearexcept(FE_ALL_EXCEPT);
  }
}

TEST_F(ComplexLu, ShapeAndPlaneErrors) {
  double parity = 0;
  EXPECT_STREQ(clud(matrix(2, 3, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}), nullptr, parity, false),
               "must be square");
  EXPECT_STREQ(clud(matrix(2, 2, {1, 0, 0, 1}), nullptr, parity, false), "Unknown error");
  aMatrix* empty = matrix(1, 1, {1}, {0});
  empty->data.dims[0] = empty->data.dims[1] = 0;
  EXPECT_STREQ(clud(empty, nullptr, parity, false), "invalid dimension");
}

TEST_F(ComplexLu, InverseOfAComplexMatrix) {
  aMatrix* m = matrix(2, 2, {0, 0, 1, 0}, {0, 2, 0, 0});  // [[0, 2i], [1, 0]]
  const std::vector<double> before_re = rows_of(m), before_im = rows_of(m, true);
  aMatrix* r = nullptr;
  ASSERT_EQ(cinv(&ctx_, m, &r, true), nullptr);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->data.rvp, nullptr);
  ASSERT_NE(r->data.ivp, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{0, 1, 0, 0}));
  EXPECT_EQ(rows_of(r, true), (std::vector<double>{0, 0, -0.5, 0}));
  EXPECT_EQ(rows_of(m), before_re);
  EXPECT_EQ(rows_of(m, true), before_im);
}

TEST_F(ComplexLu, InverseOfAMatrixWithOnlyAnImaginaryPlane) {
  aMatrix* m = matrix(2, 2, {}, {2, 0, 0, 4});  // 2i, 4i on the diagonal
  aMatrix* r = nullptr;
  ASSERT_EQ(cinv(&ctx_, m, &r, true), nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(rows_of(r, true), (std::vector<double>{-0.5, 0, 0, -0.25}));
}

TEST_F(ComplexLu, InverseRefusals) {
  aMatrix* r = nullptr;
  EXPECT_STREQ(cinv(&ctx_, matrix(2, 3, {1, 2, 3, 4, 5, 6}, {1, 0, 0, 0, 0, 0}), &r, true),
               "must be square");
  aMatrix* empty = matrix(1, 1, {1}, {1});
  empty->data.dims[0] = empty->data.dims[1] = 0;
  EXPECT_STREQ(cinv(&ctx_, empty, &r, true), "invalid dimension");
}

TEST_F(ComplexLu, ProductOfPivotsUnderflowingIsSingular) {
  // 0.001 x identity(120): every pivot is fine, their product 1e-360 is 0 in doubles.
  const int n = 120;
  std::vector<double> re(n * n, 0.0), im(n * n, 0.0);
  for (int k = 0; k < n; ++k) re[k * n + k] = 0.001;
  aMatrix* r = nullptr;
  EXPECT_STREQ(cinv(&ctx_, matrix(n, n, re, im), &r, true), "singular matrix");
  // The real inverse has no such test.
  EXPECT_EQ(inv(&ctx_, matrix(n, n, re), &r, true), nullptr);
  EXPECT_EQ(re_at(r, 7, 7), 1000.0);
}

TEST_F(ComplexLu, BackSubstitutionChecks) {
  aMatrix* m = matrix(2, 2, {4, 1, 2, 3}, {1, 0, 0, 1});
  double pivots[2];
  double parity = 0;
  ASSERT_EQ(clud(m, pivots, parity, false), nullptr);
  EXPECT_STREQ(cluback(m, pivots, matrix(3, 1, {1, 2, 3}, {0, 0, 0})), "array size mismatch");
  EXPECT_STREQ(cluback(m, pivots, matrix(2, 1, {1, 2})), "Unknown error");
  const double wild[2] = {7, 1};
  EXPECT_STREQ(cluback(m, wild, matrix(2, 1, {1, 2}, {0, 0})), "Unknown error");
  // A zero on the diagonal of the factors.
  aMatrix* factors = matrix(2, 2, {1, 1, 0, 0}, {0, 0, 0, 0});
  const double none[2] = {1, 2};
  EXPECT_STREQ(cluback(factors, none, matrix(2, 1, {1, 2}, {0, 0})), "singular matrix");
}

TEST_F(ComplexLu, SolveGivesTheSolution) {
  // (1 + i) x + 2 y = 3 + i, x - i y = 1 - i  has x = 1, y = 1.
  aMatrix* m = matrix(2, 2, {1, 2, 1, 0}, {1, 0, 0, -1});
  aMatrix* b = matrix(2, 1, {3, 1}, {1, -1});
  ASSERT_EQ(clsolve(m, b), nullptr);
  EXPECT_NEAR(re_at(b, 0, 0), 1.0, 4 * EPS);
  EXPECT_NEAR(im_at(b, 0, 0), 0.0, 4 * EPS);
  EXPECT_NEAR(re_at(b, 1, 0), 1.0, 4 * EPS);
  EXPECT_NEAR(im_at(b, 1, 0), 0.0, 4 * EPS);
  EXPECT_STREQ(clsolve(matrix(2, 2, {1, 2, 2, 4}, {0, 0, 0, 0}), b), "singular matrix");
}

TEST_F(ComplexLu, LeadingZerosOfTheRightHandSideAreSkipped) {
  // An infinite multiplier meets only the skipped leading zero: no NaN appears.
  aMatrix* factors = matrix(2, 2, {1, 0, INFINITY, 1}, {0, 0, 0, 0});
  const double none[2] = {1, 2};
  aMatrix* b = matrix(2, 1, {0, 5}, {0, 0});
  ASSERT_EQ(cluback(factors, none, b), nullptr);
  EXPECT_EQ(re_at(b, 0, 0), 0.0);
  EXPECT_EQ(re_at(b, 1, 0), 5.0);
}

}  // namespace
}  // namespace lu_test
