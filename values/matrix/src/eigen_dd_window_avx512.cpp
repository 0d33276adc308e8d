// The double-double window passes on eight-double vectors (this file is compiled for AVX-512).
#include <immintrin.h>

#define TS_DD_W 8
#define TS_DD_FMSUB _mm512_fmsub_pd
#define TS_DD_SUFFIX avx512
#include "eigen_dd_window_passes.inc"
