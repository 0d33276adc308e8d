// The complex eigenvalue cores comeval and comevec, and the column-ordered unitary
// Hessenberg reduction against the row-ordered classical loops.
#include <cmath>
#include <limits>
#include <random>

#include "eigen_complex_kernels.h"
#include "eigen_support.h"
#include "eigen_test_fixture.h"
#include "matrixkernels/eigen.h"

namespace {

using namespace eigen_test;

using ComplexEigen = EigenTest;

TEST_F(ComplexEigen, OneByOne) {
  aMatrix* values = nullptr;
  ASSERT_EQ(comeval(&ctx_, matrix(1, 1, {2}, {3}), &values, 1e-3), nullptr);
  ASSERT_EQ(values->rows(), 1);
  EXPECT_EQ(at(values, 0, 0), cd(2, 3));
}

TEST_F(ComplexEigen, ADiagonalMatrixKeepsItsDiagonalInPlace) {
  const std::vector<double> re = {1, 0, 0, 0, -4, 0, 0, 0, 2.5};
  const std::vector<double> im = {2, 0, 0, 0, 0.5, 0, 0, 0, -7};
  aMatrix* values = nullptr;
  aMatrix* vectors = nullptr;
  ASSERT_EQ(comeval(&ctx_, matrix(3, 3, re, im), &values, 0), nullptr);
  const std::vector<cd> expected = {{1, 2}, {-4, 0.5}, {2.5, -7}};
  EXPECT_EQ(column(values), expected);
  ASSERT_EQ(comevec(&ctx_, matrix(3, 3, re, im), &values, &vectors), nullptr);
  EXPECT_EQ(column(values), expected);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(at(vectors, i, j), cd(i == j ? 1 : 0)) << i << j;
}

TEST_F(ComplexEigen, VectorsOfAPartlyIsolatedMatrix) {
  // Column 0 and row 3 isolate eigenvalues; the permutation hides the structure.
  const std::vector<double> br = {2, 1, 3, 4, 0, 0, -1, 5, 0, 1, 0, 6, 0, 0, 0, 7};
  const std::vector<double> bi = {1, 0, 1, 0, 0, 2, 1, 1, 0, 0.5, -1, 0, 0, 0, 0, -3};
  for (const std::vector<int>& p : {std::vector<int>{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}}) {
    const std::vector<double> re = permuted(br, p), im = permuted(bi, p);
    aMatrix* values = nullptr;
    aMatrix* vectors = nullptr;
    ASSERT_EQ(comevec(&ctx_, matrix(4, 4, re, im), &values, &vectors), nullptr);
    aMatrix* a = matrix(4, 4, re, im);
    EXPECT_LE(worst_residual(a, column(values), vectors), 16.0L * 4 * EPS * frobenius(a));
    aMatrix* only = nullptr;
    ASSERT_EQ(comeval(&ctx_, matrix(4, 4, re, im), &only, 0), nullptr);
    EXPECT_LE(worst_residual(a, column(only), vectors), 16.0L * 4 * EPS * frobenius(a));
  }
}

TEST_F(ComplexEigen, ErrorsComeBeforeAnyWork) {
  const struct {
    int rows, cols;
    const char* key;
  } cases[] = {{2, 3, "must be square"}, {0, 0, "invalid dimension"}, {0, 3, "invalid dimension"}};
  for (const auto& c : cases) {
    const std::vector<double> ones(c.rows * c.cols, 1.0);
    aMatrix* values = nullptr;
    aMatrix* vectors = nullptr;
    EXPECT_STREQ(comeval(&ctx_, matrix(c.rows, c.cols, ones, ones), &values, 0), c.key);
    EXPECT_STREQ(comevec(&ctx_, matrix(c.rows, c.cols, ones, ones), &values, &vectors), c.key);
    EXPECT_EQ(values, nullptr);
    EXPECT_EQ(vectors, nullptr);
  }
}

TEST_F(ComplexEigen, TheToleranceIsNotConsulted) {
  std::vector<cd> first;
  for (double tolerance : {0.0, 1e-3, 1.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
    aMatrix* values = nullptr;
    ASSERT_EQ(comeval(&ctx_, random(Kind::complex, 6, 77), &values, tolerance), nullptr);
    if (first.empty()) first = column(values);
    EXPECT_EQ(column(values), first) << "tolerance " << tolerance;
  }
}

TEST_F(ComplexEigen, EveryVectorHasALargestComponentOfOne) {
  aMatrix* values = nullptr;
  aMatrix* vectors = nullptr;
  const int n = 8;
  ASSERT_EQ(comevec(&ctx_, random(Kind::complex, n, 5), &values, &vectors), nullptr);
  for (int k = 0; k < n; ++k) {
    int largest = 0;
    for (int i = 1; i < n; ++i)
      if (std::norm(at(vectors, i, k)) > std::norm(at(vectors, largest, k))) largest = i;
    EXPECT_EQ(at(vectors, largest, k).real(), 1.0) << "column " << k;
    EXPECT_LE(std::abs(at(vectors, largest, k).imag()), 2 * EPS) << "column " << k;
  }
}

TEST_F(ComplexEigen, AMissingPlaneReadsAsZeros) {
  // Only an imaginary plane: i diag(1, 2) plus a coupling; eigenvalues i and 2i.
  aMatrix* values = nullptr;
  ASSERT_EQ(comeval(&ctx_, matrix(2, 2, {}, {1, 5, 0, 2}), &values, 0), nullptr);
  std::vector<cd> got = column(values);
  ASSERT_EQ(got.size(), 2u);
  if (got[0].imag() > got[1].imag()) std::swap(got[0], got[1]);
  EXPECT_NEAR(std::abs(got[0] - cd(0, 1)), 0.0, 8 * EPS);
  EXPECT_NEAR(std::abs(got[1] - cd(0, 2)), 0.0, 8 * EPS);
}

TEST_F(ComplexEigen, NonConvergenceEndsWithTooManyIterations) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> re = {1, 2, 3, 4, nan, 6, 7, 8, 9};
  const std::vector<double> im = {1, 0, 1, 0, 1, 0, 1, 0, 1};
  aMatrix* values = nullptr;
  aMatrix* vectors = nullptr;
  EXPECT_STREQ(comeval(&ctx_, matrix(3, 3, re, im), &values, 0), "too many iterations");
  EXPECT_STREQ(comevec(&ctx_, matrix(3, 3, re, im), &values, &vectors), "too many iterations");
  EXPECT_EQ(values, nullptr);
  EXPECT_EQ(vectors, nullptr);
}

// The classical row-ordered corth, for comparison bit by bit.
void reference_corth(std::vector<double>& ar, std::vector<double>& ai, int n, int low, int igh,
                     std::vector<double>& ortr, std::vector<double>& orti) {
  auto R = [&](int i, int j) -> double& { return ar[i + static_cast<size_t>(j) * n]; };
  auto I = [&](int i, int j) -> double& { return ai[i + static_cast<size_t>(j) * n]; };
  for (int m = low + 1; m <= igh - 1; ++m) {
    double h = 0;
    ortr[m] = orti[m] = 0;
    double scale = 0;
    for (int i = m; i <= igh; ++i) scale = scale + std::fabs(R(i, m - 1)) + std::fabs(I(i, m - 1));
    if (scale == 0) continue;
    for (int i = igh; i >= m; --i) {
      ortr[i] = R(i, m - 1) / scale;
      orti[i] = I(i, m - 1) / scale;
      h = h + ortr[i] * ortr[i] + orti[i] * orti[i];
    }
    double g = std::sqrt(h);
    const double f = eigen_detail::pythag(ortr[m], orti[m]);
    if (f == 0) {
      ortr[m] = g;
      R(m, m - 1) = scale;
    } else {
      h = h + f * g;
      g = g / f;
      ortr[m] = (1 + g) * ortr[m];
      orti[m] = (1 + g) * orti[m];
    }
    for (int j = m; j < n; ++j) {
      double fr = 0, fi = 0;
      for (int i = igh; i >= m; --i) {
        fr = fr + ortr[i] * R(i, j) + orti[i] * I(i, j);
        fi = fi + ortr[i] * I(i, j) - orti[i] * R(i, j);
      }
      fr /= h;
      fi /= h;
      for (int i = m; i <= igh; ++i) {
        R(i, j) = R(i, j) - fr * ortr[i] + fi * orti[i];
        I(i, j) = I(i, j) - fr * orti[i] - fi * ortr[i];
      }
    }
    for (int i = 0; i <= igh; ++i) {
      double fr = 0, fi = 0;
      for (int j = igh; j >= m; --j) {
        fr = fr + ortr[j] * R(i, j) - orti[j] * I(i, j);
        fi = fi + ortr[j] * I(i, j) + orti[j] * R(i, j);
      }
      fr /= h;
      fi /= h;
      for (int j = m; j <= igh; ++j) {
        R(i, j) = R(i, j) - fr * ortr[j] - fi * orti[j];
        I(i, j) = I(i, j) + fr * orti[j] - fi * ortr[j];
      }
    }
    ortr[m] = scale * ortr[m];
    orti[m] = scale * orti[m];
    R(m, m - 1) = -g * R(m, m - 1);
    I(m, m - 1) = -g * I(m, m - 1);
  }
}

TEST(ComplexHessenberg, ColumnOrderMatchesTheRowOrderBitForBit) {
  const struct { int n, low, igh; } cases[] = {{6, 0, 5}, {17, 0, 16}, {11, 2, 8}};
  for (const auto& c : cases) {
    std::mt19937 engine(99 + c.n);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const size_t size = static_cast<size_t>(c.n) * c.n;
    std::vector<double> ar(size), ai(size);
    for (size_t k = 0; k < size; ++k) {
      ar[k] = u(engine);
      ai[k] = u(engine);
    }
    std::vector<double> er = ar, ei = ai;
    std::vector<double> eortr(c.n), eorti(c.n), ortr(c.n), orti(c.n), fr(c.n), fi(c.n);
    reference_corth(er, ei, c.n, c.low, c.igh, eortr, eorti);
    eigen_detail::corth(ar.data(), ai.data(), c.n, c.n, c.low, c.igh, ortr.data(), orti.data(),
                        fr.data(), fi.data());
    EXPECT_EQ(ortr, eortr);
    EXPECT_EQ(orti, eorti);
    for (size_t k = 0; k < size; ++k) {
      ASSERT_EQ(ar[k], er[k]) << "n " << c.n << " element " << k;
      ASSERT_EQ(ai[k], ei[k]) << "n " << c.n << " element " << k;
    }
  }
}

TEST(ComplexSquareRoot, BranchAndZero) {
  const struct {
    cd z;
  } cases[] = {{{0, 0}},  {{4, 0}},  {{-4, 0}},  {{0, 2}},
               {{0, -2}}, {{-3, 4}}, {{-3, -4}}, {{5, -12}}};
  for (const auto& c : cases) {
    double yr = -1, yi = -1;
    eigen_detail::csroot(c.z.real(), c.z.imag(), yr, yi);
    const cd expected = std::sqrt(c.z);
    EXPECT_GE(yr, 0.0) << c.z;
    EXPECT_NEAR(yr, expected.real(), 4 * EPS * std::abs(expected)) << c.z;
    EXPECT_NEAR(std::fabs(yi), std::fabs(expected.imag()), 4 * EPS * std::abs(expected)) << c.z;
    if (c.z.imag() != 0) {
      EXPECT_EQ(std::signbit(yi), std::signbit(c.z.imag())) << c.z;
    }
  }
}

}  // namespace
