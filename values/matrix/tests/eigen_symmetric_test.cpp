// The symmetric eigen solvers, and their vectorised kernels against the element-by-element
// ones bit for bit.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "eigen_symmetric_kernels.h"
#include "eigen_test_fixture.h"
#include "matrixkernels/eigen.h"
#include "simd_levels.h"
#include "symmetric_eigen_reference.h"

namespace {

using namespace eigen_test;

using SymmetricEigen = EigenTest;

// Equal as bit patterns (signed zeros told apart); reports the first difference.
::testing::AssertionResult same_bits(const std::vector<double>& got,
                                     const std::vector<double>& expected) {
  if (got.size() != expected.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t k = 0; k < got.size(); ++k)
    if (std::memcmp(&got[k], &expected[k], sizeof(double)) != 0)
      return ::testing::AssertionFailure()
             << "element " << k << ": " << got[k] << " != " << expected[k];
  return ::testing::AssertionSuccess();
}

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

// Symmetric test matrices, column-major, that reach every branch of the reduction.
enum class Shape {
  random,      // uniform in [-1, 1]
  graded,      // entries from 1 down to 1e-30 along the diagonal
  integers,    // small integers: exact ties and exact zeros on the way
  split_head,  // a diagonal block ahead of a dense one: zero rows after pending updates
  split_tail,  // a dense block ahead of a diagonal one: zero rows at the start
};

std::vector<double> symmetric_matrix(Shape shape, int n, uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> small(-2, 2);
  std::vector<double> a(static_cast<size_t>(n) * n);
  const int head = shape == Shape::split_head ? std::min(n, 4) : 0;
  const int tail = shape == Shape::split_tail ? n - std::min(n, 3) : n;
  for (int j = 0; j < n; ++j) {
    for (int i = j; i < n; ++i) {
      double x = shape == Shape::integers ? small(engine) : u(engine);
      if (shape == Shape::graded) x *= std::pow(10.0, -30.0 * (i + j) / (2.0 * n));
      if (i != j && (j < head || i >= tail)) x = 0.0;
      a[i + static_cast<size_t>(j) * n] = a[j + static_cast<size_t>(i) * n] = x;
    }
  }
  return a;
}

struct BitCase {
  Shape shape;
  int n;
};

// Sizes off the vector widths, the blocks of rows (up to 32) and the chunks of columns (64).
std::vector<BitCase> bit_cases() {
  std::vector<BitCase> out;
  for (Shape shape : {Shape::random, Shape::graded, Shape::integers, Shape::split_head,
                      Shape::split_tail})
    for (int n : {1, 2, 3, 5, 8, 17, 33, 66, 131}) out.push_back({shape, n});
  return out;
}

std::string describe(const BitCase& c) {
  return "shape " + std::to_string(static_cast<int>(c.shape)) + " n " + std::to_string(c.n);
}

TEST(SymmetricKernels, TridiagonalFormMatchesTheReferenceBitForBit) {
  at_each_simd_level([&] {
    for (const BitCase& c : bit_cases()) {
      for (bool vectors : {false, true}) {
        SCOPED_TRACE(describe(c) + (vectors ? " vectors" : ""));
        const int n = c.n;
        std::vector<double> a = symmetric_matrix(c.shape, n, 5 + n);
        std::vector<double> expected = a, ed(n), ee(n), d(n), e(n);
        // Only the lower triangle is read.
        for (int j = 1; j < n; ++j)
          for (int i = 0; i < j; ++i) a[i + static_cast<size_t>(j) * n] = 99.0;
        symmetric_reference::tridiagonalize(expected, n, ed, ee, vectors);
        ASSERT_EQ(eigen_detail::tridiagonalize(a.data(), n, n, d.data(), e.data(), vectors),
                  nullptr);
        EXPECT_TRUE(same_bits(d, ed));
        EXPECT_TRUE(same_bits(e, ee));
        if (vectors) {
          EXPECT_TRUE(same_bits(a, expected));
        }
      }
    }
  });
}

TEST(SymmetricKernels, QlRotationsMatchTheReferenceBitForBit) {
  at_each_simd_level([&] {
    for (const BitCase& c : bit_cases()) {
      SCOPED_TRACE(describe(c));
      const int n = c.n;
      std::vector<double> z = symmetric_matrix(c.shape, n, 9 + n), d(n), e(n);
      symmetric_reference::tridiagonalize(z, n, d, e, true);
      std::vector<double> ez = z, ed = d, ee = e, none;
      std::vector<double> vd = d, ve = e;
      // A strongly graded matrix may exhaust the iterations: then both stop at the same point.
      const char* key = symmetric_reference::ql_implicit(ed, ee, n, ez) ? nullptr
                                                                        : "too many iterations";
      EXPECT_STREQ(eigen_detail::ql_implicit(d.data(), e.data(), n, z.data(), n), key);
      EXPECT_TRUE(same_bits(d, ed));
      EXPECT_TRUE(same_bits(z, ez));
      // Values only: the same values.
      EXPECT_STREQ(eigen_detail::ql_implicit(vd.data(), ve.data(), n, nullptr, n), key);
      EXPECT_TRUE(same_bits(vd, ed));
    }
  });
}

// Both built-in paths against the reference kernels, on a plane whose stride exceeds its rows.
TEST_F(SymmetricEigen, SolversMatchTheReferenceBitForBit) {
  at_each_simd_level([&] {
    for (int n : {4, 37, 70}) {
      SCOPED_TRACE(n);
      const std::vector<double> a = symmetric_matrix(Shape::random, n, 77 + n);
      std::vector<double> z = a, d(n), e(n);
      symmetric_reference::tridiagonalize(z, n, d, e, true);
      ASSERT_TRUE(symmetric_reference::ql_implicit(d, e, n, z));
      std::vector<double> w = a, wd(n), we(n), none;
      symmetric_reference::tridiagonalize(w, n, wd, we, false);
      ASSERT_TRUE(symmetric_reference::ql_implicit(wd, we, n, none));

      // Row by row is column by column for a symmetric matrix.
      aMatrix* v = matrix(n, n, a, {}, n + 3);
      ASSERT_EQ(symmetric_eigenvectors(&ctx_, v), nullptr);
      std::vector<double> got;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) got.push_back(at(v, i, j).real());
      EXPECT_TRUE(same_bits(got, z));

      aMatrix* values = nullptr;
      ASSERT_EQ(symmetric_eigenvalues(&ctx_, matrix(n, n, a, {}, n + 1), &values), nullptr);
      got.clear();
      for (int i = 0; i < n; ++i) got.push_back(at(values, i, 0).real());
      EXPECT_TRUE(same_bits(got, wd));
    }
  });
}

}  // namespace
