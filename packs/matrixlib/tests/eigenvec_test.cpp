// "eigenvec" by inverse iteration: examples, errors, the start-vector rules, and the residual
// (A - z I) x ~ 0 for matrices with known eigenvalues.
#include "matrixlib/eigenvec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "eigenvec_inverse_iteration.h"
#include "norms_test_fixture.h"

namespace norms_test {
namespace {

// The offset that inverse iteration adds to the shifted diagonal.
constexpr double SHIFT_OFFSET = 1e-12;

// Residual bound: the deliberate offset plus rounding in forming A, with room for a start
// vector that is weak in the eigenvector's direction.
double residual_tolerance(int n, long double norm) {
  return 10.0 * std::sqrt(static_cast<double>(n)) *
         (2 * SHIFT_OFFSET + 10.0 * n * EPS * static_cast<double>(norm));
}

class EigenvecTest : public MatrixTest {
 protected:
  // An n x n matrix of ones with a string at (i, j), flagged as holding embedded values.
  aMatrix* nested_matrix(int n, int i, int j) {
    aMatrix* m = number_matrix_with_string(n, n, i, j);
    m->_flags |= MATRIX_HAS_EMBEDDED;
    return m;
  }

  // The n x 1 result as complex numbers; fails unless both planes are present.
  std::vector<cld> vector_of(const Anyval* v) {
    const aMatrix* m = matrix_of(v);
    if (m == nullptr) return {};
    EXPECT_EQ(m->cols(), 1);
    EXPECT_NE(m->data.rvp, nullptr);
    EXPECT_NE(m->data.ivp, nullptr);
    if (m->data.rvp == nullptr || m->data.ivp == nullptr) return {};
    std::vector<cld> x;
    for (int i = 0; i < m->rows(); ++i) x.emplace_back(m->data.rvp[i], m->data.ivp[i]);
    return x;
  }

  static long double norm_of(const std::vector<cld>& x) {
    long double s = 0;
    for (const cld& e : x) s += std::norm(e);
    return std::sqrt(s);
  }

  // ||(A - z I) x||.
  static long double residual(const Dense& a, cld z, const std::vector<cld>& x) {
    long double s = 0;
    for (int i = 0; i < a.rows; ++i) {
      cld r = -z * x[i];
      for (int j = 0; j < a.cols; ++j) r += a(i, j) * x[j];
      s += std::norm(r);
    }
    return std::sqrt(s);
  }

  aMatrix* from_dense(const Dense& d, bool complex) {
    std::vector<double> re;
    std::vector<double> im;
    for (int i = 0; i < d.rows; ++i)
      for (int j = 0; j < d.cols; ++j) {
        re.push_back(static_cast<double>(d(i, j).real()));
        if (complex) im.push_back(static_cast<double>(d(i, j).imag()));
      }
    return matrix(d.rows, d.cols, re, im);
  }

  // A random orthogonal matrix: Gram-Schmidt on random columns.
  static Dense random_orthogonal(int n, uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Dense q(n, n);
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) q(i, j) = u(gen);
      for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < j; ++k) {
          cld dot = 0;
          for (int i = 0; i < n; ++i) dot += q(i, k) * q(i, j);
          for (int i = 0; i < n; ++i) q(i, j) -= dot * q(i, k);
        }
      long double s = 0;
      for (int i = 0; i < n; ++i) s += std::norm(q(i, j));
      for (int i = 0; i < n; ++i) q(i, j) /= std::sqrt(s);
    }
    return q;
  }
};

TEST_F(EigenvecTest, DiagonalExample) {
  const std::vector<cld> x =
      vector_of(eigenvec(&ctx_, value(matrix(2, 2, {2, 0, 0, 3})), number(3)));
  ASSERT_EQ(x.size(), 2u);
  EXPECT_DOUBLE_EQ(static_cast<double>(x[1].real()), 1.0);
  EXPECT_LT(std::abs(x[0]), 1e-15L);
  EXPECT_EQ(x[0].imag(), 0.0L);
  EXPECT_EQ(x[1].imag(), 0.0L);
}

TEST_F(EigenvecTest, CallsAreBitIdentical) {
  // Upper triangular: the diagonal holds the eigenvalues.
  aMatrix* m = random_matrix(7, 7, 5, true);
  for (int j = 0; j < 7; ++j)
    for (int i = j + 1; i < 7; ++i) m->data.rvp[i + j * 7] = m->data.ivp[i + j * 7] = 0;
  const int64_t at = 3 + 3 * 7;
  const Anyval* first = eigenvec(&ctx_, value(m), number(m->data.rvp[at], m->data.ivp[at]));
  const Anyval* second = eigenvec(&ctx_, value(m), number(m->data.rvp[at], m->data.ivp[at]));
  const aMatrix* a = matrix_of(first);
  const aMatrix* b = matrix_of(second);
  ASSERT_TRUE(a != nullptr && b != nullptr);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(std::bit_cast<uint64_t>(a->data.rvp[i]), std::bit_cast<uint64_t>(b->data.rvp[i]));
    EXPECT_EQ(std::bit_cast<uint64_t>(a->data.ivp[i]), std::bit_cast<uint64_t>(b->data.ivp[i]));
  }
}

TEST_F(EigenvecTest, Errors) {
  const struct {
    const char* what;
    Anyval* m;
    Anyval* z;
    const char* key;
    int argno;
  } cases[] = {
      {"number M", number(2), number(1), "must be array", 1},
      {"M before z", number(2), string_value("z"), "must be array", 1},
      {"string z", value(matrix(1, 1, {2})), string_value("z"), "non-scalar value", 2},
      {"matrix z", value(matrix(1, 1, {2})), value(matrix(1, 1, {2})), "non-scalar value", 2},
      {"nested", value(nested_matrix(2, 0, 1)), number(1), "may not be nested", 1},
      {"not square", value(matrix(2, 1, {1, 2})), number(1), "must be square", 1},
      // Row 0 of the shifted matrix is exactly zero.
      {"zero row", value(matrix(2, 2, {0, 0, 1, 2})), number(SHIFT_OFFSET), "singularity", 0},
      // Far from every eigenvalue no start vector grows.
      {"no growth", value(matrix(2, 2, {1, 0, 0, 1})), number(0), "not converging", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_ERROR_AT(eigenvec(&ctx_, c.m, c.z), c.key, c.argno, 0);
  }
}

// With M = R diag(1/sigma, 1) R^T - offset I and z = 0, one solve grows a unit start vector x
// to sqrt(sigma^2 c^2 + 1 - c^2), where c is x's component along R's first column. Pointing
// that column at the fifth start vector makes it the only one that can pass the test.
TEST_F(EigenvecTest, FifthStartVectorDecides) {
  ts::MsvcRand generator;
  double angle[5];
  for (double& a : angle) {
    const double x0 = lcg_uniform(generator);
    const double x1 = lcg_uniform(generator);
    a = std::atan2(x1, x0);
  }
  double best_earlier = 0;
  for (int k = 0; k < 4; ++k)
    best_earlier = std::max(best_earlier, std::fabs(std::cos(angle[k] - angle[4])));
  ASSERT_LT(best_earlier, 0.95);  // 100 / 0.95 leaves room below 103

  const double c = std::cos(angle[4]);
  const double s = std::sin(angle[4]);
  auto shifted_matrix = [&](double sigma) {
    const double d0 = 1 / sigma;
    const double m00 = c * c * d0 + s * s - SHIFT_OFFSET;
    const double m01 = c * s * (d0 - 1);
    const double m11 = s * s * d0 + c * c - SHIFT_OFFSET;
    return value(matrix(2, 2, {m00, m01, m01, m11}));
  };
  const std::vector<cld> x = vector_of(eigenvec(&ctx_, shifted_matrix(103), number(0)));
  ASSERT_EQ(x.size(), 2u);
  EXPECT_NEAR(static_cast<double>(x[0].real()), c, 1e-9);
  EXPECT_NEAR(static_cast<double>(x[1].real()), s, 1e-9);
  EXPECT_ERROR_AT(eigenvec(&ctx_, shifted_matrix(97), number(0)), "not converging", 0, 0);
}

TEST_F(EigenvecTest, ResidualForKnownEigenvalues) {
  for (int n : {1, 2, 3, 6, 12, 25, 50}) {
    for (bool complex : {false, true}) {
      SCOPED_TRACE("n = " + std::to_string(n) + (complex ? ", complex" : ", real"));
      // A = Q T Q^T with T upper triangular: its eigenvalues are T's diagonal.
      const Dense q = random_orthogonal(n, 1000 + n);
      const Dense t0 = dense(random_matrix(n, n, 2000 + n, complex, 0.5));
      Dense t(n, n);
      for (int j = 0; j < n; ++j)
        for (int i = 0; i <= j; ++i) t(i, j) = t0(i, j);
      for (int k = 0; k < n; ++k) t(k, k) = cld(k + 1.0L, complex ? 0.5L * k : 0);
      const Dense a = multiply(multiply(q, t), conjugate_transpose(q));
      aMatrix* m = from_dense(a, complex);
      const Dense stored = dense(m);
      for (int k : {0, n / 2, n - 1}) {
        const cld z = t(k, k);
        const std::vector<cld> x = vector_of(eigenvec(
            &ctx_, value(m), number(static_cast<double>(z.real()), static_cast<double>(z.imag()))));
        ASSERT_EQ(x.size(), static_cast<size_t>(n));
        EXPECT_NEAR(static_cast<double>(norm_of(x)), 1.0, 10 * n * EPS);
        EXPECT_LE(residual(stored, z, x), residual_tolerance(n, frobenius_norm(stored)))
            << "eigenvalue " << k;
      }
    }
  }
}

// A real matrix with the complex pair a +- ib: the vector is complex and fits either member.
TEST_F(EigenvecTest, ComplexPairOfRealMatrix) {
  const int n = 6;
  const Dense q = random_orthogonal(n, 31);
  Dense t(n, n);
  for (int k = 0; k < n; ++k) t(k, k) = k + 3.0L;
  t(0, 0) = 0.5L;
  t(1, 1) = 0.5L;
  t(0, 1) = 2;
  t(1, 0) = -2;  // eigenvalues 0.5 +- 2i
  t(0, 4) = 0.3L;
  t(2, 5) = -0.7L;
  const Dense a = multiply(multiply(q, t), conjugate_transpose(q));
  aMatrix* m = from_dense(a, false);
  const Dense stored = dense(m);
  for (double im : {2.0, -2.0}) {
    const std::vector<cld> x = vector_of(eigenvec(&ctx_, value(m), number(0.5, im)));
    ASSERT_EQ(x.size(), static_cast<size_t>(n));
    EXPECT_LE(residual(stored, cld(0.5L, im), x), residual_tolerance(n, frobenius_norm(stored)));
  }
}

TEST_F(EigenvecTest, GeneratorSequence) {
  ts::MsvcRand generator;
  EXPECT_EQ(lcg_uniform(generator), ((41 * 32768 + 18467) * 2) * 0x1p-31);
  EXPECT_EQ(lcg_uniform(generator), ((6334 * 32768 + 26500) * 2) * 0x1p-31);
}

}  // namespace
}  // namespace norms_test
