#include <gtest/gtest.h>

#include <algorithm>

#include "simd_level.h"

namespace {

using matrixlib_detail::ScopedSimdLimit;
using matrixlib_detail::SimdLevel;
using matrixlib_detail::cpu_simd_level;
using matrixlib_detail::simd_level;

TEST(SimdLevel, LimitLowersTheLevelWhileItLivesAndNests) {
  EXPECT_EQ(simd_level(), cpu_simd_level());
  {
    const ScopedSimdLimit outer(SimdLevel::Avx2);
    EXPECT_EQ(simd_level(), std::min(cpu_simd_level(), SimdLevel::Avx2));
    {
      const ScopedSimdLimit inner(SimdLevel::Baseline);
      EXPECT_EQ(simd_level(), SimdLevel::Baseline);
    }
    EXPECT_EQ(simd_level(), std::min(cpu_simd_level(), SimdLevel::Avx2));
    // A limit above the processor's level never raises it.
    const ScopedSimdLimit above(SimdLevel::Avx512);
    EXPECT_EQ(simd_level(), cpu_simd_level() < SimdLevel::Avx512 ? cpu_simd_level()
                                                                 : SimdLevel::Avx512);
  }
  EXPECT_EQ(simd_level(), cpu_simd_level());
}

}  // namespace
