// rank, geninv and rref see the same numerical rank in an exactly rank-deficient matrix:
// rank by its relative test, geninv by TOL and the same relative floor, rref by its pivots.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "matrixlib/pinv.h"
#include "matrixlib/qr.h"
#include "matrixlib/rref.h"
#include "norms_test_fixture.h"
#include "values/matrix_helpers.h"

namespace {

using norms_test::Dense;
using norms_test::EPS;
using norms_test::frobenius_norm;
using norms_test::MatrixTest;
using norms_test::max_difference;
using norms_test::multiply;

class NumericalRank : public MatrixTest {
 protected:
  // B C with B m x r and C r x n of integers in [-5, 5]: rank r unless the draw is degenerate,
  // which the long double reduction below rules out.
  aMatrix* product(int m, int n, int r, std::mt19937& gen) {
    std::uniform_int_distribution<int> small(-5, 5);
    std::vector<double> b(static_cast<size_t>(m) * r), c(static_cast<size_t>(r) * n);
    for (double& x : b) x = small(gen);
    for (double& x : c) x = small(gen);
    aMatrix* p = nullptr;
    EXPECT_EQ(MMprod(&ctx_, matrix(m, r, b), matrix(r, n, c), p), nullptr);
    return p;
  }

  // The rank of an integer matrix by exact elimination over the rationals, kept small: the
  // integers here stay far inside the 64-bit range of long double's mantissa through
  // fraction-free (Bareiss) elimination.
  static int exact_rank(const Dense& a) {
    std::vector<std::vector<long double>> x(a.rows, std::vector<long double>(a.cols));
    for (int i = 0; i < a.rows; ++i)
      for (int j = 0; j < a.cols; ++j) x[i][j] = a(i, j).real();
    int rank = 0;
    long double previous = 1;
    for (int j = 0; j < a.cols && rank < a.rows; ++j) {
      int p = rank;
      while (p < a.rows && x[p][j] == 0) ++p;
      if (p == a.rows) continue;
      std::swap(x[p], x[rank]);
      for (int i = rank + 1; i < a.rows; ++i) {
        for (int k = j + 1; k < a.cols; ++k)
          x[i][k] = (x[rank][j] * x[i][k] - x[i][j] * x[rank][k]) / previous;
        x[i][j] = 0;
      }
      previous = x[rank][j];
      ++rank;
    }
    return rank;
  }

  // Rows of an m x n result holding an element above `threshold` in modulus.
  static int rows_above(const aMatrix* r, double threshold) {
    int count = 0;
    for (int i = 0; i < r->rows(); ++i) {
      bool any = false;
      for (int j = 0; j < r->cols(); ++j)
        any = any || std::fabs(r->data.rvp[i + static_cast<int64_t>(j) * r->_anr]) > threshold;
      count += any;
    }
    return count;
  }
};

TEST_F(NumericalRank, RankPseudoInverseAndEchelonFormAgree) {
  std::mt19937 gen(2024);
  std::uniform_int_distribution<int> size(2, 7);
  int checked = 0;
  for (int trial = 0; trial < 150; ++trial) {
    // At least as many rows as columns, as geninv requires.
    const int n = size(gen);
    const int m = std::max(n, size(gen));
    const int r = 1 + static_cast<int>(gen() % n);
    aMatrix* a = product(m, n, r, gen);
    const int expected = exact_rank(dense(a));
    SCOPED_TRACE(std::to_string(m) + " x " + std::to_string(n) + " rank " +
                 std::to_string(expected) + ", trial " + std::to_string(trial));
    EXPECT_EQ(real_of(rank(&ctx_, value(a))), expected);
    // TOL far below every singular value: only the rounding floor drops a value.
    const aMatrix* x = matrix_of(geninv(&ctx_, value(a), number(1e-300)));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(real_of(rank(&ctx_, value(const_cast<aMatrix*>(x)))), expected);
    // A X A = A: the pseudo-inverse inverts A on its range.
    const Dense da = dense(a);
    EXPECT_LE(max_difference(multiply(multiply(da, dense(x)), da), da),
              1e3 * m * n * EPS * frobenius_norm(da));
    // The echelon form has one nonzero row per pivot; the other rows hold at most the
    // rounding of the elimination.
    const aMatrix* e = matrix_of(rref(&ctx_, value(a)));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(rows_above(e, 1e-9), expected);
    // A wide matrix of the same rank (geninv wants at least as many rows as columns).
    aMatrix* wide = product(n, m, r, gen);
    const int wide_rank = exact_rank(dense(wide));
    EXPECT_EQ(real_of(rank(&ctx_, value(wide))), wide_rank);
    const aMatrix* we = matrix_of(rref(&ctx_, value(wide)));
    ASSERT_NE(we, nullptr);
    EXPECT_EQ(rows_above(we, 1e-9), wide_rank);
    ++checked;
  }
  EXPECT_EQ(checked, 150);
}

// Scaling a matrix moves no pivot: rectangular matrices of large or fractional elements keep
// the rank that rank finds (an absolute tolerance left the rounding residue of a dependent
// row as an extra pivot).
TEST_F(NumericalRank, EchelonFormOfScaledRectangularMatricesKeepsTheRank) {
  std::mt19937 gen(37);
  int checked = 0;
  for (double scale : {1.0 / 3.0, 1234.5678, 1e6 / 7.0, 3e12}) {
    for (int trial = 0; trial < 40; ++trial) {
      const int m = 3 + trial % 4, n = m + 1 + trial % 3, r = 1 + trial % (m - 1);
      aMatrix* a = product(m, n, r, gen);
      const int expected = exact_rank(dense(a));
      for (int64_t k = 0; k < static_cast<int64_t>(m) * n; ++k) a->data.rvp[k] *= scale;
      aMatrix* tall = nullptr;
      ASSERT_EQ(Mtrans(&ctx_, a, tall), nullptr);
      SCOPED_TRACE(std::to_string(m) + " x " + std::to_string(n) + " rank " +
                   std::to_string(expected) + " times " + std::to_string(scale));
      EXPECT_EQ(real_of(rank(&ctx_, value(a))), expected);
      // Pivot rows hold a 1; the others the rounding of the scaled elements, far below 1/2.
      EXPECT_EQ(rows_above(matrix_of(rref(&ctx_, value(a))), 0.5), expected);
      EXPECT_EQ(rows_above(matrix_of(rref(&ctx_, value(tall))), 0.5), expected);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 160);
}

TEST_F(NumericalRank, PseudoInverseDropsRoundingNoiseAboveTol) {
  // 1e14 [[1, 2], [2, 4]] has rank 1; its second computed singular value is rounding noise
  // (about 1e-2), above TOL = 1e-3, which would put 1e2 into the result. A+ of the rank-one
  // A = c B is B^T / (c ||B||_F^2) = [[1, 2], [2, 4]] 4e-16.
  Anyval* a = value(matrix(2, 2, {1e14, 2e14, 2e14, 4e14}));
  const aMatrix* x = matrix_of(geninv(&ctx_, a, number(1e-3)));
  ASSERT_NE(x, nullptr);
  const double expected[] = {4e-16, 8e-16, 8e-16, 16e-16};  // column by column
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(x->data.rvp[k], expected[k], 16e-16 * 8 * EPS) << k;
  EXPECT_EQ(real_of(rank(&ctx_, a)), 1);
}

TEST_F(NumericalRank, TolIsAnAbsoluteThresholdOfThePseudoInverse) {
  // geninv keeps its rule: singular values not above TOL are dropped in the matrix's own
  // units, so 1e-4 I has pseudo-inverse 0 with TOL 1e-3 while its rank is 2.
  Anyval* small = value(matrix(2, 2, {1e-4, 0, 0, 1e-4}));
  const aMatrix* x = matrix_of(geninv(&ctx_, small, number(1e-3)));
  ASSERT_NE(x, nullptr);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(x->data.rvp[k], 0.0);
  EXPECT_EQ(real_of(rank(&ctx_, small)), 2);
  const aMatrix* kept = matrix_of(geninv(&ctx_, small, number(1e-5)));
  ASSERT_NE(kept, nullptr);
  EXPECT_NEAR(kept->data.rvp[0], 1e4, 1e4 * 4 * EPS);
}

}  // namespace

namespace {

// Columns of very different sizes (products of two-decimal factors, columns scaled by powers
// of ten; rank 2 by rank's test): a column of large elements reduced by a small pivot keeps a
// residue that is rounding of its former size, and used to become an extra pivot.
TEST_F(NumericalRank, EchelonFormOfColumnScaledMatricesKeepsTheRank) {
  struct Case {
    int rows, cols, rank;
    std::vector<double> by_rows;
  };
  const Case cases[] = {
      {3, 4, 2,
       {-23.049999999999997, -0.019143, 2022.9999999999993, 0.015329000000000002,  //
        57.25600000000001, 0.042031, 18701.0, -0.032807,                           //
        3.8680000000000003, 0.005067, -8311.0, -0.0043430000000000005}},
      {4, 4, 2,
       {0.045446, 3.61e-05, 0.22920000000000001, 1133000.0,                          //
        0.0038469999999999993, 6.01e-06, 0.49460000000000004, -1032300.0,            //
        -0.02391, -1.8149999999999997e-05, 0.015000000000000013, -918000.0000000002,  //
        -0.0026049999999999997, -4.5699999999999994e-06, -0.4154, 890100.0000000001}},
      {4, 4, 2,
       {-3.305, 19366.0, 4.578000000000003e-07, 1592.9999999999989,            //
        -3.67, 21445.999999999996, -1.0574999999999996e-06, -9384.999999999998,  //
        2.615, -15328.0, -4.989000000000001e-07, -2233.999999999998,           //
        -4.105, 24080.000000000004, 1.2699e-06, 6973.999999999998}},
  };
  for (const Case& c : cases) {
    aMatrix* a = matrix(c.rows, c.cols, c.by_rows);
    SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
    EXPECT_EQ(real_of(rank(&ctx_, value(a))), c.rank);
    EXPECT_EQ(rows_above(matrix_of(rref(&ctx_, value(a))), 0.5), c.rank);
  }
}

}  // namespace
