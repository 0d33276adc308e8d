// The widest vector instructions the processor offers, read once, and vectors of doubles. The matrix kernels choose
// their vector width by it; none contracts a multiplication and an addition into one
// operation, so every width gives the same bits.
#pragma once

namespace matrixlib_detail {

enum class SimdLevel { Baseline, Avx2, Avx512 };

inline SimdLevel simd_level() {
  static const SimdLevel level = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) return SimdLevel::Avx512;
    if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
    return SimdLevel::Baseline;
  }();
  return level;
}

// W doubles in one vector (W = 2, 4, 8), for code compiled once per instruction set. Loaded
// and stored through memcpy; no function should take or return one, so that the calling
// convention does not depend on the instruction set.
template <int W>
struct Vector;
template <>
struct Vector<2> {
  typedef double type __attribute__((vector_size(16)));
};
template <>
struct Vector<4> {
  typedef double type __attribute__((vector_size(32)));
};
template <>
struct Vector<8> {
  typedef double type __attribute__((vector_size(64)));
};

}  // namespace matrixlib_detail
