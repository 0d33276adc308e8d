// QR by Givens rotations and the numerical rank: the examples, Q R = A with Q orthogonal and R
// upper trapezoidal for random matrices, absent planes and the argument errors.
#include "matrixlib/qr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "norms_test_fixture.h"
#include "values/matrix_helpers.h"

namespace norms_test {
namespace {

// Q R against A and Q^T Q against I, relative to ||A||: a few rotations per element.
double factor_tolerance(int m, int n) { return 20.0 * (m + n) * EPS; }

class QrTest : public MatrixTest {
 protected:
  // qr(A) split into Q (m x m) and R (m x n).
  struct Factors {
    Dense q{0, 0};
    Dense r{0, 0};
  };

  Factors factors_of(const Anyval* result, int m, int n) {
    Factors f;
    const aMatrix* qr = matrix_of(result);
    if (qr == nullptr) return f;
    EXPECT_EQ(qr->rows(), m);
    EXPECT_EQ(qr->cols(), m + n);
    EXPECT_EQ(qr->data.ivp, nullptr);
    const Dense all = dense(qr);
    f.q = Dense(m, m);
    f.r = Dense(m, n);
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < m; ++j) f.q(i, j) = all(i, j);
      for (int j = 0; j < n; ++j) f.r(i, j) = all(i, m + j);
    }
    return f;
  }

  // Every invariant of a factorisation of a.
  void expect_factorisation(const Dense& a, const Factors& f) {
    const int m = a.rows;
    const int n = a.cols;
    ASSERT_EQ(f.q.rows, m);
    const double tol = factor_tolerance(m, n);
    const long double scale = std::max<long double>(frobenius_norm(a), 1);
    EXPECT_LE(max_difference(multiply(f.q, f.r), a) / scale, tol);
    EXPECT_LE(max_difference(multiply(conjugate_transpose(f.q), f.q), identity_dense(m)), tol);
    // Upper trapezoidal: each column's non-zero part ends at most one row lower than the last.
    int last = -1;
    for (int j = 0; j < n; ++j) {
      int lowest = -1;
      for (int i = 0; i < m; ++i)
        if (f.r(i, j) != cld(0)) lowest = i;
      EXPECT_LE(lowest, last + 1) << "column " << j;
      last = std::max(last, lowest);
    }
  }

  Anyval* lambda_value() {
    lambda_.type = Lam;
    return reinterpret_cast<Anyval*>(&lambda_);
  }

  sLambda lambda_{};
};

TEST(GivensRotation, AnnihilatesTheSecondComponent) {
  const double cases[][2] = {{3, 4}, {4, 3}, {0, 5}, {5, 0}, {-2, 1}, {1e-300, -1e300}, {0, 0}};
  for (const auto& [a, b] : cases) {
    double c = 0;
    double s = 0;
    givens_rotation(a, b, c, s);
    SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b));
    EXPECT_NEAR(c * c + s * s, 1.0, 4 * EPS);
    EXPECT_LE(std::fabs(-s * a + c * b), 4 * EPS * std::hypot(a, b));
  }
  double c = 0;
  double s = 0;
  givens_rotation(7, 0, c, s);
  EXPECT_EQ(c, 1.0);
  EXPECT_EQ(s, 0.0);
}

TEST_F(QrTest, RotatingRowsOfAStridedMatrix) {
  aMatrix* m = matrix(3, 2, {1, 2, 3, 4, 5, 6}, {}, 5);
  ASSERT_EQ(apply_givens_rows(0.6, 0.8, 1, 3, m), nullptr);
  // Row 1 = 0.6 row 1 + 0.8 row 3, row 3 = -0.8 row 1 + 0.6 row 3; row 2 unchanged.
  const double expected[3][2] = {{0.6 + 4.0, 1.2 + 4.8}, {3, 4}, {-0.8 + 3.0, -1.6 + 3.6}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(re_at(m, i, j), expected[i][j], 8 * EPS);

  for (const auto& [i, k] : std::vector<std::pair<int, int>>{{0, 1}, {1, 4}, {-1, 2}, {2, 0}})
    EXPECT_STREQ(apply_givens_rows(1, 0, i, k, m), "ERR_ZORVE_5") << i << ", " << k;
  aMatrix* zero = matrix(2, 2, {});
  EXPECT_EQ(apply_givens_rows(0.6, 0.8, 1, 2, zero), nullptr);
  EXPECT_EQ(zero->data.rvp, nullptr);
}

TEST_F(QrTest, ThreeFour) {
  aMatrix* a = matrix(2, 1, {3, 4});
  const Factors f = factors_of(qr(&ctx_, value(a)), 2, 1);
  ASSERT_EQ(f.r.rows, 2);
  EXPECT_NEAR(std::fabs(static_cast<double>(f.r(0, 0).real())), 5.0, 8 * EPS);
  EXPECT_EQ(f.r(1, 0), cld(0));
  expect_factorisation(dense(a), f);
  // The argument is not changed.
  EXPECT_EQ(re_at(a, 0, 0), 3.0);
  EXPECT_EQ(re_at(a, 1, 0), 4.0);
}

TEST_F(QrTest, ZeroColumnKeepsThePivotRow) {
  aMatrix* a = matrix(3, 2, {0, 1, 0, 2, 0, 3});
  const Factors f = factors_of(qr(&ctx_, value(a)), 3, 2);
  ASSERT_EQ(f.r.rows, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.r(i, 0), cld(0));
  // The second column takes the first pivot row.
  EXPECT_NEAR(std::fabs(static_cast<double>(f.r(0, 1).real())), std::sqrt(14.0), 16 * EPS);
  EXPECT_EQ(f.r(1, 1), cld(0));
  EXPECT_EQ(f.r(2, 1), cld(0));
  expect_factorisation(dense(a), f);
}

TEST_F(QrTest, RandomShapesFactor) {
  struct Shape {
    int m, n, stride;
  };
  const Shape shapes[] = {{1, 1, 0}, {1, 4, 0}, {4, 1, 0}, {5, 5, 0}, {7, 3, 9},
                          {3, 7, 0}, {20, 20, 0}, {50, 30, 0}, {30, 50, 0}, {50, 50, 53}};
  uint32_t seed = 11;
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.m) + " x " + std::to_string(s.n));
    std::mt19937 gen(++seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> re(static_cast<size_t>(s.m) * s.n);
    for (double& x : re) x = u(gen);
    aMatrix* a = matrix(s.m, s.n, re, {}, s.stride);
    expect_factorisation(dense(a), factors_of(qr(&ctx_, value(a)), s.m, s.n));
  }
}

TEST_F(QrTest, RankDeficientMatrixFactors) {
  // Column 3 = column 1 + column 2, column 4 = 2 x column 1.
  aMatrix* a = matrix(4, 4, {1, 2, 3, 2, 0, 1, 1, 0, 2, 0, 2, 4, 1, 1, 2, 2});
  expect_factorisation(dense(a), factors_of(qr(&ctx_, value(a)), 4, 4));
}

TEST_F(QrTest, MatrixWithoutRealPlaneIsZero) {
  const Factors f = factors_of(qr(&ctx_, value(matrix(3, 2, {}))), 3, 2);
  ASSERT_EQ(f.q.rows, 3);
  EXPECT_EQ(max_difference(f.q, identity_dense(3)), 0);
  EXPECT_EQ(max_difference(f.r, Dense(3, 2)), 0);
}

TEST_F(QrTest, ArgumentErrors) {
  EXPECT_ERROR_AT(qr(&ctx_, value(matrix(2, 2, {1, 2, 3, 4}, {0, 1, 0, 0}))), "must be real", 1,
                  0);
  EXPECT_ERROR_AT(qr(&ctx_, value(matrix(2, 2, {}, {1, 0, 0, 1}))), "must be real", 1, 0);
  EXPECT_ERROR_AT(qr(&ctx_, lambda_value()), "illegal context", 1, 0);
  EXPECT_ERROR_AT(qr(&ctx_, number(3)), "must be array", 1, 0);
  aMatrix* nested = number_matrix_with_string(2, 2, 1, 0);
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  EXPECT_ERROR_AT(qr(&ctx_, value(nested)), "may not be nested", 1, 0);
}

TEST_F(QrTest, RankOfKnownMatrices) {
  struct Case {
    const char* name;
    int m, n;
    std::vector<double> re;
    double rank;
  };
  const Case cases[] = {
      {"dependent rows", 2, 2, {1, 2, 2, 4}, 1},
      {"full row rank, wide", 2, 3, {1, 0, 2, 0, 1, 3}, 2},
      {"zero", 3, 2, {0, 0, 0, 0, 0, 0}, 0},
      {"no real plane", 2, 2, {}, 0},
      {"identity", 3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 3},
      {"tall of rank 2", 4, 3, {1, 0, 1, 0, 1, 1, 2, 1, 3, 1, 1, 2}, 2},
      {"one element", 1, 1, {-4}, 1},
      {"tiny against large", 2, 2, {1, 0, 0, 1e-17}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aMatrix* a = matrix(c.m, c.n, c.re);
    EXPECT_EQ(real_of(rank(&ctx_, value(a))), c.rank);
  }
}

TEST_F(QrTest, RankOfRandomProducts) {
  // A 12 x 9 product of 12 x r and r x 9 factors has rank r, either way round.
  for (int r : {1, 4, 9}) {
    aMatrix* left = random_matrix(12, r, 100 + r, false);
    aMatrix* right = random_matrix(r, 9, 200 + r, false);
    aMatrix* product = nullptr;
    ASSERT_EQ(MMprod(&ctx_, left, right, product), nullptr);
    aMatrix* wide = nullptr;
    ASSERT_EQ(Mtrans(&ctx_, product, wide), nullptr);
    EXPECT_EQ(real_of(rank(&ctx_, value(product))), r);
    EXPECT_EQ(real_of(rank(&ctx_, value(wide))), r);
  }
}

TEST_F(QrTest, RankArgumentErrors) {
  EXPECT_ERROR_AT(rank(&ctx_, number(3)), "must be array", 1, 0);
  EXPECT_ERROR_AT(rank(&ctx_, value(matrix(1, 2, {1, 2}, {0, 1}))), "must be real", 1, 0);
  aMatrix* nested = number_matrix_with_string(2, 2, 0, 0);
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  EXPECT_ERROR_AT(rank(&ctx_, value(nested)), "may not be nested", 1, 0);
}

}  // namespace
}  // namespace norms_test
