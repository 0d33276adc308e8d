#include "simd_level.h"

#include <atomic>

namespace matrixlib_detail {
namespace {

std::atomic<int> simd_limit{static_cast<int>(SimdLevel::Avx512)};

} // namespace

SimdLevel cpu_simd_level() {
  static const SimdLevel level = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
      return SimdLevel::Avx512;
    // The AVX2 kernels may use fused multiply-adds (every such processor has them).
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
      return SimdLevel::Avx2;
    return SimdLevel::Baseline;
  }();
  return level;
}

SimdLevel simd_level() {
  const int level = static_cast<int>(cpu_simd_level());
  const int limit = simd_limit.load(std::memory_order_relaxed);
  return static_cast<SimdLevel>(level < limit ? level : limit);
}

ScopedSimdLimit::ScopedSimdLimit(SimdLevel level)
    : previous_(simd_limit.exchange(static_cast<int>(level))) {}

ScopedSimdLimit::~ScopedSimdLimit() { simd_limit.store(previous_); }

} // namespace matrixlib_detail
