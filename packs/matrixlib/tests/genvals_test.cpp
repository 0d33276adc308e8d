// The generalised eigenproblem front ends: the size-1 rules, the argument errors, det(M - l N)
// ~ 0 and M x = l N x for random pencils, and the reciprocal problem for a singular N.
#include "matrixlib/genvals.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "norms_test_fixture.h"

namespace norms_test {
namespace {

// Backward error of eigenvalues and vectors, relative to ||M|| + |l| ||N||.
double backward_tolerance(int n) { return 50.0 * n * EPS; }

class GenvalsTest : public MatrixTest {
 protected:
  aMatrix* square(int n, const std::vector<double>& by_rows) { return matrix(n, n, by_rows); }

  // The eigenvalues of a genvals result (a complex column).
  std::vector<cld> values_of(const Anyval* v) {
    const aMatrix* m = matrix_of(v);
    if (m == nullptr) return {};
    EXPECT_EQ(m->cols(), 1);
    EXPECT_NE(m->data.ivp, nullptr);
    const Dense d = dense(m);
    std::vector<cld> out;
    for (int k = 0; k < m->rows(); ++k) out.push_back(d(k, 0));
    return out;
  }

  // ||M x - l N x|| / (||M|| + |l| ||N||) for a unit column k of x.
  static long double scaled_residual(const Dense& a, const Dense& b, cld l, const Dense& x, int k) {
    long double r2 = 0;
    for (int i = 0; i < a.rows; ++i) {
      cld r = 0;
      for (int j = 0; j < a.cols; ++j) r += (a(i, j) - l * b(i, j)) * x(j, k);
      r2 += std::norm(r);
    }
    return std::sqrt(r2) / (frobenius_norm(a) + std::abs(l) * frobenius_norm(b));
  }

  // Every eigenvalue of genvals and every column of genvecs fits the pencil; columns have unit
  // length. Gives the eigenvalues.
  std::vector<cld> expect_solution(aMatrix* a, aMatrix* b, size_t expected_count) {
    const Dense da = dense(a);
    const Dense db = dense(b);
    const int n = da.rows;
    const std::vector<cld> values = values_of(genvals(&ctx_, value(a), value(b)));
    EXPECT_EQ(values.size(), expected_count);
    for (const cld& l : values)
      EXPECT_LE(scaled_determinant(da, db, l), backward_tolerance(n)) << "value " << l;

    const aMatrix* vectors = matrix_of(genvecs(&ctx_, value(a), value(b)));
    if (vectors == nullptr) return values;
    EXPECT_EQ(vectors->rows(), n);
    EXPECT_EQ(static_cast<size_t>(vectors->cols()), values.size());
    EXPECT_NE(vectors->data.ivp, nullptr);
    const Dense x = dense(vectors);
    for (int k = 0; k < x.cols && static_cast<size_t>(k) < values.size(); ++k) {
      long double length = 0;
      for (int i = 0; i < n; ++i) length += std::norm(x(i, k));
      EXPECT_NEAR(static_cast<double>(std::sqrt(length)), 1.0, 4 * n * EPS) << "column " << k;
      EXPECT_LE(scaled_residual(da, db, values[k], x, k), backward_tolerance(n)) << "column " << k;
    }
    // Neither argument is changed.
    EXPECT_EQ(max_difference(dense(a), da), 0);
    EXPECT_EQ(max_difference(dense(b), db), 0);
    return values;
  }

  static std::vector<cld> sorted(std::vector<cld> v) {
    std::sort(v.begin(), v.end(), [](const cld& x, const cld& y) {
      return x.real() != y.real() ? x.real() < y.real() : x.imag() < y.imag();
    });
    return v;
  }
};

TEST_F(GenvalsTest, SizeOneRules) {
  struct Case {
    double m, n;
    const char* genvals_key;  // null: the value
    double genvals_value;
    const char* genvecs_key;
  };
  const Case cases[] = {
      {2, 4, nullptr, 0.5, nullptr},
      {-3, 2, nullptr, -1.5, nullptr},
      {0, 4, nullptr, 0.0, "no solution found"},
      {0, -4, nullptr, 0.0, "no solution found"},
      {1, 0, "no solution found", 0, "no solution found"},
      {0, 0, "singularity", 0, "singularity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.m) + " / " + std::to_string(c.n));
    Anyval* m = value(matrix(1, 1, {c.m}));
    Anyval* n = value(matrix(1, 1, {c.n}));
    const Anyval* values = genvals(&ctx_, m, n);
    if (c.genvals_key) {
      EXPECT_ERROR_AT(values, c.genvals_key, 0, 0);
    } else if (const aMatrix* r = matrix_of(values)) {
      ASSERT_EQ(r->rows(), 1);
      EXPECT_EQ(re_at(r, 0, 0), c.genvals_value);
      if (c.genvals_value == 0) {
        EXPECT_FALSE(std::signbit(re_at(r, 0, 0)));  // [0], not -0
      }
    }
    const Anyval* vectors = genvecs(&ctx_, m, n);
    if (c.genvecs_key) {
      EXPECT_ERROR_AT(vectors, c.genvecs_key, 0, 0);
    } else if (const aMatrix* r = matrix_of(vectors)) {
      ASSERT_EQ(r->rows(), 1);
      EXPECT_EQ(re_at(r, 0, 0), 1.0);
    }
  }
  // A 1 x 1 matrix without a real plane reads as 0.
  EXPECT_ERROR_AT(genvals(&ctx_, value(matrix(1, 1, {})), value(matrix(1, 1, {}))), "singularity",
                  0, 0);
}

TEST_F(GenvalsTest, ArgumentErrors) {
  Anyval* two = value(square(2, {1, 0, 0, 1}));
  Anyval* three = value(square(3, {1, 0, 0, 0, 1, 0, 0, 0, 1}));
  Anyval* complex = value(matrix(2, 2, {1, 0, 0, 1}, {0, 1, 0, 0}));
  Anyval* wide = value(matrix(2, 3, {1, 0, 0, 0, 1, 0}));
  aMatrix* nested = number_matrix_with_string(2, 2, 0, 1);
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  struct Case {
    Anyval* m;
    Anyval* n;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {number(1), two, "must be array", 1},     {two, number(1), "must be array", 2},
      {complex, two, "must be real", 1},        {two, complex, "must be real", 2},
      {wide, two, "must be square", 1},         {two, wide, "must be square", 2},
      {two, three, "incompatible dimensions", 0}, {value(nested), two, "may not be nested", 1},
      {two, value(nested), "may not be nested", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + std::string(" at ") + std::to_string(c.argno));
    EXPECT_ERROR_AT(genvals(&ctx_, c.m, c.n), c.key, c.argno, 0);
    EXPECT_ERROR_AT(genvecs(&ctx_, c.m, c.n), c.key, c.argno, 0);
  }
}

TEST_F(GenvalsTest, DiagonalAndRotationPencils) {
  EXPECT_EQ(sorted(expect_solution(square(2, {2, 0, 0, 6}), square(2, {1, 0, 0, 2}), 2)),
            (std::vector<cld>{2, 3}));
  const std::vector<cld> rotation =
      sorted(expect_solution(square(2, {0, -1, 1, 0}), square(2, {1, 0, 0, 1}), 2));
  ASSERT_EQ(rotation.size(), 2u);
  EXPECT_NEAR(static_cast<double>(rotation[0].real()), 0.0, 4 * EPS);
  EXPECT_NEAR(static_cast<double>(rotation[0].imag()), -1.0, 4 * EPS);
  EXPECT_NEAR(static_cast<double>(rotation[1].imag()), 1.0, 4 * EPS);
}

TEST_F(GenvalsTest, RandomRegularPencils) {
  uint32_t seed = 300;
  for (int n : {2, 3, 6, 12, 25}) {
    SCOPED_TRACE(n);
    aMatrix* m = random_matrix(n, n, ++seed, false);
    expect_solution(m, random_matrix(n, n, ++seed, false), n);
  }
}

TEST_F(GenvalsTest, SingularNIsSolvedTheOtherWayRound) {
  // det(M - l N) = (1 - l)(1 - 2 l) x 4 for M = diag(1, 1, 4), N = diag(1, 2, 0): two finite
  // eigenvalues, 1 and 0.5.
  aMatrix* m = square(3, {1, 0, 0, 0, 1, 0, 0, 0, 4});
  aMatrix* n = square(3, {1, 0, 0, 0, 2, 0, 0, 0, 0});
  const std::vector<cld> values = sorted(expect_solution(m, n, 2));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NEAR(static_cast<double>(values[0].real()), 0.5, 8 * EPS);
  EXPECT_NEAR(static_cast<double>(values[1].real()), 1.0, 8 * EPS);

  // A full pencil: N = u v^T of rank 1 with a regular M leaves one finite eigenvalue.
  aMatrix* full_m = random_matrix(4, 4, 401, false);
  std::vector<double> outer;
  const double u[4] = {1, -2, 0.5, 3};
  const double v[4] = {0.25, 1, -1, 2};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) outer.push_back(u[i] * v[j]);
  expect_solution(full_m, square(4, outer), 1);
}

TEST_F(GenvalsTest, OnlyInfiniteEigenvalues) {
  // N = 0 with a regular M: every reciprocal value mu is 0, so no lambda is finite.
  for (aMatrix* n : {square(2, {0, 0, 0, 0}), matrix(2, 2, {})}) {
    EXPECT_ERROR_AT(genvals(&ctx_, value(square(2, {1, 0, 0, 2})), value(n)), "no solution found",
                    0, 0);
    EXPECT_ERROR_AT(genvecs(&ctx_, value(square(2, {1, 0, 0, 2})), value(n)), "no solution found",
                    0, 0);
  }
}

}  // namespace
}  // namespace norms_test
