// The QZ cores: examples and errors, det(A - lambda B) ~ 0 and A x = lambda B x for random
// pencils, infinite eigenvalues of singular B, and non-convergence as an error.
#include "matrixlib/qz.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "norms_test_fixture.h"

namespace norms_test {
namespace {

// Backward error of the generalised eigenvalues and vectors, relative to ||A|| + |l| ||B||.
double backward_tolerance(int n) { return 50.0 * n * EPS; }

class QzTest : public MatrixTest {
 protected:
  struct Solution {
    const char* key = nullptr;
    int m = -1;
    std::vector<cld> values;
    Dense vectors{0, 0};
  };

  // genvecs_qz (or genvals_qz) on copies of a and b.
  Solution solve(const Dense& a, const Dense& b, bool with_vectors, int stride = 0) {
    aMatrix* am = from_dense(a, stride);
    aMatrix* bm = from_dense(b, stride);
    aMatrix* values = nullptr;
    aMatrix* vectors = nullptr;
    Solution s;
    s.key = with_vectors ? genvecs_qz(&ctx_, am, bm, &values, &vectors, &s.m)
                         : genvals_qz(&ctx_, am, bm, &values, &s.m);
    if (s.key != nullptr || s.m == 0) {
      EXPECT_EQ(values, nullptr);
      EXPECT_EQ(vectors, nullptr);
      return s;
    }
    EXPECT_NE(values, nullptr);
    if (values == nullptr) return s;
    EXPECT_EQ(values->rows(), s.m);
    EXPECT_EQ(values->cols(), 1);
    EXPECT_NE(values->data.ivp, nullptr);
    const Dense v = dense(values);
    for (int k = 0; k < s.m; ++k) s.values.push_back(v(k, 0));
    if (with_vectors) {
      EXPECT_NE(vectors, nullptr);
      if (vectors == nullptr) return s;
      EXPECT_EQ(vectors->rows(), a.rows);
      EXPECT_EQ(vectors->cols(), s.m);
      EXPECT_NE(vectors->data.ivp, nullptr);
      s.vectors = dense(vectors);
    } else {
      EXPECT_EQ(vectors, nullptr);
    }
    return s;
  }

  aMatrix* from_dense(const Dense& d, int stride = 0) {
    std::vector<double> re;
    for (int i = 0; i < d.rows; ++i)
      for (int j = 0; j < d.cols; ++j) re.push_back(static_cast<double>(d(i, j).real()));
    return matrix(d.rows, d.cols, re, {}, stride);
  }

  static Dense from_rows(int n, const std::vector<double>& by_rows) {
    Dense d(n, n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) d(i, j) = by_rows[static_cast<size_t>(i) * n + j];
    return d;
  }

  // ||A x - l B x|| / ((||A|| + |l| ||B||) ||x||) for column k of the vectors.
  static long double scaled_residual(const Dense& a, const Dense& b, cld l, const Dense& x, int k) {
    const int n = a.rows;
    long double r2 = 0;
    long double x2 = 0;
    for (int i = 0; i < n; ++i) {
      cld r = 0;
      for (int j = 0; j < n; ++j) r += (a(i, j) - l * b(i, j)) * x(j, k);
      r2 += std::norm(r);
      x2 += std::norm(x(i, k));
    }
    return std::sqrt(r2) / ((frobenius_norm(a) + std::abs(l) * frobenius_norm(b)) * std::sqrt(x2));
  }

  // Every invariant of a solution with vectors.
  void expect_eigenpairs(const Dense& a, const Dense& b, const Solution& s) {
    const int n = a.rows;
    for (int k = 0; k < s.m; ++k) {
      const cld l = s.values[k];
      EXPECT_LE(scaled_residual(a, b, l, s.vectors, k), backward_tolerance(n)) << "pair " << k;
      EXPECT_LE(scaled_determinant(a, b, l), backward_tolerance(n)) << "value " << k;
    }
    // Complex values come in pairs, positive imaginary part first, with conjugate vectors.
    for (int k = 0; k < s.m; ++k) {
      if (s.values[k].imag() == 0) continue;
      ASSERT_LT(k + 1, s.m);
      EXPECT_GT(s.values[k].imag(), 0);
      EXPECT_LT(s.values[k + 1].imag(), 0);
      for (int i = 0; i < n; ++i) EXPECT_EQ(s.vectors(i, k + 1), std::conj(s.vectors(i, k)));
      ++k;
    }
  }
};

TEST_F(QzTest, DiagonalPencil) {
  const Solution s = solve(from_rows(2, {2, 0, 0, 3}), identity_dense(2), true);
  ASSERT_EQ(s.key, nullptr);
  ASSERT_EQ(s.m, 2);
  EXPECT_EQ(s.values[0], cld(2));
  EXPECT_EQ(s.values[1], cld(3));
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(std::abs(s.vectors(i, k)), i == k ? 1.0L : 0.0L) << i << ", " << k;
}

TEST_F(QzTest, SingularBDropsTheInfiniteEigenvalue) {
  const Solution s = solve(identity_dense(2), from_rows(2, {1, 0, 0, 0}), true);
  ASSERT_EQ(s.key, nullptr);
  ASSERT_EQ(s.m, 1);
  EXPECT_EQ(s.values[0], cld(1));
  EXPECT_EQ(std::abs(s.vectors(0, 0)), 1.0L);
  EXPECT_EQ(s.vectors(1, 0), cld(0));
}

TEST_F(QzTest, IndeterminateEigenvalueIsZero) {
  const Dense ab = from_rows(2, {0, 0, 0, 1});
  for (bool with_vectors : {false, true}) {
    const Solution s = solve(ab, ab, with_vectors);
    ASSERT_EQ(s.key, nullptr);
    ASSERT_EQ(s.m, 2);
    EXPECT_EQ(s.values[0], cld(0));
    EXPECT_EQ(s.values[1], cld(1));
  }
}

TEST_F(QzTest, TinyBetaCountsAsInfinite) {
  const Dense a = from_rows(4, {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4});
  const Dense b = from_rows(4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1e-20});
  const Solution s = solve(a, b, false);
  ASSERT_EQ(s.key, nullptr);
  ASSERT_EQ(s.m, 3);
  EXPECT_EQ(s.values, (std::vector<cld>{1, 2, 3}));
}

TEST_F(QzTest, EveryEigenvalueInfinite) {
  const Solution s = solve(identity_dense(3), Dense(3, 3), true);
  EXPECT_EQ(s.key, nullptr);
  EXPECT_EQ(s.m, 0);
}

TEST_F(QzTest, ArgumentErrors) {
  const struct {
    const char* what;
    int ra, ca, rb, cb;
    const char* key;
  } cases[] = {
      {"no rows", 0, 2, 2, 2, "invalid dimension"},
      {"B without rows", 2, 2, 0, 2, "invalid dimension"},
      {"A not square", 2, 3, 3, 3, "must be square"},
      {"B not square", 3, 3, 3, 2, "must be square"},
      {"sizes differ", 2, 2, 3, 3, "array size mismatch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool with_vectors : {false, true}) {
      aMatrix* a = matrix(c.ra, c.ca, std::vector<double>(static_cast<size_t>(c.ra) * c.ca, 1));
      aMatrix* b = matrix(c.rb, c.cb, std::vector<double>(static_cast<size_t>(c.rb) * c.cb, 1));
      aMatrix* values = nullptr;
      aMatrix* vectors = nullptr;
      int m = -1;
      const char* key = with_vectors ? genvecs_qz(&ctx_, a, b, &values, &vectors, &m)
                                     : genvals_qz(&ctx_, a, b, &values, &m);
      EXPECT_STREQ(key, c.key);
      EXPECT_EQ(m, 0);
      EXPECT_EQ(values, nullptr);
    }
  }
}

// With A near the underflow threshold and B = I the shift computations underflow, so the
// iteration cannot converge: the cores stop with their error instead of spinning.
TEST_F(QzTest, NonConvergenceIsAnError) {
  for (uint32_t seed : {1u, 2u}) {
    const Dense a = dense(random_matrix(5, 5, seed, false, 1e-300));
    for (bool with_vectors : {false, true}) {
      const Solution s = solve(a, identity_dense(5), with_vectors);
      EXPECT_STREQ(s.key, "too many iterations");
      EXPECT_EQ(s.m, 0);
    }
  }
}

// NaNs end in some answer (NaN values or the iteration error), never in a hang, and no NaN
// of a result carries the pattern of an embedded reference.
TEST_F(QzTest, NaNsTerminate) {
  for (int where = 0; where < 2; ++where) {
    Dense a = dense(random_matrix(6, 6, 21, false));
    Dense b = identity_dense(6);
    (where == 0 ? a : b)(3, 2) = std::nan("");
    for (bool with_vectors : {false, true}) {
      aMatrix* am = from_dense(a);
      aMatrix* bm = from_dense(b);
      aMatrix* values = nullptr;
      aMatrix* vectors = nullptr;
      int m = -1;
      const char* key = with_vectors ? genvecs_qz(&ctx_, am, bm, &values, &vectors, &m)
                                     : genvals_qz(&ctx_, am, bm, &values, &m);
      if (key != nullptr) {
        EXPECT_STREQ(key, "too many iterations");
        continue;
      }
      ASSERT_GT(m, 0);
      for (int k = 0; k < m; ++k) {
        EXPECT_FALSE(is_embedded(values->data.rvp[k]));
        EXPECT_FALSE(is_embedded(values->data.ivp[k]));
      }
    }
  }
}

// Shifts computed from the trailing block stall on cyclic permutations; the exceptional
// shift must break the cycle. The eigenvalues are the n-th roots of unity.
TEST_F(QzTest, CyclicPermutationsConverge) {
  for (int n : {3, 4, 6, 10, 12, 16}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    Dense a(n, n);
    for (int i = 1; i < n; ++i) a(i, i - 1) = 1;
    a(0, n - 1) = 1;
    const Dense b = identity_dense(n);
    const Solution s = solve(a, b, true);
    ASSERT_EQ(s.key, nullptr);
    ASSERT_EQ(s.m, n);
    expect_eigenpairs(a, b, s);
    for (const cld& l : s.values) EXPECT_NEAR(static_cast<double>(std::abs(l)), 1.0, 1e-12);
  }
}

TEST_F(QzTest, RandomPencils) {
  for (int n : {1, 2, 3, 4, 5, 8, 13, 21, 34, 50}) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("n = " + std::to_string(n) + ", seed " + std::to_string(seed));
      const Dense a = dense(random_matrix(n, n, 300 * seed + n, false));
      const Dense b = dense(random_matrix(n, n, 700 * seed + n, false));
      const Solution s = solve(a, b, true);
      ASSERT_EQ(s.key, nullptr);
      ASSERT_EQ(s.m, n);
      expect_eigenpairs(a, b, s);

      const Solution values_only = solve(a, b, false);
      ASSERT_EQ(values_only.key, nullptr);
      ASSERT_EQ(values_only.m, n);
      for (int k = 0; k < n; ++k)
        EXPECT_LE(scaled_determinant(a, b, values_only.values[k]), backward_tolerance(n));
    }
  }
}

// B of rank n - 1 (last column zero), small enough that the infinite eigenvalue's beta falls
// below the cleaning threshold while every finite one stays far above it.
TEST_F(QzTest, RankDeficientBGivesOneInfiniteEigenvalue) {
  for (int n : {3, 6, 10, 20}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    const Dense a = dense(random_matrix(n, n, 40 + n, false));
    Dense b = dense(random_matrix(n, n, 60 + n, false, 1e-3));
    for (int i = 0; i < n; ++i) b(i, n - 1) = 0;
    const Solution s = solve(a, b, true);
    ASSERT_EQ(s.key, nullptr);
    ASSERT_EQ(s.m, n - 1);
    expect_eigenpairs(a, b, s);
  }
}

TEST_F(QzTest, PaddedColumnsGiveTheSameResult) {
  const int n = 9;
  const Dense a = dense(random_matrix(n, n, 11, false));
  const Dense b = dense(random_matrix(n, n, 12, false));
  const Solution compact = solve(a, b, true);
  const Solution padded = solve(a, b, true, n + 5);
  ASSERT_EQ(compact.key, nullptr);
  ASSERT_EQ(padded.key, nullptr);
  EXPECT_EQ(compact.values, padded.values);
  EXPECT_EQ(max_difference(compact.vectors, padded.vectors), 0.0L);
}

TEST_F(QzTest, AbsentPlaneReadsAsZero) {
  aMatrix* a = matrix(2, 2, {});  // no real plane: all zero
  aMatrix* b = matrix(2, 2, {2, 0, 0, 4});
  aMatrix* values = nullptr;
  int m = -1;
  ASSERT_EQ(genvals_qz(&ctx_, a, b, &values, &m), nullptr);
  ASSERT_EQ(m, 2);
  EXPECT_EQ(max_difference(dense(values), Dense(2, 1)), 0.0L);
}

}  // namespace
}  // namespace norms_test
