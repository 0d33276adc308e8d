// The portable tile kernels, the scales of the offsets and the choice of vector level.
#include "offset_sum_kernels.h"

#include <cmath>
#include <cstring>

#define TS_TILE_W 2
#define TS_TILE_GROUP 1
#define TS_TILE_TABLE portable_tiles
#include "offset_sum_tiles.inc"

namespace xfn_detail::offset_sum {

double scale_above(double x) {
  uint64_t bits;
  const double magnitude = std::fabs(x);
  std::memcpy(&bits, &magnitude, sizeof bits);
  bits = (bits + 0x000FFFFFFFFFFFFFULL) & 0x7FF0000000000000ULL;  // round the exponent up
  double scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return scale;
}

TileLevel cpu_tile_level() {
  static const TileLevel level = [] {
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("fma")) {
      if (__builtin_cpu_supports("avx512f")) return TileLevel::Avx512;
      if (__builtin_cpu_supports("avx2")) return TileLevel::Avx2;
    }
#endif
    return TileLevel::Portable;
  }();
  return level;
}

const TileKernels& tile_kernels(TileLevel level) {
  if (level > cpu_tile_level()) level = cpu_tile_level();
  switch (level) {
#if defined(__x86_64__)
    case TileLevel::Avx512: return avx512_tiles();
    case TileLevel::Avx2: return avx2_tiles();
#endif
    default: return portable_tiles();
  }
}

}  // namespace xfn_detail::offset_sum
