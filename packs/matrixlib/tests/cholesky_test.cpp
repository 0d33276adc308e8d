// Cholesky factorisation: the "cholesky" entry's results and errors, and L L^T = M for random
// symmetric positive definite matrices.
#include "matrixlib/cholesky.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "norms_test_fixture.h"

namespace norms_test {
namespace {

// Backward error of the factorisation, relative to the norm of M.
double factor_tolerance(int n, long double norm) {
  return static_cast<double>(10.0L * n * EPS * (norm > 1 ? norm : 1));
}

class CholeskyTest : public MatrixTest {
 protected:
  // An n x n matrix of ones with a string at (i, j), flagged as holding embedded values.
  aMatrix* nested_matrix(int n, int i, int j) {
    aMatrix* m = number_matrix_with_string(n, n, i, j);
    m->_flags |= MATRIX_HAS_EMBEDDED;
    return m;
  }

  // The real plane of a result, row by row; fails when it is not a real matrix.
  std::vector<double> rows_of(const Anyval* v) {
    const aMatrix* m = matrix_of(v);
    if (m == nullptr) return {};
    EXPECT_EQ(m->data.ivp, nullptr);
    std::vector<double> out;
    for (int i = 0; i < m->rows(); ++i)
      for (int j = 0; j < m->cols(); ++j) out.push_back(re_at(m, i, j));
    return out;
  }

  // A A^T + n I from a random A: symmetric positive definite.
  aMatrix* random_spd(int n, uint32_t seed, int stride = 0) {
    const Dense a = dense(random_matrix(n, n, seed, false));
    std::vector<double> by_rows(static_cast<size_t>(n) * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        long double s = i == j ? n : 0;
        for (int k = 0; k < n; ++k) s += a(i, k).real() * a(j, k).real();
        by_rows[static_cast<size_t>(i) * n + j] = static_cast<double>(s);
      }
    return matrix(n, n, by_rows, {}, stride);
  }
};

TEST_F(CholeskyTest, Examples) {
  const struct {
    int n;
    std::vector<double> m;
    std::vector<double> l;
  } cases[] = {
      {2, {4, 2, 2, 3}, {2, 0, 1, std::sqrt(2.0)}},
      {2, {1, 2, 99, 5}, {1, 0, 2, 1}},  // the element below the diagonal is not read
      {1, {9}, {3}},
      {3, {4, 12, -16, 12, 37, -43, -16, -43, 98}, {2, 0, 0, 6, 1, 0, -8, 5, 3}},
  };
  for (const auto& c : cases) {
    const std::vector<double> l = rows_of(cholesky(&ctx_, value(matrix(c.n, c.n, c.m))));
    ASSERT_EQ(l.size(), c.l.size());
    for (size_t k = 0; k < l.size(); ++k) EXPECT_DOUBLE_EQ(l[k], c.l[k]) << "element " << k;
  }
}

TEST_F(CholeskyTest, ArgumentErrorsInOrder) {
  const struct {
    const char* what;
    Anyval* m;
    const char* key;
    int argno;
  } cases[] = {
      {"number", number(4), "must be array", 1},
      {"string", string_value("M"), "must be array", 1},
      {"not square", value(matrix(2, 3, {1, 0, 0, 0, 1, 0})), "must be square", 1},
      {"not square before complex", value(matrix(1, 2, {1, 0}, {1, 0})), "must be square", 1},
      {"complex", value(matrix(2, 2, {4, 0, 0, 4}, {0, 0, 0, 0})), "must be real", 1},
      {"nested", value(nested_matrix(2, 1, 0)), "may not be nested", 1},
      {"zero pivot sum", value(matrix(2, 2, {1, 2, 2, 4})), "non-positive definite matrix", 0},
      {"zero", value(matrix(1, 1, {0})), "non-positive definite matrix", 0},
      {"negative", value(matrix(1, 1, {-9})), "non-positive definite matrix", 0},
      {"indefinite", value(matrix(2, 2, {1, 3, 3, 1})), "non-positive definite matrix", 0},
      {"NaN", value(matrix(2, 2, {1, 0, 0, std::nan("")})), "floating point error", 0},
      {"no real plane", value(matrix(2, 2, {})), "non-positive definite matrix", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_ERROR_AT(cholesky(&ctx_, c.m), c.key, c.argno, 0);
  }
}

TEST_F(CholeskyTest, ArgumentIsNeverChanged) {
  aMatrix* m = matrix(2, 2, {4, 2, 7, 3});
  const std::vector<double> before(m->data.rvp, m->data.rvp + 4);
  const Anyval* l = cholesky(&ctx_, value(m));
  ASSERT_NE(matrix_of(l), nullptr);
  EXPECT_NE(reinterpret_cast<const aMatrix*>(l)->data.rvp, m->data.rvp);
  EXPECT_EQ(std::vector<double>(m->data.rvp, m->data.rvp + 4), before);
}

TEST_F(CholeskyTest, FactorReproducesRandomSpdMatrices) {
  for (int n : {1, 2, 3, 5, 8, 13, 21, 34, 50}) {
    for (uint32_t seed : {1u, 2u}) {
      SCOPED_TRACE("n = " + std::to_string(n) + ", seed " + std::to_string(seed));
      aMatrix* m = random_spd(n, seed * 100 + n, n + 3);  // padded columns
      const Dense dm = dense(m);
      const Anyval* result = cholesky(&ctx_, value(m));
      const aMatrix* lm = matrix_of(result);
      ASSERT_NE(lm, nullptr);
      ASSERT_EQ(lm->rows(), n);
      ASSERT_EQ(lm->cols(), n);
      EXPECT_EQ(lm->data.ivp, nullptr);
      const Dense l = dense(lm);
      for (int j = 0; j < n; ++j) {
        EXPECT_GT(l(j, j).real(), 0);
        for (int i = 0; i < j; ++i) EXPECT_EQ(re_at(lm, i, j), 0.0) << i << ", " << j;
      }
      const long double error = max_difference(multiply(l, conjugate_transpose(l)), dm);
      EXPECT_LE(error, factor_tolerance(n, frobenius_norm(dm)));
    }
  }
}

TEST_F(CholeskyTest, OnlyTheUpperTriangleIsRead) {
  const int n = 12;
  aMatrix* symmetric = random_spd(n, 77);
  aMatrix* garbled = random_spd(n, 77);
  for (int j = 0; j < n; ++j)
    for (int i = j + 1; i < n; ++i) garbled->data.rvp[i + j * n] = 1e6 * (i - j);
  const Dense a = dense(matrix_of(cholesky(&ctx_, value(symmetric))));
  const Dense b = dense(matrix_of(cholesky(&ctx_, value(garbled))));
  EXPECT_EQ(max_difference(a, b), 0.0L);
}

TEST_F(CholeskyTest, DecomposeInPlace) {
  aMatrix* m = matrix(2, 2, {4, 2, 2, 3});
  ASSERT_EQ(cholesky_decompose(m), nullptr);
  EXPECT_DOUBLE_EQ(re_at(m, 0, 0), 2);
  EXPECT_EQ(re_at(m, 0, 1), 0);
  EXPECT_DOUBLE_EQ(re_at(m, 1, 0), 1);
  EXPECT_DOUBLE_EQ(re_at(m, 1, 1), std::sqrt(2.0));
  EXPECT_STREQ(cholesky_decompose(matrix(2, 2, {1, 2, 2, 4})), "non-positive definite matrix");
}

}  // namespace
}  // namespace norms_test
