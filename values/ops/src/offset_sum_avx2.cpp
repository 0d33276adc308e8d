// The matrix product's tile kernels on four-double vectors (this file is compiled for AVX2
// with fused multiply-adds).
#if defined(__x86_64__)
#include <immintrin.h>

#define TS_TILE_W 4
#define TS_TILE_GROUP 3
#define TS_TILE_ROW_GROUP 2
#define TS_TILE_DD_GROUP 1
#define TS_TILE_FMADD _mm256_fmadd_pd
#define TS_TILE_FMSUB _mm256_fmsub_pd
#define TS_TILE_TABLE avx2_tiles
#include "offset_sum_tiles.inc"
#endif
