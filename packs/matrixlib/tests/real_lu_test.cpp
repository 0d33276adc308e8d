// The real decomposition, its substitution and the real solve.
#include <algorithm>
#include <cmath>
#include <vector>

#include "lu_test_fixture.h"
#include "matrixkernels/inverse.h"

namespace lu_test {
namespace {

using RealLu = LuTest;

TEST_F(RealLu, EqualScaledCandidatesGoToTheLastRow) {
  aMatrix* m = matrix(2, 2, {2, 1, 4, 3});
  double pivots[2] = {-1, -1};
  double parity = 0;
  ASSERT_EQ(lu_decompose(m, pivots, parity, true), nullptr);
  EXPECT_EQ(pivots[0], 1.0);
  EXPECT_EQ(pivots[1], 1.0);
  EXPECT_EQ(parity, -1.0);
  EXPECT_EQ(rows_of(m), (std::vector<double>{4, 3, 0.5, -0.5}));
}

TEST_F(RealLu, ZeroRowIsSingularBeforeAnyElimination) {
  aMatrix* m = matrix(3, 3, {0, 2, 3, 4, 5, 6, 0, 0, 0});
  const std::vector<double> before = rows_of(m);
  double parity = 0;
  EXPECT_STREQ(lu_decompose(m, nullptr, parity, false), "singular matrix");
  EXPECT_EQ(rows_of(m), before);
}

TEST_F(RealLu, ExactlyZeroPivotIsSingular) {
  double parity = 0;
  EXPECT_STREQ(lu_decompose(matrix(2, 2, {1, 2, 2, 4}), nullptr, parity, false),
               "singular matrix");
}

TEST_F(RealLu, StrictTestRefusesAPivotBelowTheGrowthTimesEpsilon) {
  // After the first step the pivot is 2^-52 while the growth measure is 2: tiny, not zero.
  const std::vector<double> elements = {2, 2, 1, 1 + EPS};
  double parity = 0;
  EXPECT_STREQ(lu_decompose(matrix(2, 2, elements), nullptr, parity, true), "singular matrix");
  aMatrix* m = matrix(2, 2, elements);
  ASSERT_EQ(lu_decompose(m, nullptr, parity, false), nullptr);
  EXPECT_EQ(re_at(m, 1, 1), EPS);
  // A pivot equal to the bound passes: the test is strict.
  ASSERT_EQ(lu_decompose(matrix(2, 2, {1, 1, 1, 1 + EPS}), nullptr, parity, true), nullptr);
}

TEST_F(RealLu, RefusalsAndParityReset) {
  double parity = -1;
  EXPECT_STREQ(lu_decompose(matrix(2, 2, {}, {1, 0, 0, 1}), nullptr, parity, false),
               "PPnullPtr");
  EXPECT_EQ(parity, 1.0);
  EXPECT_STREQ(lu_decompose(matrix(2, 3, {1, 2, 3, 4, 5, 6}), nullptr, parity, false),
               "must be square");
  aMatrix* empty = matrix(1, 1, {1});
  empty->data.dims[0] = 0;
  EXPECT_STREQ(lu_decompose(empty, nullptr, parity, false), "invalid dimension");
}

TEST_F(RealLu, BackSubstitutionRefusals) {
  aMatrix* m = matrix(2, 2, {4, 1, 2, 3});
  double pivots[2];
  double parity = 0;
  ASSERT_EQ(lu_decompose(m, pivots, parity, false), nullptr);
  EXPECT_STREQ(luback(matrix(2, 2, {}, {1, 0, 0, 1}), pivots, matrix(2, 1, {1, 2})),
               "Unknown error");
  EXPECT_STREQ(luback(m, nullptr, matrix(2, 1, {1, 2})), "Unknown error");
  EXPECT_STREQ(luback(m, pivots, matrix(2, 1, {}, {1, 2})), "Unknown error");
  EXPECT_STREQ(luback(matrix(2, 3, {1, 2, 3, 4, 5, 6}), pivots, matrix(2, 1, {1, 2})),
               "must be square");
  // Outside the decomposition's contract: never read or write past the planes.
  EXPECT_STREQ(luback(m, pivots, matrix(3, 1, {1, 2, 3})), "array size mismatch");
  const double wild[2] = {2, 0.5};
  EXPECT_STREQ(luback(m, wild, matrix(2, 1, {1, 2})), "Unknown error");
}

TEST_F(RealLu, SolveOnAStridedMatrix) {
  // 4 x + 2 y = 8, x + 3 y = 7 (stride 3: a spare row below each column).
  aMatrix* m = matrix(2, 2, {4, 2, 1, 3}, {}, 3);
  aMatrix* b = matrix(2, 1, {8, 7});
  ASSERT_EQ(solve_real(m, b), nullptr);
  EXPECT_NEAR(re_at(b, 0, 0), 1.0, 4 * EPS);
  EXPECT_NEAR(re_at(b, 1, 0), 2.0, 4 * EPS);
}

TEST_F(RealLu, SolveRefusals) {
  EXPECT_STREQ(solve_real(matrix(2, 2, {1, 0, 0, 1}), matrix(3, 1, {1, 2, 3})),
               "array size mismatch");
  EXPECT_STREQ(solve_real(matrix(2, 3, {1, 2, 3, 4, 5, 6}), matrix(2, 1, {1, 2})),
               "must be square");
  EXPECT_STREQ(solve_real(matrix(2, 2, {1, 2, 2, 4}), matrix(2, 1, {1, 2})), "singular matrix");
}

TEST_F(RealLu, LeadingZerosOfTheRightHandSideAreSkipped) {
  aMatrix* factors = matrix(2, 2, {1, 0, INFINITY, 1});
  const double none[2] = {0, 1};
  aMatrix* b = matrix(2, 1, {0, 5});
  ASSERT_EQ(luback(factors, none, b), nullptr);
  EXPECT_EQ(re_at(b, 0, 0), 0.0);
  EXPECT_EQ(re_at(b, 1, 0), 5.0);
}

// The factors left in place reproduce the row-exchanged matrix.
TEST_F(RealLu, FactorsReproduceTheExchangedMatrix) {
  for (int n : {1, 2, 3, 7, 20, 50}) {
    SCOPED_TRACE(n);
    aMatrix* m = dominant(n, 1000u + n, false);
    // Mix the rows so that the pivoting has work to do.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) m->data.rvp[i + j * n] = re_at(m, i, j) * (1 + (i % 3));
    const std::vector<double> original(m->data.rvp, m->data.rvp + n * n);
    std::vector<double> pivots(n);
    double parity = 0;
    ASSERT_EQ(lu_decompose(m, pivots.data(), parity, true), nullptr);
    std::vector<int> source(n);
    double sign = 1;
    for (int i = 0; i < n; ++i) source[i] = i;
    for (int k = 0; k < n; ++k) {
      const int p = static_cast<int>(pivots[k]);
      ASSERT_GE(p, k);
      if (p != k) sign = -sign;
      std::swap(source[k], source[p]);
    }
    EXPECT_EQ(parity, sign);
    long double worst = 0, scale = 0;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        long double sum = 0;
        for (int k = 0; k <= std::min(i, j); ++k)
          sum += (k == i ? 1.0L : re_at(m, i, k)) * static_cast<long double>(re_at(m, k, j));
        const long double d = std::fabs(sum - original[source[i] + j * n]);
        if (!(d <= worst)) worst = d;
        scale = std::max(scale, std::fabs(static_cast<long double>(original[i + j * n])));
      }
    }
    const long double tolerance = 8 * n * EPS * scale;
    EXPECT_LE(worst, tolerance);
  }
}

}  // namespace
}  // namespace lu_test
