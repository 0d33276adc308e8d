// The double-double window passes on four-double vectors (this file is compiled for AVX2 with
// fused multiply-adds).
#include <immintrin.h>

#define TS_DD_W 4
#define TS_DD_FMSUB _mm256_fmsub_pd
#define TS_DD_SUFFIX avx2
#include "eigen_dd_window_passes.inc"
