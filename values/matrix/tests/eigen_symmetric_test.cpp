// The symmetric eigen solvers, and the column-ordered tridiagonalisation against the
// row-ordered classical loops.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "eigen_symmetric_kernels.h"
#include "eigen_test_fixture.h"
#include "matrixkernels/eigen.h"

namespace {

using namespace eigen_test;

using SymmetricEigen = EigenTest;

TEST_F(SymmetricEigen, TwoByTwo) {
  aMatrix* values = nullptr;
  ASSERT_EQ(symmetric_eigenvalues(&ctx_, matrix(2, 2, {2, 1, 1, 2}), &values), nullptr);
  ASSERT_EQ(values->rows(), 2);
  EXPECT_EQ(values->data.ivp, nullptr);
  std::vector<double> got = {at(values, 0, 0).real(), at(values, 1, 0).real()};
  std::sort(got.begin(), got.end());
  EXPECT_NEAR(got[0], 1.0, 4 * EPS);
  EXPECT_NEAR(got[1], 3.0, 4 * EPS);

  // The vectors: a rotation by 45 degrees, up to the signs of the columns.
  aMatrix* v = matrix(2, 2, {2, 1, 1, 2});
  ASSERT_EQ(symmetric_eigenvectors(&ctx_, v), nullptr);
  const double h = 1 / std::sqrt(2.0);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(std::fabs(at(v, i, j).real()), h, 4 * EPS);
  EXPECT_NEAR(at(v, 0, 0).real() * at(v, 0, 1).real() + at(v, 1, 0).real() * at(v, 1, 1).real(),
              0.0, 4 * EPS);
}

TEST_F(SymmetricEigen, ADiagonalMatrixKeepsItsDiagonalInPlace) {
  const std::vector<double> d = {3, 0, 0, 0, 0, -1, 0, 0, 0, 0, 7.5, 0, 0, 0, 0, 2};
  aMatrix* values = nullptr;
  ASSERT_EQ(symmetric_eigenvalues(&ctx_, matrix(4, 4, d), &values), nullptr);
  const std::vector<cd> expected = {3.0, -1.0, 7.5, 2.0};
  EXPECT_EQ(column(values), expected);
  aMatrix* v = matrix(4, 4, d);
  ASSERT_EQ(symmetric_eigenvectors(&ctx_, v), nullptr);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(v, i, j), cd(i == j ? 1 : 0)) << i << j;
}

TEST_F(SymmetricEigen, OneByOne) {
  aMatrix* values = nullptr;
  ASSERT_EQ(symmetric_eigenvalues(&ctx_, matrix(1, 1, {5}), &values), nullptr);
  EXPECT_EQ(at(values, 0, 0), cd(5));
  aMatrix* v = matrix(1, 1, {5});
  ASSERT_EQ(symmetric_eigenvectors(&ctx_, v), nullptr);
  EXPECT_EQ(at(v, 0, 0), cd(1));
}

TEST_F(SymmetricEigen, Errors) {
  aMatrix* values = nullptr;
  const struct {
    aMatrix* a;
    const char* key;
  } cases[] = {
      {nullptr, "Null matrix or vector pointer."},
      {matrix(2, 2, {}, {1, 0, 0, 1}), "Null matrix or vector pointer."},
      {matrix(2, 3, {1, 2, 3, 4, 5, 6}), "must be square"},
      {matrix(0, 0, {1}), "invalid dimension"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(symmetric_eigenvalues(&ctx_, c.a, &values), c.key);
    EXPECT_STREQ(symmetric_eigenvectors(&ctx_, c.a), c.key);
    EXPECT_EQ(values, nullptr);
  }
}

TEST_F(SymmetricEigen, NonConvergenceEndsWithTooManyIterations) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> a = {1, 2, 3, 2, nan, 4, 3, 4, 5};
  aMatrix* values = nullptr;
  EXPECT_STREQ(symmetric_eigenvalues(&ctx_, matrix(3, 3, a), &values), "too many iterations");
  EXPECT_EQ(values, nullptr);
  EXPECT_STREQ(symmetric_eigenvectors(&ctx_, matrix(3, 3, a)), "too many iterations");
}

TEST_F(SymmetricEigen, ValuesAndVectorsComeInTheSameOrder) {
  for (int n : {3, 10, 25}) {
    aMatrix* a = random(Kind::symmetric, n, 300 + n);
    aMatrix* values = nullptr;
    ASSERT_EQ(symmetric_eigenvalues(&ctx_, random(Kind::symmetric, n, 300 + n), &values),
              nullptr);
    aMatrix* v = random(Kind::symmetric, n, 300 + n);
    ASSERT_EQ(symmetric_eigenvectors(&ctx_, v), nullptr);
    const long double tolerance = 16.0L * n * EPS * frobenius(a);
    EXPECT_LE(worst_residual(a, column(values), v), tolerance) << "n " << n;
    EXPECT_LE(orthonormality_error(v), 16.0L * n * EPS) << "n " << n;
  }
}

// The classical row-ordered tridiagonalisation, for comparison bit by bit.
void reference_tred2(std::vector<double>& a, int n, std::vector<double>& d, std::vector<double>& e,
                     bool vectors) {
  auto A = [&](int i, int j) -> double& { return a[i + static_cast<size_t>(j) * n]; };
  for (int i = n - 1; i >= 1; --i) {
    const int l = i - 1;
    double h = 0, scale = 0;
    if (l > 0) {
      for (int k = 0; k <= l; ++k) scale += std::fabs(A(i, k));
      if (scale == 0.0) {
        e[i] = A(i, l);
      } else {
        for (int k = 0; k <= l; ++k) {
          A(i, k) /= scale;
          h += A(i, k) * A(i, k);
        }
        double f = A(i, l);
        double g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
        e[i] = scale * g;
        h -= f * g;
        A(i, l) = f - g;
        f = 0.0;
        for (int j = 0; j <= l; ++j) {
          if (vectors) A(j, i) = A(i, j) / h;
          g = 0.0;
          for (int k = 0; k <= j; ++k) g += A(j, k) * A(i, k);
          for (int k = j + 1; k <= l; ++k) g += A(k, j) * A(i, k);
          e[j] = g / h;
          f += e[j] * A(i, j);
        }
        const double hh = f / (h + h);
        for (int j = 0; j <= l; ++j) {
          f = A(i, j);
          e[j] = g = e[j] - hh * f;
          for (int k = 0; k <= j; ++k) A(j, k) -= (f * e[k] + g * A(i, k));
        }
      }
    } else {
      e[i] = A(i, l);
    }
    d[i] = h;
  }
  d[0] = 0.0;
  e[0] = 0.0;
  for (int i = 0; i < n; ++i) {
    if (!vectors) {
      d[i] = A(i, i);
      continue;
    }
    const int l = i - 1;
    if (d[i] != 0.0) {
      for (int j = 0; j <= l; ++j) {
        double g = 0.0;
        for (int k = 0; k <= l; ++k) g += A(i, k) * A(k, j);
        for (int k = 0; k <= l; ++k) A(k, j) -= g * A(k, i);
      }
    }
    d[i] = A(i, i);
    A(i, i) = 1.0;
    for (int j = 0; j <= l; ++j) A(j, i) = A(i, j) = 0.0;
  }
}

TEST(SymmetricTridiagonal, ColumnOrderMatchesTheRowOrderBitForBit) {
  for (int n : {2, 3, 8, 21}) {
    for (bool vectors : {false, true}) {
      std::mt19937 engine(5 + n);
      std::uniform_real_distribution<double> u(-1.0, 1.0);
      std::vector<double> a(static_cast<size_t>(n) * n);
      for (int j = 0; j < n; ++j)
        for (int i = j; i < n; ++i) a[i + j * n] = a[j + i * n] = u(engine);
      std::vector<double> expected = a, ed(n), ee(n), d(n), e(n), w1(n), w2(n);
      reference_tred2(expected, n, ed, ee, vectors);
      eigen_detail::tridiagonalize(a.data(), n, n, d.data(), e.data(), vectors, w1.data(),
                                   w2.data());
      EXPECT_EQ(d, ed) << "n " << n;
      EXPECT_EQ(e, ee) << "n " << n;
      EXPECT_EQ(a, expected) << "n " << n;
    }
  }
}

}  // namespace
