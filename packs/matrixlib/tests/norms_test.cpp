// Matrix norms against their definitions, for real and complex matrices, and the Hermitian
// eigenvalue routine of the complex 2-norm.
#include "matrixlib/norms.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "matrixlib/svd.h"
#include "norms_test_fixture.h"
#include "values/records.h"

namespace norms_test {
namespace {

using Entry = Anyval* (*)(XfnCallContext*, Anyval*);

// Rounding in a sum of n moduli (each with a few roundings of its own).
double sum_tolerance(int n, double norm) { return 4.0 * n * EPS * norm; }
// The 2-norm through a decomposition.
double spectral_tolerance(int n, double norm) { return 30.0 * n * EPS * norm; }

struct NamedEntry {
  const char* name;
  Entry entry;
};

const NamedEntry ALL_NORMS[] = {
    {"norm1", static_cast<Entry>(norm1)},
    {"norm2", static_cast<Entry>(norm2)},
    {"norme", static_cast<Entry>(norme)},
    {"normi", static_cast<Entry>(normi)},
};

class NormsTest : public MatrixTest {
 protected:
  double norm_of(Entry entry, aMatrix* m) { return real_of(entry(&ctx_, value(m))); }
};

TEST_F(NormsTest, ExamplesOfTheFourNorms) {
  aMatrix* m = matrix(2, 2, {1, -2, 3, 4});
  EXPECT_EQ(norm_of(norm1, m), 6.0);
  EXPECT_EQ(norm_of(normi, m), 7.0);
  EXPECT_DOUBLE_EQ(norm_of(norme, m), std::sqrt(30.0));
  // sigma_max^2 = (T + sqrt(T^2 - 4 det^2)) / 2 with T = 30, det = 10.
  EXPECT_NEAR(norm_of(norm2, m), std::sqrt((30.0 + std::sqrt(500.0)) / 2.0),
              spectral_tolerance(2, 6.0));
  EXPECT_DOUBLE_EQ(norm_of(norm2, matrix(2, 2, {3, 0, 0, -4})), 4.0);
}

TEST_F(NormsTest, OneComplexElement) {
  aMatrix* z = matrix(1, 1, {3}, {4});
  EXPECT_DOUBLE_EQ(norm_of(norm1, z), 5.0);
  EXPECT_DOUBLE_EQ(norm_of(norm2, z), 5.0);
  EXPECT_DOUBLE_EQ(norm_of(normi, z), 5.0);
  EXPECT_DOUBLE_EQ(norm_of(norme, z), 5.0);
}

TEST_F(NormsTest, OnlyAnImaginaryPlane) {
  aMatrix* m = matrix(2, 2, {}, {3, 0, 0, -4});
  EXPECT_EQ(norm_of(norm1, m), 4.0);
  EXPECT_EQ(norm_of(normi, m), 4.0);
  EXPECT_EQ(norm_of(norme, m), 5.0);
  EXPECT_NEAR(norm_of(norm2, m), 4.0, spectral_tolerance(2, 4.0));
}

TEST_F(NormsTest, NoPlanesReadsAsZero) {
  aMatrix* m = matrix(3, 3, {}, {});
  for (const NamedEntry& n : ALL_NORMS) EXPECT_EQ(norm_of(n.entry, m), 0.0) << n.name;
}

TEST_F(NormsTest, ArgumentErrors) {
  aMatrix* wide = matrix(2, 3, {1, 2, 3, 4, 5, 6});
  aMatrix* marked = matrix(2, 2, {1, 2, 3, 4});
  marked->_flags = MATRIX_HAS_EMBEDDED;
  for (const NamedEntry& n : ALL_NORMS) {
    SCOPED_TRACE(n.name);
    EXPECT_ERROR_AT(n.entry(&ctx_, value(wide)), "must be square", 1, 0);
    EXPECT_ERROR_AT(n.entry(&ctx_, number(2)), "must be array", 1, 0);
    EXPECT_ERROR_AT(n.entry(&ctx_, string_value("s")), "must be array", 1, 0);
  }
  EXPECT_ERROR_AT(norm1(&ctx_, value(marked)), "may not be nested", 1, 0);
  EXPECT_ERROR_AT(norme(&ctx_, value(marked)), "may not be nested", 1, 0);
  EXPECT_ERROR_AT(normi(&ctx_, value(marked)), "may not be nested", 1, 0);
  // The 2-norm does not test the mark; an embedded element stops the singular values.
  aMatrix* with_string = number_matrix_with_string(3, 3, 1, 0);
  EXPECT_ERROR_AT(norm2(&ctx_, value(with_string)), "may not be nested", 0, 0);
}

TEST_F(NormsTest, OverflowInTheGuardedEuclideanNorm) {
  // Only a norm beyond the double range overflows, not the squares of the elements.
  EXPECT_EQ(real_of(norme(&ctx_, value(matrix(1, 1, {1e200})))), 1e200);
  EXPECT_ERROR_AT(norme(&ctx_, value(matrix(2, 2, {1.5e308, 0, 0, -1.5e308}))), "overflow", 0, 0);
}

TEST_F(NormsTest, ArgumentIsNotChanged) {
  const std::vector<double> re = {2, -1, 0, 5, 3, 1, -4, 2, 7};
  aMatrix* real = matrix(3, 3, re);
  aMatrix* complex = matrix(3, 3, re, re);
  for (const NamedEntry& n : ALL_NORMS) {
    n.entry(&ctx_, value(real));
    n.entry(&ctx_, value(complex));
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(re_at(real, i, j), re[i * 3 + j]);
      EXPECT_EQ(re_at(complex, i, j), re[i * 3 + j]);
      EXPECT_EQ(complex->data.ivp[i + j * 3], re[i * 3 + j]);
    }
}

struct Case {
  int n;
  uint32_t seed;
  bool complex;
  int stride;  // 0: packed
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.n << (c.complex ? " complex" : " real") << " seed " << c.seed << " stride " << c.stride;
}

class NormDefinitions : public NormsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(NormDefinitions, AgreeWithTheirDefinitions) {
  const Case c = GetParam();
  aMatrix* m = random_matrix(c.n, c.n, c.seed, c.complex);
  if (c.stride) {
    // The same elements in planes of a larger stride.
    std::vector<double> re, im;
    for (int i = 0; i < c.n; ++i)
      for (int j = 0; j < c.n; ++j) {
        re.push_back(re_at(m, i, j));
        if (c.complex) im.push_back(m->data.ivp[i + j * c.n]);
      }
    m = matrix(c.n, c.n, re, im, c.stride);
  }
  const Dense d = dense(m);
  const double one = static_cast<double>(column_sum_norm(d));
  const double inf = static_cast<double>(row_sum_norm(d));
  const double fro = static_cast<double>(frobenius_norm(d));
  EXPECT_NEAR(norm_of(norm1, m), one, sum_tolerance(c.n, one));
  EXPECT_NEAR(norm_of(normi, m), inf, sum_tolerance(c.n, inf));
  EXPECT_NEAR(norm_of(norme, m), fro, sum_tolerance(c.n * c.n, fro));
  const double two = norm_of(norm2, m);
  EXPECT_NEAR(two, spectral_norm_by_embedding(d), spectral_tolerance(c.n, two));
  // ||A||_2 lies between ||A||_F / sqrt(n) and ||A||_F.
  EXPECT_LE(two, fro * (1 + spectral_tolerance(c.n, 1.0)));
  EXPECT_GE(two * std::sqrt(static_cast<double>(c.n)), fro * (1 - spectral_tolerance(c.n, 1.0)));
}

INSTANTIATE_TEST_SUITE_P(RandomMatrices, NormDefinitions,
                         ::testing::Values(Case{1, 1, false, 0}, Case{2, 2, true, 0},
                                           Case{3, 3, false, 5}, Case{4, 4, true, 6},
                                           Case{10, 5, false, 0}, Case{10, 6, true, 0},
                                           Case{25, 7, true, 31}, Case{50, 8, false, 0},
                                           Case{50, 9, true, 0}),
                         [](const auto& info) {
                           return std::to_string(info.param.n) +
                                  (info.param.complex ? "_complex" : "_real") +
                                  (info.param.stride ? "_strided" : "");
                         });

TEST_F(NormsTest, RealTwoNormAgreesWithTheHermitianPath) {
  // A zero imaginary plane sends the matrix to the complex kernel: M^T M's eigenvalues.
  aMatrix* real = random_matrix(12, 12, 21, false);
  std::vector<double> re, im(144, 0.0);
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) re.push_back(re_at(real, i, j));
  aMatrix* with_zero_imaginary = matrix(12, 12, re, im);
  const double by_svd = norm_of(norm2, real);
  EXPECT_NEAR(norm_of(norm2, with_zero_imaginary), by_svd, spectral_tolerance(12, by_svd));
}

class HermitianTest : public MatrixTest {};

TEST_F(HermitianTest, KnownEigenvalues) {
  // [[2, i], [-i, 2]] has eigenvalues 1 and 3; only the lower triangle is read.
  aMatrix* h = matrix(2, 2, {2, 99, 0, 2}, {0, 99, -1, 0});
  double values[2] = {};
  ASSERT_EQ(hermitian_eigenvalues(&ctx_, h, values), nullptr);
  EXPECT_NEAR(values[0], 1.0, 8 * EPS);
  EXPECT_NEAR(values[1], 3.0, 8 * EPS);
  // Not changed.
  EXPECT_EQ(re_at(h, 0, 1), 99.0);
  EXPECT_EQ(h->data.ivp[1], -1.0);

  double single = 0;
  ASSERT_EQ(hermitian_eigenvalues(&ctx_, matrix(1, 1, {-7}, {0}), &single), nullptr);
  EXPECT_EQ(single, -7.0);
}

TEST_F(HermitianTest, TraceAndFrobeniusInvariants) {
  const int n = 30;
  aMatrix* m = random_matrix(n, n, 41, true);
  // H = M + M^H, stored in full.
  const Dense d = dense(m);
  Dense h = d;
  const Dense dh = conjugate_transpose(d);
  for (size_t k = 0; k < h.a.size(); ++k) h.a[k] += dh.a[k];
  std::vector<double> re, im;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      re.push_back(static_cast<double>(h(i, j).real()));
      im.push_back(static_cast<double>(h(i, j).imag()));
    }
  aMatrix* hm = matrix(n, n, re, im);
  std::vector<double> values(n);
  ASSERT_EQ(hermitian_eigenvalues(&ctx_, hm, values.data()), nullptr);
  long double sum = 0, squares = 0, trace = 0;
  for (int k = 0; k < n; ++k) {
    sum += values[k];
    squares += static_cast<long double>(values[k]) * values[k];
    trace += h(k, k).real();
    if (k > 0) {
      EXPECT_LE(values[k - 1], values[k]);
    }
  }
  const double fro = static_cast<double>(frobenius_norm(h));
  EXPECT_NEAR(static_cast<double>(sum), static_cast<double>(trace), spectral_tolerance(n, fro));
  EXPECT_NEAR(std::sqrt(static_cast<double>(squares)), fro, spectral_tolerance(n, fro));
}

TEST_F(HermitianTest, ShapeErrors) {
  double out[3] = {};
  EXPECT_STREQ(hermitian_eigenvalues(&ctx_, matrix(2, 3, {1, 2, 3, 4, 5, 6}), out),
               "must be square");
  aMatrix* no_rows = matrix(1, 1, {0});
  no_rows->data.dims[0] = 0;
  EXPECT_STREQ(hermitian_eigenvalues(&ctx_, no_rows, out), "invalid dimension");
}

TEST_F(HermitianTest, NaNEndsWithTooManyIterations) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  aMatrix* h = matrix(3, 3, {1, 0, 0, nan, 2, 0, 1, 1, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  double out[3] = {};
  EXPECT_STREQ(hermitian_eigenvalues(&ctx_, h, out), "too many iterations");
}

}  // namespace
}  // namespace norms_test
