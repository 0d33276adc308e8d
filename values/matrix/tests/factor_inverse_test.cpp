// The inverse from LU factors in recursive blocks: the lower triangle's inverse has the bits of
// the single-column forward substitution (no skipped zero meets a multiplier), the upper
// solve the same bits on every vector level, and the whole inverse that of the column-by-column
// substitutions to rounding, for sizes around the block and tile widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "factor_inverse.h"
#include "lu_kernels.h"
#include "matrixkernels/real_lu_factor.h"
#include "simd_levels.h"

namespace {

using namespace matrixlib_detail;

constexpr int64_t kSizes[] = {1, 2, 3, 15, 16, 17, 31, 33, 64, 97, 130};

std::vector<double> random_plane(int64_t n, unsigned seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> a(static_cast<size_t>(n * n));
  for (double& v : a) v = u(engine);
  return a;
}

struct Outcome {
  std::vector<double> x;
  int flags;
};

// Column c: the unit vector c through forward_unit_lower.
Outcome lower_inverse_by_columns(const std::vector<double>& lu, int64_t n) {
  std::vector<double> x(static_cast<size_t>(n * n), 0.0);
  std::feclearexcept(FE_ALL_EXCEPT);
  for (int64_t c = 0; c < n; ++c) {
    x[c + c * n] = 1.0;
    forward_unit_lower(lu.data(), n, n, x.data() + c * n);
  }
  return {x, std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT)};
}

Outcome lower_inverse_blocked(const std::vector<double>& lu, int64_t n) {
  std::vector<double> x(static_cast<size_t>(n * n), 7.0);  // every element is written
  std::feclearexcept(FE_ALL_EXCEPT);
  invert_unit_lower(lu.data(), n, x.data());
  return {x, std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT)};
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

double largest_difference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0, scale = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    d = std::max(d, std::fabs(a[k] - b[k]));
    scale = std::max(scale, std::fabs(b[k]));
  }
  return d / scale;
}

TEST(FactorInverse, LowerInverseHasTheBitsOfTheColumnSubstitution) {
  at_each_simd_level([&] {
    for (int64_t n : kSizes) {
      const std::vector<double> lu = random_plane(n, 5);
      const Outcome expected = lower_inverse_by_columns(lu, n);
      const Outcome blocked = lower_inverse_blocked(lu, n);
      EXPECT_TRUE(same_bits(blocked.x, expected.x)) << "n " << n;
      EXPECT_EQ(blocked.flags, expected.flags) << "n " << n;
    }
  });
}

TEST(FactorInverse, AZeroAboveTheDiagonalNeverMeetsAnInfiniteMultiplier) {
  // One infinite multiplier in the last row, in columns on either side of block edges.
  for (int64_t n : {40, 100})
    for (int64_t column : {int64_t{0}, int64_t{20}, n - 40, n - 2}) {
      std::vector<double> lu = random_plane(n, 9);
      lu[static_cast<size_t>(n - 1 + column * n)] = std::numeric_limits<double>::infinity();
      const Outcome expected = lower_inverse_by_columns(lu, n);
      const Outcome blocked = lower_inverse_blocked(lu, n);
      EXPECT_TRUE(same_bits(blocked.x, expected.x)) << "n " << n << " column " << column;
      EXPECT_EQ(blocked.flags, expected.flags);
      EXPECT_EQ(blocked.flags & FE_INVALID, 0) << "inf * 0 at n " << n << " column " << column;
    }
}

TEST(FactorInverse, UpperSolveAgreesWithTheColumnSubstitutionAndKeepsItsBitsOnEveryLevel) {
  for (int64_t n : kSizes) {
    std::vector<double> lu = random_plane(n, 3);
    for (int64_t i = 0; i < n; ++i) lu[static_cast<size_t>(i + i * n)] += i % 2 ? 4.0 : -4.0;
    const std::vector<double> rhs = random_plane(n, 4);
    std::vector<double> expected = rhs;
    for (int64_t c = 0; c < n; ++c) back_upper(lu.data(), n, n, expected.data() + c * n);
    std::vector<double> first;
    at_each_simd_level([&] {
      std::vector<double> x = rhs;
      solve_upper(lu.data(), n, x.data());
      EXPECT_LT(largest_difference(x, expected), 1e-14) << "n " << n;
      if (first.empty())
        first = x;
      else
        EXPECT_TRUE(same_bits(x, first)) << "n " << n;
    });
  }
}

TEST(FactorInverse, InverseOfPivotedFactorsAgreesWithTheColumnByColumnInverse) {
  for (int64_t n : kSizes) {
    const std::vector<double> a = random_plane(n, 17);
    std::vector<double> lu = a, scales(static_cast<size_t>(n)), pivots(static_cast<size_t>(n));
    double parity = 1.0;
    ASSERT_EQ(factor_real(lu.data(), n, n, scales.data(), pivots.data(), parity, true), nullptr);
    // The reference: each unit vector exchanged, then the two single-column substitutions.
    std::vector<double> expected(static_cast<size_t>(n * n), 0.0);
    for (int64_t k = 0; k < n; ++k) {
      double* x = expected.data() + k * n;
      x[k] = 1.0;
      apply_row_exchanges(pivots.data(), n, 0, x);
      forward_unit_lower(lu.data(), n, n, x);
      back_upper(lu.data(), n, n, x);
    }
    std::vector<double> x(static_cast<size_t>(n * n), 7.0);
    ASSERT_TRUE(invert_factors(lu.data(), n, pivots.data(), x.data()));
    EXPECT_LT(largest_difference(x, expected), 1e-12) << "n " << n;
    // And it is an inverse: A X = I.
    double residual = 0;
    for (int64_t i = 0; i < n; ++i)
      for (int64_t j = 0; j < n; ++j) {
        double s = i == j ? -1.0 : 0.0;
        for (int64_t k = 0; k < n; ++k) s += a[i + k * n] * x[k + j * n];
        residual = std::max(residual, std::fabs(s));
      }
    EXPECT_LT(residual, 1e-10) << "n " << n;
  }
}

}  // namespace
