// Runs a test body once per vector width this processor offers, every kernel
// limited to it, so that each compiled width is compared on one machine.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "simd_level.h"

template <class Body> void at_each_simd_level(Body &&body) {
  using matrixlib_detail::SimdLevel;
  for (SimdLevel level :
       {SimdLevel::Baseline, SimdLevel::Avx2, SimdLevel::Avx512}) {
    if (level > matrixlib_detail::cpu_simd_level())
      continue;
    const matrixlib_detail::ScopedSimdLimit limit(level);
    SCOPED_TRACE("vector level " + std::to_string(static_cast<int>(level)));
    body();
  }
}
