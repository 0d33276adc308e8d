// Forward substitution for many right-hand sides in register blocks gives every column exactly
// what the single-column substitution gives, leading zeros skipped as there: unit vectors in
// any order, columns with long runs of leading zeros, all-zero columns, an infinite multiplier
// that a skipped zero must not meet.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "forward_substitution.h"
#include "lu_kernels.h"
#include "simd_levels.h"

namespace {

using matrixlib_detail::forward_substitute_columns;
using matrixlib_detail::forward_unit_lower;

struct Outcome {
  std::vector<double> x;
  int flags;
};

Outcome expected_of(const std::vector<double>& a, int64_t lda, int64_t n, std::vector<double> x,
                int64_t m) {
  std::feclearexcept(FE_ALL_EXCEPT);
  for (int64_t c = 0; c < m; ++c) forward_unit_lower(a.data(), lda, n, x.data() + c * n);
  return {x, std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT)};
}

Outcome blocked_of(const std::vector<double>& a, int64_t lda, int64_t n, std::vector<double> x,
               int64_t m) {
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_TRUE(forward_substitute_columns(a.data(), lda, n, x.data(), m));
  return {x, std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT)};
}

TEST(ForwardSubstitution, BlocksMatchTheSingleColumnSubstitutionBitForBit) {
  at_each_simd_level([&] {
    std::mt19937 engine(11);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int64_t n : {1, 2, 5, 33, 64, 100}) {
      const int64_t lda = n + 1;
      std::vector<double> a(static_cast<size_t>(lda * n));
      for (double& v : a) v = u(engine);
      for (int64_t m : {1, 7, 16, 32, 33, 70, 100}) {
        for (int kind = 0; kind < 3; ++kind) {
          std::vector<double> x(static_cast<size_t>(n * m), 0.0);
          std::uniform_int_distribution<int64_t> row(0, n);  // n: an all-zero column
          for (int64_t c = 0; c < m; ++c) {
            double* column = x.data() + c * n;
            if (kind == 0) {  // unit vectors, rows in a random order
              column[std::uniform_int_distribution<int64_t>(0, n - 1)(engine)] = 1.0;
            } else {  // leading zeros, then values (kind 2: zeros inside as well)
              for (int64_t i = row(engine); i < n; ++i)
                column[i] = kind == 2 && (i % 3 == 0) ? 0.0 : u(engine);
            }
          }
          const Outcome expected = expected_of(a, lda, n, x, m);
          const Outcome blocked = blocked_of(a, lda, n, x, m);
          EXPECT_EQ(std::memcmp(blocked.x.data(), expected.x.data(), x.size() * sizeof(double)), 0)
              << "n " << n << " m " << m << " kind " << kind;
          EXPECT_EQ(blocked.flags, expected.flags);
        }
      }
    }
  });
}

TEST(ForwardSubstitution, SkippedLeadingZerosNeverMeetAnInfiniteMultiplier) {
  const int64_t n = 40, m = 40;
  std::vector<double> a(static_cast<size_t>(n * n), 0.5);
  a[39 + 0 * n] = std::numeric_limits<double>::infinity();  // l(39, 0)
  std::vector<double> x(static_cast<size_t>(n * m), 0.0);
  for (int64_t c = 0; c < m; ++c) x[c * n + (c % n)] = 1.0;  // column 0 starts at row 0
  const Outcome expected = expected_of(a, n, n, x, m);
  const Outcome blocked = blocked_of(a, n, n, x, m);
  EXPECT_EQ(std::memcmp(blocked.x.data(), expected.x.data(), x.size() * sizeof(double)), 0);
  EXPECT_EQ(blocked.flags, expected.flags);
  EXPECT_EQ(expected.flags & FE_INVALID, 0);  // inf * 0 never computed
}

}  // namespace
