// Invariants on random well-conditioned matrices (fixed seeds), real and complex: the factors
// of "lu" reproduce the row-exchanged matrix, M inv(M) is the identity, and the residuals of
// "lsolve" are of rounding size.
#include <algorithm>
#include <cmath>
#include <string>

#include "entries.h"
#include "lu_test_fixture.h"
#include "matrixkernels/inverse.h"

namespace lu_test {
namespace {

// Backward-error allowances per unit of n EPS: partial pivoting keeps the multipliers at most
// 1, and the diagonally dominant test matrices have condition numbers below 3.
constexpr double kFactorAllowance = 4;
constexpr double kInverseAllowance = 16;
constexpr double kResidualAllowance = 4;

struct Shape {
  int n;
  bool complex;
};

class LuInvariants : public LuTest, public ::testing::WithParamInterface<Shape> {
 protected:
  aMatrix* random_matrix() {
    const Shape s = GetParam();
    return dominant(s.n, 7919u * s.n + (s.complex ? 1 : 0), s.complex);
  }

  static double largest_modulus(const aMatrix* m) {
    double best = 0;
    for (int i = 0; i < m->rows(); ++i)
      for (int j = 0; j < m->cols(); ++j)
        best = std::max(best, std::hypot(re_at(m, i, j), im_at(m, i, j)));
    return best;
  }
};

TEST_P(LuInvariants, FactorsReproduceTheMatrix) {
  const int n = GetParam().n;
  aMatrix* m = random_matrix();
  Anyval* r = lu(&ctx_, value(m));
  ASSERT_EQ(r->type, Mat) << key_of(r);
  const aMatrix* f = as<aMatrix>(r);
  ASSERT_EQ(f->rows(), n);
  ASSERT_EQ(f->cols(), 3 * n);
  EXPECT_LE(factorisation_difference(m, f), kFactorAllowance * n * EPS * largest_modulus(m));
}

TEST_P(LuInvariants, InverseTimesMatrixIsTheIdentity) {
  const int n = GetParam().n;
  aMatrix* m = random_matrix();
  Anyval* r = inv(&ctx_, value(m));
  ASSERT_EQ(r->type, Mat) << key_of(r);
  std::vector<double> one(static_cast<size_t>(n) * n, 0.0);
  for (int k = 0; k < n; ++k) one[static_cast<size_t>(k) * n + k] = 1;
  const aMatrix* identity = matrix(n, n, one);
  EXPECT_LE(product_difference(m, as<aMatrix>(r), identity), kInverseAllowance * n * EPS);
  EXPECT_LE(product_difference(as<aMatrix>(r), m, identity), kInverseAllowance * n * EPS);
}

TEST_P(LuInvariants, SolveResidualsAreOfRoundingSize) {
  const Shape s = GetParam();
  const int n = s.n;
  aMatrix* m = random_matrix();
  std::vector<double> re(n), im;
  if (s.complex) im.resize(n);
  for (int k = 0; k < n; ++k) {
    re[k] = std::sin(k + 1.0);
    if (s.complex) im[k] = std::cos(3.0 * k);
  }
  aMatrix* v = matrix(n, 1, re, im);
  Anyval* r = lsolve(&ctx_, value(m), value(v));
  ASSERT_EQ(r->type, Mat) << key_of(r);
  const aMatrix* x = as<aMatrix>(r);
  for (int i = 0; i < n; ++i) {
    cld sum = 0;
    long double size = 0;
    for (int j = 0; j < n; ++j) {
      const cld term = cld(re_at(m, i, j), im_at(m, i, j)) * cld(re_at(x, j, 0), im_at(x, j, 0));
      sum += term;
      size += std::abs(term);
    }
    const long double residual = std::abs(sum - cld(re_at(v, i, 0), im_at(v, i, 0)));
    EXPECT_LE(residual, kResidualAllowance * n * EPS * size) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LuInvariants,
    ::testing::Values(Shape{1, false}, Shape{2, false}, Shape{3, false}, Shape{5, false},
                      Shape{10, false}, Shape{20, false}, Shape{50, false}, Shape{1, true},
                      Shape{2, true}, Shape{3, true}, Shape{5, true}, Shape{10, true},
                      Shape{20, true}, Shape{50, true}),
    [](const auto& info) {
      return (info.param.complex ? std::string("complex") : std::string("real")) +
             std::to_string(info.param.n);
    });

}  // namespace
}  // namespace lu_test
