// The matrix product's tile kernels on eight-double vectors (this file is compiled for AVX-512
// with fused multiply-adds).
#if defined(__x86_64__)
#include <immintrin.h>

#define TS_TILE_W 8
#define TS_TILE_GROUP 6
#define TS_TILE_DD_GROUP 2
#define TS_TILE_FMADD _mm512_fmadd_pd
#define TS_TILE_FMSUB _mm512_fmsub_pd
#define TS_TILE_TABLE avx512_tiles
#include "offset_sum_tiles.inc"
#endif
