// The real general eigenvalue cores eval and evec, and the column-ordered Hessenberg
// reduction against the row-ordered classical loops.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

#include "eigen_real_kernels.h"
#include "platform/fp_guard.h"
#include "simd_levels.h"
#include "eigen_test_fixture.h"
#include "matrixkernels/eigen.h"

namespace {

using namespace eigen_test;

class RealEigen : public EigenTest {
 protected:
  aRealMatrix* real(int rows, int cols, const std::vector<double>& re) {
    return static_cast<aRealMatrix*>(matrix(rows, cols, re));
  }
};

TEST_F(RealEigen, EigenvaluesOfSmallMatrices) {
  const cd i(0, 1);
  const struct {
    int n;
    std::vector<double> a;
    std::vector<cd> expected;  // in the order the core stores them
  } cases[] = {
      {1, {5}, {5.0}},
      // A conjugate pair: the positive imaginary part first.
      {2, {0, -1, 1, 0}, {i, -i}},
      // Triangular: the balancing isolates every diagonal element at its row.
      {3, {4, 1, 7, 0, -2, 3, 0, 0, 9}, {4.0, -2.0, 9.0}},
      // Lower triangular: stored at the rows the balancing's permutations moved them to.
      {3, {4, 0, 0, 1, -2, 0, 7, 3, 9}, {9.0, -2.0, 4.0}},
  };
  for (const auto& c : cases) {
    aMatrix* values = nullptr;
    ASSERT_EQ(eval(&ctx_, real(c.n, c.n, c.a), &values), nullptr);
    ASSERT_EQ(values->rows(), c.n);
    ASSERT_EQ(values->cols(), 1);
    ASSERT_NE(values->data.ivp, nullptr);
    const std::vector<cd> got = column(values);
    for (int k = 0; k < c.n; ++k) {
      EXPECT_NEAR(got[k].real(), c.expected[k].real(), 4 * EPS) << "n " << c.n << " row " << k;
      EXPECT_NEAR(got[k].imag(), c.expected[k].imag(), 4 * EPS) << "n " << c.n << " row " << k;
    }
  }
}

TEST_F(RealEigen, CompanionMatrixGivesThePolynomialRoots) {
  // x^3 - 6x^2 + 11x - 6 = (x - 1)(x - 2)(x - 3).
  aMatrix* values = nullptr;
  ASSERT_EQ(eval(&ctx_, real(3, 3, {6, -11, 6, 1, 0, 0, 0, 1, 0}), &values), nullptr);
  std::vector<double> roots;
  for (const cd& z : column(values)) {
    EXPECT_EQ(z.imag(), 0.0);
    roots.push_back(z.real());
  }
  std::sort(roots.begin(), roots.end());
  const double tolerance = 64 * EPS * 6;  // a few ulps of the largest coefficient
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(roots[k], k + 1.0, tolerance);
}

TEST_F(RealEigen, EvecScalesRealVectorsToALargestComponentOfOne) {
  aMatrix* a = real(3, 3, {2, -1, 0, -1, 2, -1, 0, -1, 3});
  aMatrix* values = nullptr;
  aMatrix* vectors = nullptr;
  ASSERT_EQ(evec(&ctx_, a, &values, &vectors), nullptr);
  ASSERT_EQ(vectors->rows(), 3);
  ASSERT_EQ(vectors->cols(), 3);
  ASSERT_NE(vectors->data.ivp, nullptr);
  for (int k = 0; k < 3; ++k) {
    double largest = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(at(vectors, i, k).imag(), 0.0);
      largest = std::max(largest, std::abs(at(vectors, i, k).real()));
    }
    EXPECT_EQ(largest, 1.0) << "column " << k;
  }
}

TEST_F(RealEigen, EvecGivesConjugateVectorsForAConjugatePair) {
  // A rotation-like block coupled to a real eigenvalue.
  const std::vector<double> entries = {1, -2, 0.5, 2, 1, 0.25, 0, 0.1, 3};
  aMatrix* values = nullptr;
  aMatrix* vectors = nullptr;
  ASSERT_EQ(evec(&ctx_, real(3, 3, entries), &values, &vectors), nullptr);
  const std::vector<cd> lambda = column(values);
  int pair = -1;
  for (int k = 0; k + 1 < 3; ++k)
    if (lambda[k].imag() > 0) pair = k;
  ASSERT_GE(pair, 0) << "no complex pair found";
  EXPECT_EQ(lambda[pair + 1], std::conj(lambda[pair]));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(at(vectors, i, pair + 1), std::conj(at(vectors, i, pair)));
  EXPECT_LE(worst_residual(matrix(3, 3, entries), lambda, vectors), 64 * EPS * 4);
}

TEST_F(RealEigen, VectorsOfAPartlyIsolatedMatrix) {
  // Column 0 and row 4 isolate eigenvalues; a coupled 3 x 3 block remains. The
  // permutation hides the structure, so the balancing exchanges rows and columns.
  const std::vector<double> b = {2, 1,   3,  4, 1,  //
                                 0, 0,   -1, 5, 2,  //
                                 0, 1,   0,  6, 3,  //
                                 0, 0.5, 2,  3, 4,  //
                                 0, 0,   0,  0, 7};
  for (const std::vector<int>& p :
       {std::vector<int>{0, 1, 2, 3, 4}, {3, 0, 4, 1, 2}, {4, 2, 3, 0, 1}}) {
    const std::vector<double> entries = permuted(b, p);
    aMatrix* values = nullptr;
    aMatrix* vectors = nullptr;
    ASSERT_EQ(evec(&ctx_, real(5, 5, entries), &values, &vectors), nullptr);
    aMatrix* a = matrix(5, 5, entries);
    EXPECT_LE(worst_residual(a, column(values), vectors), 16.0L * 5 * EPS * frobenius(a));
    aMatrix* only = nullptr;
    ASSERT_EQ(eval(&ctx_, real(5, 5, entries), &only), nullptr);
    EXPECT_LE(worst_residual(a, column(only), vectors), 16.0L * 5 * EPS * frobenius(a));
  }
}

TEST_F(RealEigen, ErrorsComeBeforeAnyWork) {
  const struct {
    int rows, cols;
    const char* key;
  } cases[] = {{2, 3, "must be square"},
               {3, 2, "must be square"},
               {0, 0, "invalid dimension"},
               {0, 3, "invalid dimension"}};
  for (const auto& c : cases) {
    aRealMatrix* a = real(c.rows, c.cols, std::vector<double>(c.rows * c.cols, 1.0));
    aMatrix* values = nullptr;
    aMatrix* vectors = nullptr;
    EXPECT_STREQ(eval(&ctx_, a, &values), c.key);
    EXPECT_STREQ(evec(&ctx_, a, &values, &vectors), c.key);
    EXPECT_EQ(values, nullptr);
    EXPECT_EQ(vectors, nullptr);
  }
}

TEST_F(RealEigen, TheArgumentIsUsedAsScratch) {
  aRealMatrix* a = real(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 10});
  const Snapshot before = snapshot(a);
  aMatrix* values = nullptr;
  ASSERT_EQ(eval(&ctx_, a, &values), nullptr);
  EXPECT_FALSE(snapshot(a) == before);
}

TEST_F(RealEigen, AWideStrideIsHonoured) {
  // [[2, 1], [1, 2]] inside planes of stride 5 whose spare rows hold garbage.
  aMatrix* a = matrix(2, 2, {2, 1, 1, 2}, {}, 5);
  for (int j = 0; j < 2; ++j)
    for (int i = 2; i < 5; ++i) a->data.rvp[i + j * 5] = 1e300;
  aMatrix* values = nullptr;
  aMatrix* vectors = nullptr;
  ASSERT_EQ(evec(&ctx_, a, &values, &vectors), nullptr);
  std::vector<double> got = {column(values)[0].real(), column(values)[1].real()};
  std::sort(got.begin(), got.end());
  EXPECT_NEAR(got[0], 1.0, 4 * EPS);
  EXPECT_NEAR(got[1], 3.0, 4 * EPS);
}

TEST_F(RealEigen, NonConvergenceEndsWithTooManyIterations) {
  // NaNs never pass a convergence test: the iteration cap must end the search.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> entries = {1, 2, nan, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 8};
  aMatrix* values = nullptr;
  aMatrix* vectors = nullptr;
  EXPECT_STREQ(eval(&ctx_, real(4, 4, entries), &values), "too many iterations");
  EXPECT_EQ(values, nullptr);
  EXPECT_STREQ(evec(&ctx_, real(4, 4, entries), &values, &vectors), "too many iterations");
  EXPECT_EQ(values, nullptr);
  EXPECT_EQ(vectors, nullptr);
}

TEST_F(RealEigen, BalancingEndsOnHugeAndInfiniteElements) {
  // Row sums past half the double range overflow while the balancing looks for a factor; an
  // infinite row sum can never be balanced. Both must leave the search.
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> cases[] = {{1, 1.5e308, 0.5e308, 1}, {1, inf, 1, 1}, {1, 1, inf, 1}};
  for (const auto& entries : cases) {
    aMatrix* values = nullptr;
    eval(&ctx_, real(2, 2, entries), &values);
    SUCCEED();
  }
}

TEST_F(RealEigen, VectorLevelsAgree) {
  // The double-double iteration gives the same bits on every vector width; the x87 one
  // (processors without fused multiply-adds) agrees to rounding.
  const int n = 30;
  std::mt19937 engine(17);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> entries(n * n);
  for (double& x : entries) x = u(engine);
  std::vector<Snapshot> values_at, vectors_at;
  std::vector<matrixlib_detail::SimdLevel> levels;
  at_each_simd_level([&] {
    aMatrix* values = nullptr;
    aMatrix* vectors = nullptr;
    ASSERT_EQ(evec(&ctx_, real(n, n, entries), &values, &vectors), nullptr);
    values_at.push_back(snapshot(values));
    vectors_at.push_back(snapshot(vectors));
    levels.push_back(matrixlib_detail::simd_level());
  });
  for (size_t k = 1; k < levels.size(); ++k) {
    if (levels[k - 1] == matrixlib_detail::SimdLevel::Baseline) {
      ASSERT_EQ(values_at[k].re.size(), values_at[0].re.size());
      for (size_t i = 0; i < values_at[k].re.size(); ++i) {
        EXPECT_NEAR(values_at[k].re[i], values_at[0].re[i], 1e-12) << i;
        EXPECT_NEAR(values_at[k].im[i], values_at[0].im[i], 1e-12) << i;
      }
      continue;
    }
    EXPECT_TRUE(values_at[k] == values_at[k - 1]) << "level " << static_cast<int>(levels[k]);
    EXPECT_TRUE(vectors_at[k] == vectors_at[k - 1]) << "level " << static_cast<int>(levels[k]);
  }
}

TEST_F(RealEigen, EigenvaluesScaleWithTheMatrixAcrossTheDoubleRange) {
  // The iteration's products of two elements (shifts, deflation tests) must neither overflow
  // nor underflow for matrices near either end of the range, nor raise a fault.
  const std::vector<double> base = {4, -2, 1, 3, 1, 5, -1, 2, 2, 0, 3, 1, -3, 1, 2, 6};
  aMatrix* unit = nullptr;
  ASSERT_EQ(eval(&ctx_, real(4, 4, base), &unit), nullptr);
  const std::vector<cd> expected = column(unit);
  at_each_simd_level([&] {
    for (const double scale : {0x1p-1000, 0x1p-600, 0x1p600, 0x1p1000}) {
      std::vector<double> scaled = base;
      for (double& x : scaled) x *= scale;
      aMatrix* values = nullptr;
      aMatrix* vectors = nullptr;
      aRealMatrix* m = real(4, 4, scaled);
      ts::fp_clear();  // a built-in's guard would report these faults as errors
      ASSERT_EQ(evec(&ctx_, m, &values, &vectors), nullptr) << scale;
      EXPECT_FALSE(ts::any_fault(ts::fp_raised())) << scale;
      const std::vector<cd> got = column(values);
      for (size_t k = 0; k < got.size(); ++k)
        EXPECT_LE(std::abs(got[k] / scale - expected[k]), 64 * EPS * std::abs(expected[k]))
            << "scale " << scale << " value " << k;
      for (int k = 0; k < 16; ++k) EXPECT_TRUE(std::isfinite(vectors->data.rvp[k])) << scale;
    }
  });
}

// The classical row-ordered elmhes, for comparison bit by bit.
void reference_elmhes(std::vector<double>& a, int n, int low, int igh, std::vector<int>& piv) {
  auto A = [&](int i, int j) -> double& { return a[i + static_cast<size_t>(j) * n]; };
  for (int m = low + 1; m <= igh - 1; ++m) {
    double x = 0;
    int i = m;
    for (int j = m; j <= igh; ++j)
      if (std::fabs(A(j, m - 1)) > std::fabs(x)) {
        x = A(j, m - 1);
        i = j;
      }
    piv[m] = i;
    if (i != m) {
      for (int j = m - 1; j < n; ++j) std::swap(A(i, j), A(m, j));
      for (int j = 0; j <= igh; ++j) std::swap(A(j, i), A(j, m));
    }
    if (x == 0) continue;
    for (int r = m + 1; r <= igh; ++r) {
      double y = A(r, m - 1);
      if (y == 0) continue;
      y /= x;
      A(r, m - 1) = y;
      for (int j = m; j < n; ++j) A(r, j) -= y * A(m, j);
      for (int j = 0; j <= igh; ++j) A(j, m) += y * A(j, r);
    }
  }
}

TEST(RealHessenberg, ColumnOrderMatchesTheRowOrderBitForBit) {
  const struct {
    int n, low, igh;
    double zero_share;  // share of elements set to 0, to exercise rows that take no part
  } cases[] = {{7, 0, 6, 0.0}, {20, 0, 19, 0.0}, {12, 2, 9, 0.0}, {15, 0, 14, 0.4}, {9, 1, 8, 0.6}};
  for (const auto& c : cases) {
    std::mt19937 engine(1234 + c.n);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> a(static_cast<size_t>(c.n) * c.n);
    for (double& x : a) x = u(engine) < 2 * c.zero_share - 1 ? 0.0 : u(engine);
    std::vector<double> expected = a;
    std::vector<int> piv_expected(c.n), piv(c.n), on(c.n);
    std::vector<double> y(c.n);
    reference_elmhes(expected, c.n, c.low, c.igh, piv_expected);
    eigen_detail::elmhes(a.data(), c.n, c.n, c.low, c.igh, piv.data(), y.data(), on.data());
    EXPECT_EQ(piv, piv_expected) << "n " << c.n;
    for (size_t k = 0; k < a.size(); ++k)
      ASSERT_EQ(a[k], expected[k]) << "n " << c.n << " element " << k;
  }
}

}  // namespace
