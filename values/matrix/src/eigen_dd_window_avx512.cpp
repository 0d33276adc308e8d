// The double-double window passes on eight-double vectors (this file is compiled for AVX-512).
#include <immintrin.h>

namespace eigen_detail {
namespace {
struct FusedProduct8 {
  typedef double V8 __attribute__((vector_size(64)));
  static inline __attribute__((always_inline)) V8 error(V8 a, V8 b, V8 p) {
    return _mm512_fmsub_pd(a, b, p);
  }
};
}  // namespace
}  // namespace eigen_detail

#define TS_DD_W 8
#define TS_DD_PRODUCT FusedProduct8
#define TS_DD_SUFFIX avx512
#include "eigen_dd_window_passes.inc"
