// Back substitution for many right-hand sides in register blocks gives every column exactly
// what the single-column substitution gives, for widths around the block width.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "back_substitution.h"
#include "lu_kernels.h"
#include "simd_levels.h"

namespace {

using matrixlib_detail::back_upper;
using matrixlib_detail::back_upper_rows;

TEST(BackSubstitution, BlocksMatchTheSingleColumnSubstitutionBitForBit) {
  at_each_simd_level([&] {
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int64_t n : {1, 2, 5, 31, 33, 64, 100}) {
      const int64_t lda = n + 2;
      std::vector<double> a(static_cast<size_t>(lda * n));
      for (double& x : a) x = u(engine);
      for (int64_t i = 0; i < n; ++i) a[i + i * lda] += (a[i + i * lda] < 0 ? -1.5 : 1.5);
      for (int64_t m : {1, 7, 16, 31, 32, 33, 65}) {
        std::vector<double> rows(static_cast<size_t>(n * m));
        for (double& x : rows) x = u(engine);
        std::vector<double> expected = rows;
        std::vector<double> column(static_cast<size_t>(n));
        for (int64_t c = 0; c < m; ++c) {
          for (int64_t i = 0; i < n; ++i) column[i] = expected[i * m + c];
          back_upper(a.data(), lda, n, column.data());
          for (int64_t i = 0; i < n; ++i) expected[i * m + c] = column[i];
        }
        back_upper_rows(a.data(), lda, n, rows.data(), m);
        EXPECT_EQ(std::memcmp(rows.data(), expected.data(), rows.size() * sizeof(double)), 0)
            << "n " << n << " m " << m;
      }
    }
  });
}

}  // namespace
