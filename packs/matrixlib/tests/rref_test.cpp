// Reduced row echelon form: the examples, skipped small columns, rank-deficient random
// matrices (A = A(:, pivots) R), interruption by the engine and the argument errors.
#include "matrixlib/rref.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "norms_test_fixture.h"
#include "testsupport/fake_engine.h"
#include "values/matrix_helpers.h"

namespace norms_test {
namespace {

// The engine's call-back as far as "rref" uses it: ContinuingAction answers 1 ("interrupted")
// from its call number `stop_at` on (counting from 1; 0 never), and counts its calls.
class InterruptingCore final : public ts::testing::FakeEngine {
 public:
  int stop_at = 0;
  int calls = 0;
  int last_argument = -1;

  HRESULT ContinuingAction(int32_t may_interrupt) override {
    last_argument = may_interrupt;
    ++calls;
    return stop_at != 0 && calls >= stop_at ? 1 : 0;
  }
};

class RrefTest : public MatrixTest {
 protected:
  RrefTest() { ctx_.callback = &core_; }

  // The elements of an rref result row by row.
  std::vector<double> reduced(aMatrix* a) {
    const aMatrix* r = matrix_of(rref(&ctx_, value(a)));
    if (r == nullptr) return {};
    EXPECT_EQ(r->rows(), a->rows());
    EXPECT_EQ(r->cols(), a->cols());
    EXPECT_EQ(r->data.ivp, nullptr);
    std::vector<double> out;
    for (int i = 0; i < r->rows(); ++i)
      for (int j = 0; j < r->cols(); ++j) out.push_back(re_at(r, i, j));
    return out;
  }

  InterruptingCore core_;
};

TEST_F(RrefTest, Examples) {
  struct Case {
    const char* name;
    int m, n, stride;
    std::vector<double> a;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"regular", 2, 2, 0, {1, 2, 3, 4}, {1, 0, 0, 1}},
      {"dependent rows", 2, 3, 0, {1, 2, 3, 2, 4, 6}, {1, 2, 3, 0, 0, 0}},
      {"exchange", 2, 2, 0, {0, 1, 1, 0}, {1, 0, 0, 1}},
      {"strided", 2, 3, 4, {2, 4, 6, 1, 3, 4}, {1, 0, 1, 0, 1, 1}},
      {"wide with a free column", 2, 4, 0, {1, 2, 0, 3, 0, 0, 1, 4}, {1, 2, 0, 3, 0, 0, 1, 4}},
      {"column of zeros first", 2, 2, 0, {0, 2, 0, 4}, {0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> r = reduced(matrix(c.m, c.n, c.a, {}, c.stride));
    ASSERT_EQ(r.size(), c.expected.size());
    for (size_t k = 0; k < r.size(); ++k) EXPECT_NEAR(r[k], c.expected[k], 8 * EPS) << k;
  }
}

TEST_F(RrefTest, ColumnBelowToleranceIsSkippedAndKept) {
  // Square, ||A||inf about 1: tol = 2 x 2^-52, far above 2e-17.
  const std::vector<double> r = reduced(matrix(2, 2, {1e-17, 1, 2e-17, 0.5}));
  EXPECT_EQ(r, (std::vector<double>{1e-17, 1, 2e-17, 0}));
  // Not square: tol = 3 x 2^-52 whatever the size of the elements.
  const std::vector<double> w = reduced(matrix(2, 3, {1e-16, 5, 1, 0, 0, 2}));
  EXPECT_EQ(w, (std::vector<double>{1e-16, 1, 0, 0, 0, 1}));
}

TEST_F(RrefTest, RandomRankDeficientMatrices) {
  // A = B C with B n x r and C r x n of small integers has rank r (for these seeds); its rref R
  // has r rows with leading ones, zeros below, and A = A(:, pivots) R(0..r-1, :). Square, so
  // the tolerance scales with the norm of A.
  struct Shape {
    int m, n, r;
  };
  uint32_t seed = 40;
  for (const Shape& s : {Shape{7, 7, 3}, Shape{8, 8, 8}, Shape{9, 9, 2}, Shape{12, 12, 7}}) {
    SCOPED_TRACE(std::to_string(s.m) + " x " + std::to_string(s.n) + " rank " +
                 std::to_string(s.r));
    std::mt19937 gen(++seed);
    std::uniform_int_distribution<int> small(-3, 3);
    std::vector<double> b(static_cast<size_t>(s.m) * s.r), c(static_cast<size_t>(s.r) * s.n);
    for (double& x : b) x = small(gen);
    for (double& x : c) x = small(gen);
    aMatrix* product = nullptr;
    ASSERT_EQ(MMprod(&ctx_, matrix(s.m, s.r, b), matrix(s.r, s.n, c), product), nullptr);
    const Dense a = dense(product);
    const std::vector<double> r = reduced(product);
    ASSERT_EQ(r.size(), static_cast<size_t>(s.m) * s.n);
    auto at = [&](int i, int j) { return r[static_cast<size_t>(i) * s.n + j]; };

    const double tol = 100.0 * s.m * s.n * EPS;
    std::vector<int> pivots;
    for (int i = 0; i < s.m; ++i) {
      int lead = -1;
      for (int j = 0; j < s.n && lead < 0; ++j)
        if (std::fabs(at(i, j)) > tol) lead = j;
      if (lead < 0) {
        for (int j = 0; j < s.n; ++j) EXPECT_LE(std::fabs(at(i, j)), tol) << i << ", " << j;
        continue;
      }
      EXPECT_TRUE(pivots.empty() || lead > pivots.back());
      EXPECT_EQ(at(i, lead), 1.0);
      for (int k = 0; k < s.m; ++k) {
        if (k != i) {
          EXPECT_EQ(at(k, lead), 0.0);
        }
      }
      pivots.push_back(lead);
    }
    ASSERT_EQ(static_cast<int>(pivots.size()), s.r);
    long double worst = 0;
    for (int i = 0; i < s.m; ++i)
      for (int j = 0; j < s.n; ++j) {
        long double sum = 0;
        for (int k = 0; k < s.r; ++k) sum += a(i, pivots[k]).real() * at(k, j);
        const long double d = std::fabs(sum - a(i, j).real());
        if (!(d <= worst)) worst = d;
      }
    EXPECT_LE(worst, tol * frobenius_norm(a));
  }
}

TEST_F(RrefTest, MatrixWithNeitherPlaneIsItsOwnResult) {
  Anyval* a = value(matrix(2, 3, {}));
  EXPECT_EQ(rref(&ctx_, a), a);
}

TEST_F(RrefTest, InterruptionGivesAnError) {
  // The copy asks before each of the 3 columns; the reduction before each candidate column.
  for (int stop_at : {1, 3, 4, 5}) {
    SCOPED_TRACE(stop_at);
    core_.stop_at = stop_at;
    core_.calls = 0;
    EXPECT_ERROR_AT(rref(&ctx_, value(matrix(3, 3, {0, 1, 2, 0, 3, 4, 5, 6, 8}))), "interrupted",
                    0, 0);
    EXPECT_EQ(core_.calls, stop_at);
    EXPECT_EQ(core_.last_argument, 1);
  }
  core_.stop_at = 0;
  core_.calls = 0;
  EXPECT_NE(matrix_of(rref(&ctx_, value(matrix(3, 3, {0, 1, 2, 0, 3, 4, 5, 6, 8})))), nullptr);
  EXPECT_GT(core_.calls, 3);
}

TEST_F(RrefTest, WorksWithoutAnEngine) {
  ctx_.callback = nullptr;
  EXPECT_EQ(reduced(matrix(2, 2, {1, 2, 3, 4})), (std::vector<double>{1, 0, 0, 1}));
}

TEST_F(RrefTest, ArgumentErrors) {
  EXPECT_ERROR_AT(rref(&ctx_, value(matrix(2, 2, {1, 2, 3, 4}, {0, 0, 1, 0}))), "must be real", 1,
                  0);
  EXPECT_ERROR_AT(rref(&ctx_, value(matrix(2, 2, {}, {0, 0, 1, 0}))), "must be real", 1, 0);
  EXPECT_ERROR_AT(rref(&ctx_, number(4)), "must be array", 1, 0);
  EXPECT_ERROR_AT(rref(&ctx_, string_value("a")), "must be array", 1, 0);
  aMatrix* nested = number_matrix_with_string(2, 2, 1, 1);
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  EXPECT_ERROR_AT(rref(&ctx_, value(nested)), "may not be nested", 1, 0);
}

}  // namespace
}  // namespace norms_test
