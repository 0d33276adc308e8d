// Singular value decomposition: the cores, the built-ins "svd" and "svds", and the invariants
// A = U diag(w) V^T, U^T U = I, V^T V = I, w descending and non-negative.
#include "matrixlib/svd.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "norms_test_fixture.h"
#include "values/records.h"

namespace norms_test {
namespace {

// Backward-error bound of the decomposition, in units of the matrix norm.
double decomposition_tolerance(int m, int n, double norm) {
  return 20.0 * (m > n ? m : n) * EPS * (norm > 1.0 ? norm : 1.0);
}
// Loss of orthogonality of U and V.
double orthogonality_tolerance(int m) { return 20.0 * m * EPS; }

class SvdTest : public MatrixTest {
 protected:
  struct Factors {
    aMatrix* u = nullptr;
    aMatrix* v = nullptr;
    aMatrix* w = nullptr;
    const char* key = nullptr;
  };

  // svd_decompose on a copy of a.
  Factors decompose(aMatrix* a) {
    Factors f;
    const int m = a->rows();
    const int n = a->cols();
    f.u = matrix(m, n, std::vector<double>(static_cast<size_t>(m) * n), {}, a->_anr);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) f.u->data.rvp[i + j * a->_anr] = re_at(a, i, j);
    f.v = matrix(n, n, std::vector<double>(static_cast<size_t>(n) * n));
    f.w = matrix(n, 1, std::vector<double>(n));
    f.key = svd_decompose(&ctx_, f.u, f.v, f.w);
    return f;
  }

  // Checks every invariant of a decomposition of a.
  void expect_decomposition(aMatrix* a, const Factors& f) {
    ASSERT_EQ(f.key, nullptr) << f.key;
    const int m = a->rows();
    const int n = a->cols();
    const Dense da = dense(a);
    const Dense u = dense(f.u);
    const Dense v = dense(f.v);
    Dense sigma(n, n);
    for (int k = 0; k < n; ++k) {
      const double wk = f.w->data.rvp[k];
      EXPECT_GE(wk, 0.0) << "value " << k;
      if (k > 0) {
        EXPECT_LE(wk, f.w->data.rvp[k - 1]) << "value " << k;
      }
      sigma(k, k) = wk;
    }
    const double norm = static_cast<double>(frobenius_norm(da));
    EXPECT_LE(max_difference(multiply(multiply(u, sigma), conjugate_transpose(v)), da),
              decomposition_tolerance(m, n, norm));
    EXPECT_LE(max_difference(multiply(conjugate_transpose(u), u), identity_dense(n)),
              orthogonality_tolerance(m));
    EXPECT_LE(max_difference(multiply(conjugate_transpose(v), v), identity_dense(n)),
              orthogonality_tolerance(n));
  }

  // The values from svd_values on a copy of a, in order.
  std::vector<double> values_of(aMatrix* a, const char** key_out = nullptr) {
    const int m = a->rows();
    const int n = a->cols();
    aMatrix* copy = matrix(m, n, std::vector<double>(static_cast<size_t>(m) * n));
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) copy->data.rvp[i + j * m] = re_at(a, i, j);
    const char* key = svd_values(copy);
    if (key_out) *key_out = key;
    std::vector<double> w;
    if (key) return w;
    for (int k = 0; k < n; ++k) w.push_back(re_at(copy, k, k));
    return w;
  }
};

TEST_F(SvdTest, SvdsGivesDescendingValuesNotDiagonalOrder) {
  const aMatrix* r = matrix_of(svds(&ctx_, value(matrix(2, 2, {3, 0, 0, 4}))));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rows(), 2);
  EXPECT_EQ(r->cols(), 1);
  EXPECT_EQ(r->data.ivp, nullptr);
  EXPECT_DOUBLE_EQ(r->data.rvp[0], 4.0);
  EXPECT_DOUBLE_EQ(r->data.rvp[1], 3.0);
}

TEST_F(SvdTest, WideMatricesAreRefusedWithoutTransposing) {
  aMatrix* wide = matrix(2, 3, {1, 2, 3, 4, 5, 6});
  EXPECT_ERROR_AT(svds(&ctx_, value(wide)), "number of rows less than number of columns", 0, 0);
  EXPECT_ERROR_AT(svd(&ctx_, value(wide)), "number of rows less than number of columns", 0, 0);
}

TEST_F(SvdTest, SvdStacksUAboveV) {
  aMatrix* a = matrix(3, 2, {1, 0, 0, -2, 0, 0});
  const aMatrix* r = matrix_of(svd(&ctx_, value(a)));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->rows(), 5);
  ASSERT_EQ(r->cols(), 2);
  EXPECT_EQ(r->data.ivp, nullptr);
  // Values 2 and 1: the first column of V is a unit vector on the second coordinate.
  EXPECT_EQ(re_at(r, 3, 0), 0.0);
  EXPECT_DOUBLE_EQ(std::fabs(re_at(r, 4, 0)), 1.0);
  // U's first column then carries A's second column: A V = U diag(w).
  EXPECT_DOUBLE_EQ(re_at(r, 1, 0) * re_at(r, 4, 0), -1.0);
  EXPECT_DOUBLE_EQ(std::fabs(re_at(r, 0, 1)), 1.0);
  // The argument is not changed.
  EXPECT_EQ(re_at(a, 1, 1), -2.0);
}

TEST_F(SvdTest, ArgumentKindsAndPlanes) {
  aMatrix* complex = matrix(2, 2, {1, 0, 0, 1}, {0, 1, 0, 0});
  aMatrix* marked = matrix(2, 2, {1, 0, 0, 1});
  marked->_flags = MATRIX_HAS_EMBEDDED;
  for (auto entry : {static_cast<Anyval* (*)(XfnCallContext*, Anyval*)>(svd),
                     static_cast<Anyval* (*)(XfnCallContext*, Anyval*)>(svds)}) {
    EXPECT_ERROR_AT(entry(&ctx_, value(complex)), "must be real", 1, 0);
    EXPECT_ERROR_AT(entry(&ctx_, number(3)), "must be array", 1, 0);
    EXPECT_ERROR_AT(entry(&ctx_, string_value("x")), "must be array", 1, 0);
    EXPECT_ERROR_AT(entry(&ctx_, value(marked)), "may not be nested", 1, 0);
  }
}

TEST_F(SvdTest, UnmarkedEmbeddedValueReachesTheCore) {
  // Anywhere in the matrix, not only where the first column reduction sums.
  for (auto [i, j] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{0, 2}}) {
    SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
    aMatrix* a = number_matrix_with_string(3, 3, i, j);
    EXPECT_ERROR_AT(svds(&ctx_, value(a)), "may not be nested", 0, 0);
  }
}

TEST_F(SvdTest, ZeroMatrixHasZeroValues) {
  aMatrix* zero = matrix(3, 2, std::vector<double>(6, 0.0));
  const aMatrix* r = matrix_of(svds(&ctx_, value(zero)));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->data.rvp[0], 0.0);
  EXPECT_EQ(r->data.rvp[1], 0.0);
  expect_decomposition(zero, decompose(zero));
  // No planes at all reads as zeros too.
  aMatrix* empty = matrix(2, 2, {}, {});
  EXPECT_EQ(svd_values(empty), nullptr);
}

TEST_F(SvdTest, OneByOneNegativeValueIsMadePositive) {
  aMatrix* a = matrix(1, 1, {-5});
  Factors f = decompose(a);
  expect_decomposition(a, f);
  EXPECT_EQ(f.w->data.rvp[0], 5.0);
  EXPECT_EQ(f.u->data.rvp[0] * f.v->data.rvp[0], -1.0);
}

struct Shape {
  int rows;
  int cols;
  uint32_t seed;
};

void PrintTo(const Shape& s, std::ostream* out) {
  *out << s.rows << "x" << s.cols << " seed " << s.seed;
}

class SvdInvariants : public SvdTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(SvdInvariants, FactorsReconstructAndAreOrthonormal) {
  const Shape s = GetParam();
  aMatrix* a = random_matrix(s.rows, s.cols, s.seed, false);
  Factors f = decompose(a);
  expect_decomposition(a, f);
  // The values alone agree with the full decomposition, and their squares sum to ||A||_F^2.
  const std::vector<double> w = values_of(a);
  ASSERT_EQ(w.size(), static_cast<size_t>(s.cols));
  long double squares = 0;
  for (int k = 0; k < s.cols; ++k) {
    EXPECT_NEAR(w[k], f.w->data.rvp[k], decomposition_tolerance(s.rows, s.cols, w[0]));
    squares += static_cast<long double>(w[k]) * w[k];
  }
  const long double frobenius = frobenius_norm(dense(a));
  EXPECT_NEAR(static_cast<double>(std::sqrt(squares)), static_cast<double>(frobenius),
              decomposition_tolerance(s.rows, s.cols, static_cast<double>(frobenius)));
}

INSTANTIATE_TEST_SUITE_P(RandomMatrices, SvdInvariants,
                         ::testing::Values(Shape{1, 1, 1}, Shape{2, 2, 2}, Shape{3, 2, 3},
                                           Shape{5, 5, 4}, Shape{10, 4, 5}, Shape{20, 20, 6},
                                           Shape{37, 12, 7}, Shape{50, 50, 8}, Shape{50, 30, 9}),
                         [](const auto& info) {
                           return std::to_string(info.param.rows) + "x" +
                                  std::to_string(info.param.cols);
                         });

TEST_F(SvdTest, RankDeficientAndRepeatedValues) {
  // Two equal columns: one value is zero. An orthogonal-ish matrix: repeated values.
  aMatrix* deficient = matrix(4, 3, {1, 2, 1, 3, 4, 3, 5, 6, 5, 7, 8, 7});
  Factors f = decompose(deficient);
  expect_decomposition(deficient, f);
  EXPECT_LE(f.w->data.rvp[2], decomposition_tolerance(4, 3, f.w->data.rvp[0]));

  aMatrix* scaled_rotation = matrix(2, 2, {0.6 * 3, -0.8 * 3, 0.8 * 3, 0.6 * 3});
  Factors g = decompose(scaled_rotation);
  expect_decomposition(scaled_rotation, g);
  EXPECT_NEAR(g.w->data.rvp[0], 3.0, 8 * EPS * 3);
  EXPECT_NEAR(g.w->data.rvp[1], 3.0, 8 * EPS * 3);
}

TEST_F(SvdTest, StrideLargerThanRowCount) {
  std::vector<double> by_rows = {4, 1, -2, 3, 0, 5, 2, 2, 1, -1, 6, 0};
  aMatrix* packed = matrix(4, 3, by_rows);
  aMatrix* strided = matrix(4, 3, by_rows, {}, 7);
  const std::vector<double> w = values_of(packed);
  Factors f = decompose(strided);
  expect_decomposition(strided, f);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(f.w->data.rvp[k], w[k], decomposition_tolerance(4, 3, w[0]));

  aMatrix* in_place = matrix(4, 3, by_rows, {}, 7);
  ASSERT_EQ(svd_values(in_place), nullptr);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(re_at(in_place, k, k), w[k]);
}

TEST_F(SvdTest, TinyAndHugeScales) {
  // Entries near 1e-200: the rotations' squares underflow, the values still scale exactly.
  aMatrix* unit = random_matrix(6, 4, 11, false);
  aMatrix* tiny = random_matrix(6, 4, 11, false, 1e-200);
  const std::vector<double> w = values_of(unit);
  const std::vector<double> w_tiny = values_of(tiny);
  ASSERT_EQ(w_tiny.size(), w.size());
  for (size_t k = 0; k < w.size(); ++k)
    EXPECT_NEAR(w_tiny[k] * 1e200, w[k], decomposition_tolerance(6, 4, w[0]));
  expect_decomposition(tiny, decompose(tiny));

  // Entries near 1e200 and 1e300: the cores scale the matrix, the values scale exactly.
  for (double scale : {1e200, 1e300}) {
    aMatrix* huge = random_matrix(6, 4, 11, false, scale);
    const std::vector<double> w_huge = values_of(huge);
    ASSERT_EQ(w_huge.size(), w.size());
    for (size_t k = 0; k < w.size(); ++k)
      EXPECT_NEAR(w_huge[k] / scale, w[k], decomposition_tolerance(6, 4, w[0]));
    expect_decomposition(huge, decompose(huge));
  }
  // A value beyond the double range overflows.
  aMatrix* beyond = matrix(2, 2, {1e308, 1e308, 1e308, 1e308});
  EXPECT_ERROR_AT(svds(&ctx_, value(beyond)), "overflow", 0, 0);
  EXPECT_ERROR_AT(svd(&ctx_, value(beyond)), "overflow", 0, 0);
}

TEST_F(SvdTest, NaNEndsWithTooManyIterations) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  aMatrix* a = matrix(3, 3, {nan, 1, 2, 1, 1, 0, 2, 0, 1});
  const char* key = nullptr;
  values_of(a, &key);
  EXPECT_STREQ(key, "too many iterations");
  EXPECT_EQ(decompose(a).key, std::string("too many iterations"));
}

TEST_F(SvdTest, DecomposeChecksItsOutputs) {
  aMatrix* a = matrix(3, 2, {1, 2, 3, 4, 5, 6});
  aMatrix* v = matrix(3, 3, std::vector<double>(9));
  aMatrix* w = matrix(2, 1, {0, 0});
  EXPECT_STREQ(svd_decompose(&ctx_, a, v, w), "array size mismatch");
  EXPECT_STREQ(svd_decompose(&ctx_, a, nullptr, w), "Unknown error");
}

}  // namespace
}  // namespace norms_test
