// The vector instructions the matrix kernels use, and vectors of doubles. The kernels choose
// their vector width by it; none contracts a multiplication and an addition into one
// operation, so every width gives the same bits (the double-double kernels fuse only to get
// the exact error of a product, which the baseline gets by splitting). The AVX2 level
// includes fused multiply-adds.
#pragma once

#include <cstring>

namespace matrixlib_detail {

enum class SimdLevel { Baseline, Avx2, Avx512 };

// The processor's widest level, read once.
SimdLevel cpu_simd_level();

// The level the kernels use: the processor's, or a narrower one while a ScopedSimdLimit lives.
SimdLevel simd_level();

// Limits every kernel to `level` while it lives, so that tests see each width on one machine.
class ScopedSimdLimit {
 public:
  explicit ScopedSimdLimit(SimdLevel level);
  ~ScopedSimdLimit();
  ScopedSimdLimit(const ScopedSimdLimit&) = delete;
  ScopedSimdLimit& operator=(const ScopedSimdLimit&) = delete;

 private:
  int previous_;
};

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

template <int W>
using vec = typename Vector<W>::type;

// Loads and stores through memcpy (unaligned).
template <int W>
inline __attribute__((always_inline)) void load(vec<W>& v, const double* p) {
  std::memcpy(&v, p, sizeof v);
}

template <int W>
inline __attribute__((always_inline)) void store(double* p, const vec<W>& v) {
  std::memcpy(p, &v, sizeof v);
}

}  // namespace matrixlib_detail
