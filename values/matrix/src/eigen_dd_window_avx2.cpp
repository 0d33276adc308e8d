// The double-double window passes on four-double vectors (this file is compiled for AVX2 with
// fused multiply-adds).
#include <immintrin.h>

namespace eigen_detail {
namespace {
struct FusedProduct4 {
  typedef double V4 __attribute__((vector_size(32)));
  static inline __attribute__((always_inline)) V4 error(V4 a, V4 b, V4 p) {
    return _mm256_fmsub_pd(a, b, p);
  }
};
}  // namespace
}  // namespace eigen_detail

#define TS_DD_W 4
#define TS_DD_PRODUCT FusedProduct4
#define TS_DD_SUFFIX avx2
#include "eigen_dd_window_passes.inc"
